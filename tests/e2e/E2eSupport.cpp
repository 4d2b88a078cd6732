#include "tests/e2e/E2eSupport.h"

#include "tests/support/LoopbackPort.h"
#include "tests/support/SqliteQuery.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace e2e_test {

namespace {

namespace fs = std::filesystem;

// The repository root: the test data folder is <root>/tests/e2e/data.
std::string RepositoryRoot() {
    // Each parent_path drops one component: /r/tests/e2e/data, /r/tests/e2e, /r/tests, /r. A
    // trailing slash on the data folder would use up one of the three steps.
    return fs::path(KQXR_TEST_DATA).parent_path().parent_path().parent_path().string();
}

// Temporary folders made here, removed when the program ends.
class TTempFolders : public ::testing::Environment {
public:
    static TTempFolders& Instance() {
        // The lambda runs on the first call only, so gtest is handed a single object to delete.
        static TTempFolders* instance = [] {
            auto* env = new TTempFolders;
            ::testing::AddGlobalTestEnvironment(env); // gtest owns it
            return env;
        }();
        return *instance;
    }
    std::string Make(const std::string& prefix) {
        std::string pattern = (fs::temp_directory_path() / (prefix + "XXXXXX")).string();
        // mkdtemp overwrites the six X's in place, so afterwards the pattern holds the name of the
        // folder really made.
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp: " + std::string(std::strerror(errno)));
        FFolders.push_back(pattern);
        // The slash is for callers, who append file names directly; the registry keeps the name
        // without it.
        return pattern + "/";
    }
    void TearDown() override {
        // With an error code remove_all does not throw on a filesystem error, so one stubborn
        // folder does not keep the others from being removed.
        std::error_code ignored;
        for (const std::string& f : FFolders) fs::remove_all(f, ignored);
    }

private:
    std::vector<std::string> FFolders;
};

// Output goes to files rather than pipes, so the child cannot block on a full pipe while the test
// is busy elsewhere. The first argument must be a path, since posix_spawn does not search PATH.
pid_t Spawn(const std::vector<std::string>& args, const std::string& out, const std::string& err) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The pointers borrow the strings in args, which outlive the call; the array must end with a
    // null pointer.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error number instead of setting errno.
    if (rc != 0) throw std::runtime_error("cannot run " + args[0] + ": " + std::strerror(rc));
    return pid;
}

// The exit code; the process is killed after the time limit (a failure).
int Wait(pid_t pid, int seconds, const std::string& what) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    // With WNOHANG waitpid returns 0 while the child still runs and its pid once it has been
    // reaped.
    while (::waitpid(pid, &status, WNOHANG) != pid) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            // The failure is recorded without leaving the function, so the caller still gets -1
            // and can go on to collect the output.
            ADD_FAILURE() << what << " did not end within " << seconds << " s";
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // The shell convention for a death by signal: signal 11 gives 139, which keeps it apart from
    // small ordinary exit codes.
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

// A file that does not exist yet reads as empty text, which lets WaitForEvent poll before the
// transcript has been created.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

std::string NewInstallation(const std::string& line) {
    const std::string dir = TTempFolders::Instance().Make("kqxr-e2e-");
    const std::string log = dir + "install.log";
    const int rc = Wait(Spawn({"/bin/bash", RepositoryRoot() + "/kqxr", "install", "--from",
                               KQXR_BUILD_DIR, dir + "inst", "--line", line},
                              log, dir + "install.err"),
                        120, "kqxr install");
    if (rc != 0)
        throw std::runtime_error("kqxr install failed:\n" + ReadFile(log) + ReadFile(dir + "install.err"));
    SetWebReportPort(dir + "inst/", test_support::RestartableLoopbackPort());
    return dir + "inst/";
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

void SetWebReportPort(const std::string& install, int port) {
    const std::string database = install + "data/company.sqlite";
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(database.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, &sqlite3_close);
    if (opened != SQLITE_OK) throw std::runtime_error("cannot open " + database);
    sqlite3_busy_timeout(raw, 5000);
    const std::string sql = "UPDATE CMSMA SET MA003 = 'http://127.0.0.1:" + std::to_string(port) +
                            "/VKRWeb' WHERE MA001 = '02' AND MA002 = ''";
    char* error = nullptr;
    if (sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK || sqlite3_changes(raw) != 1) {
        const std::string why = error != nullptr ? error : "no web report address (CMSMA 02)";
        sqlite3_free(error);
        throw std::runtime_error("the web report port of " + database + " cannot be set: " + why);
    }
}

int WebReportPort(const std::string& install) {
    const test_support::TSqlRows rows = test_support::QueryRows(
        install + "data/company.sqlite", "SELECT MA003 FROM CMSMA WHERE MA001 = '02' AND MA002 = ''");
    if (rows.empty()) throw std::runtime_error("no web report address in " + install);
    const std::string& url = rows[0][0];
    const std::size_t colon = url.find(':', url.find("//") + 2), slash = url.find('/', colon);
    return std::stoi(url.substr(colon + 1, slash - colon - 1));
}

// Rewrites the file line by line in memory, remembering the last section header seen, so that the
// same key in another section stays as it is.
void SetIniValue(const std::string& file, const std::string& section, const std::string& key,
                 const std::string& value) {
    std::istringstream in(ReadFile(file));
    std::string line, current, out;
    bool done = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '[') current = line;
        else if (current == "[" + section + "]" && line.rfind(key + "=", 0) == 0) {
            line = key + "=" + value;
            done = true;
        }
        out += line + "\n";
    }
    // This check comes before the file is opened for truncation, so a missing key leaves it
    // unchanged.
    if (!done) throw std::runtime_error("no " + key + " in [" + section + "] of " + file);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << out;
}

std::vector<Json> TShellRun::Of(const std::string& event) const {
    std::vector<Json> found;
    for (const Json& e : Events)
        if (e.value("event", "") == event) found.push_back(e);
    return found;
}

std::vector<int> TShellRun::Notifications() const {
    std::vector<int> codes;
    for (const Json& e : Of("notify")) codes.push_back(e["code"].get<int>());
    return codes;
}

std::string TShellRun::Text() const {
    std::string text;
    for (const Json& e : Events) text += e.dump() + "\n";
    return text + Stderr;
}

TShellProcess::TShellProcess(const std::string& install, const Json& script,
                             const std::vector<std::string>& extra)
    : FFolder(TTempFolders::Instance().Make("kqxr-run-")) {
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the shell starts.
    std::ofstream(FFolder + "script.json") << script.dump(2);
    std::vector<std::string> args{install + "client/bin/kqxr-shell", "--install", install,
                                  "--script", FFolder + "script.json", "--transcript",
                                  FFolder + "transcript.jsonl", "--headless"};
    args.insert(args.end(), extra.begin(), extra.end());
    FPid = Spawn(args, FFolder + "stdout", FFolder + "stderr");
}

TShellProcess::~TShellProcess() {
    // Only a shell that was not yet reaped is killed, for instance when a test leaves early on a
    // failed assertion.
    if (FPid > 0) {
        ::kill(FPid, SIGKILL);
        int status = 0;
        ::waitpid(FPid, &status, 0);
    }
}

bool TShellProcess::WaitForEvent(const std::string& event, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // The search is plain text: it needs "event" to be the first key and no blanks around the
    // colon, as in {"event":"dialog".
    const std::string needle = "{\"event\":\"" + event + "\"";
    while (std::chrono::steady_clock::now() < deadline) {
        if (ReadFile(FFolder + "transcript.jsonl").find(needle) != std::string::npos) return true;
        int status = 0;
        if (FPid > 0 && ::waitpid(FPid, &status, WNOHANG) == FPid) {
            FPid = -1;
            // One more read after the end, because the event may have been written between the
            // last read and the exit.
            return ReadFile(FFolder + "transcript.jsonl").find(needle) != std::string::npos;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

TShellRun TShellProcess::Finish(int seconds) {
    TShellRun run;
    if (FPid > 0) {
        run.ExitCode = Wait(FPid, seconds, "kqxr-shell");
        FPid = -1;
    }
    run.Stderr = ReadFile(FFolder + "stderr");
    std::istringstream lines(ReadFile(FFolder + "transcript.jsonl"));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        try {
            run.Events.push_back(Json::parse(line));
        } catch (const Json::parse_error&) {
            // A bad line fails the test but the lines after it are still parsed.
            ADD_FAILURE() << "a transcript line that is no JSON: " << line;
        }
    }
    return run;
}

TShellRun RunShell(const std::string& install, const Json& script, const std::vector<std::string>& extra) {
    // The temporary's destructor runs after Finish has cleared the process id, so it has nothing
    // left to kill.
    return TShellProcess(install, script, extra).Finish();
}

int FreeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose; getsockname then reads the choice back in network byte order.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0) ::close(fd);
        throw std::runtime_error("no free loopback port");
    }
    ::close(fd);
    return ntohs(address.sin_port);
}

namespace {

std::vector<std::string> DaemonArgs(const std::string& install, int port, const std::string& host,
                                    const std::vector<std::string>& extra) {
    std::vector<std::string> args{"--install", install, "--listen", host + ":" + std::to_string(port)};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

} // namespace

TDaemon::TDaemon(const std::string& install, int port, const std::string& host,
                 const std::vector<std::string>& extra)
    : FProcess(install + "server/bin/kqxr-appserver", DaemonArgs(install, port, host, extra)) {
    const std::string line = FProcess.Line();
    FPort = test_support::ListeningPort(line);
    if (FPort == 0) {
        Kill();
        throw std::runtime_error("kqxr-appserver did not start: \"" + line + "\"");
    }
}

Json SampleParams() { return Json::array({"ADMIN", "DEMO", "VKRDEMO", 0, 0}); }

Json Script(Json steps, Json params) {
    return Json{{"params", std::move(params)}, {"steps", std::move(steps)}};
}

Json ReceivableConditionSteps(const std::string& endDate) {
    return Steps(Json::parse(R"([{"create": true}, {"show": true}])"), FillReceivableSteps(endDate));
}

Json FillReceivableSteps(const std::string& endDate) {
    Json steps = Json::parse(R"([
        {"text": "sp01.BeginEdit", "value": "C0001"},
        {"text": "sp01.EndEdit", "value": "C0200"},
        {"text": "ed04", "value": "RMB"},
        {"text": "sp05.BeginEdit", "value": "20240101"}
    ])");
    steps.push_back({{"text", "sp05.EndEdit"}, {"value", endDate}});
    return steps;
}

Json Steps(Json steps, const Json& more) {
    for (const Json& step : more) steps.push_back(step);
    return steps;
}

Json OpenShowCancelSteps() {
    return Json::parse(R"([{"create": true}, {"show": true}, {"click": "btnCancel"}])");
}

Json SubmitReceivableSteps() {
    return Steps(FillReceivableSteps(), Json::parse(R"([{"answer_dialog": "OK"}, {"click": "btnOk"}])"));
}

} // namespace e2e_test
