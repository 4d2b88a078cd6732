// The daemon's job runner: a worker thread over an installation's JOBS
// table, with the test server library in the configured work-library
// folder; stopped by SIGTERM. A bare --db, or --jobs off, runs nothing.
#include "standins/appserver/AppServerStore.h"
#include "standins/appserver/JobRunnerQueue.h"

#include "platform/json/VariantJson.h"
#include "platform/os/Files.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Unicode.h"
#include "tests/standins/appserver/TempFolder.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LoopbackPort.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <csignal>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kqxr {
namespace {

using vcl::Variant;

// Each test runs the real daemon as a child process over a temporary installation, adds jobs
// straight to its database, and polls that database or the reports folder for the outcome. The
// job's first value steers the test library: "ok" finishes, "crash" dies of SIGSEGV, and "wait"
// leaves a "-started.txt" file with its process id and holds on until a file named "release"
// exists. Tests that interrupt a job therefore wait for the started file first, and write
// "release" only when a job may finish. Leases and time limits follow a clock file that the tests
// set, so no test waits for them in real time.
const std::string kProgram = std::string(KQXR_BUILD_DIR) + "/bin/kqxr-appserver";

// A real-time job of the test library whose first value says what it does.
std::string RealTimeRecord(const char* what = "ok") {
    auto wide = [](const char* t) { return Variant(vcl::Utf8ToWide(t)); };
    Variant env = vcl::VarArrayCreate({1, 14});
    const Variant items[] = {wide("JobRunnerTest"), 14, 1, wide("DEMO"), wide("ADMIN"), wide("DB"),
                             Variant::FromDate(vcl::Now()), wide(""), wide("R"), 1,
                             Variant::FromDate(vcl::Now()), wide(""), 3, wide("A")};
    // Items are numbered from 1 while the C++ array starts at 0: items[13], the "A", becomes item
    // 14.
    for (int i = 0; i < 14; ++i) env[i + 1] = items[i];
    Variant texts = vcl::VarArrayCreate({1, 1}), values = vcl::VarArrayCreate({1, 1});
    texts[1] = vcl::VarArrayOf({wide("t"), wide("f")});
    values[1] = wide(what);
    return vcl::VariantToJson(vcl::VarArrayOf({env, texts, values}));
}

class JobRunnerDaemon : public ::testing::Test {
protected:
    // Lays out the whole installation before a daemon can start: the registry file leads to the
    // server folder, and the ini file there names the database, the library folder and the clock
    // file.
    JobRunnerDaemon() {
        const std::string root = Folder.Path();
        test_support::WriteFile(root + "registry.ini",
                                "[HKEY_LOCAL_MACHINE\\\\Software\\\\VKR\\\\Relvane]\nServerPath=" +
                                    root + "server/\nProfileType=0\n");
        // With the clock at 09:00:00, a lease of 60 seconds lasts until 09:01:00 and the time
        // limit of 30 minutes until 09:30:00. The moments the tests set later, 09:01:01 and
        // 09:31:00, lie just beyond these.
        test_support::WriteFile(root + "server/RelvaneS.ini",
                                "[DBE Setting]\nMainDBType=SQLITE\nMainDBName=" + Database() +
                                    "\n[WorkDLLPath]\nPath1=" + KQXR_TEST_LIB_DIR + "/\n[Jobs]\nClockFile=" +
                                    Clock() + "\nLeaseSeconds=60\nTimeLimit=30\n");
        SetClock("2026-03-10T09:00:00");
        // The two .keep files are there for their folders: reports are written into one, and the
        // store opened below creates its database in the other.
        test_support::WriteFile(root + "server/Reports/.keep", "");
        test_support::WriteFile(root + "data/.keep", "");
        TAppServerStore create(Database());
    }
    std::string Database() const { return Folder.Path() + "data/company.sqlite"; }
    // Goes to the database without the daemon, so a job can be queued before one runs. The number
    // returned, followed by the run number 0001, begins the names of the job's files.
    std::string Submit(const char* what = "ok") {
        return TAppServerStore(Database())
            .AddJob({"", "Request", "", RealTimeRecord(what), "QUEUED", "", "2026-01-01T00:00:00.000", ""});
    }
    // The server clock of [Jobs] ClockFile, written whole.
    void SetClock(const std::string& moment) {
        // The rename replaces the old file in one step, so a daemon reading at that moment gets
        // the old time or the new one, never half a line.
        test_support::WriteFile(Clock() + ".part", moment + "\n");
        std::filesystem::rename(Clock() + ".part", Clock());
    }
    std::string Clock() const { return Folder.Path() + "server/clock.txt"; }
    std::string ReportsFolder() const { return Folder.Path() + "server/Reports/"; }
    // Waits (bounded) until the file exists.
    static bool Appears(const std::string& file) {
        // 2000 waits of 10 ms give about 20 seconds; the check after the loop still counts a file
        // that came during the last wait.
        for (int i = 0; i < 2000 && !std::filesystem::exists(file); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return std::filesystem::exists(file);
    }
    // Waits (bounded) until the process is gone or a zombie (nothing of it runs).
    static bool Ends(pid_t pid) {
        const std::string stat = "/proc/" + std::to_string(pid) + "/stat";
        auto ended = [&stat] {
            std::string text;
            // A stat file that cannot be read means that the process is gone.
            if (!vcl::ReadFileText(stat, text)) return true;
            // The state letter follows the command name, which stands in parentheses and may
            // itself contain one, so the last one is sought. In "12 (a) b) Z 1" the letter is two
            // characters after the second ')'.
            const std::size_t close = text.rfind(')');
            return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z';
        };
        for (int i = 0; i < 1000 && !ended(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return ended();
    }
    // Returns the last state read even when the 20 seconds pass without an end, so the caller's
    // check of Status is what fails. The deadline uses the steady clock because SetClock moves
    // only the daemon's time.
    TJobRunState WaitUntilEnded(const std::string& job) {
        TJobRunState state;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        do {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            EXPECT_TRUE(TJobRunnerQueue(Database()).Find(job, state));
        } while (state.Status != "DONE" && state.Status != "FAILED" && std::chrono::steady_clock::now() < deadline);
        return state;
    }
    // Port 0 lets the system choose a free port, which the tests then read from the daemon's first
    // line of output.
    std::vector<std::string> DaemonArgs(const std::vector<std::string>& more = {}, int port = 0) {
        std::vector<std::string> args{"--install", Folder.Path(), "--listen", "127.0.0.1:" + std::to_string(port),
                                      "--poll", "20"};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
    std::string Status(const std::string& job) {
        TJobRunState state;
        EXPECT_TRUE(TJobRunnerQueue(Database()).Find(job, state));
        return state.Status;
    }

    // Must stay declared before Reports, whose initializer calls Folder.Path(); members are
    // initialized in the order of declaration.
    testing::TTempFolder Folder;
    // Inherited by the daemon: where the test library writes its report.
    test_support::ScopedEnv Reports{"JOBRUNNER_TEST_REPORTS", Folder.Path() + "server/Reports"};
};

TEST_F(JobRunnerDaemon, RunsTheJobsOfItsInstallationAndStopsOnSigterm) {
    test_support::TChildProcess daemon(
        kProgram, {"--install", Folder.Path(), "--listen", "127.0.0.1:0", "--poll", "20"});
    ASSERT_GT(test_support::ListeningPort(daemon.Line()), 0);
    const std::string job = Submit();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // FAILED ends the wait too, so a failing job is reported at once with its error text instead
    // of after 20 seconds.
    while (Status(job) != "DONE" && Status(job) != "FAILED" &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    TJobRunState state;
    ASSERT_TRUE(TJobRunnerQueue(Database()).Find(job, state));
    EXPECT_EQ(state.Status, "DONE") << state.ErrorText;
    // The name is the job number and the run number in four digits: job 00000001 gives
    // 000000010001.html.
    EXPECT_EQ(state.ReportFile, Folder.Path() + "server/Reports/" + job + "0001.html");
    daemon.Signal(SIGTERM);
    EXPECT_EQ(daemon.Wait(10000), 0);
}

// No runner is started at all: the daemon's whole log, read once it has
// stopped, never says it runs the stored jobs, and the job stays queued.
TEST_F(JobRunnerDaemon, RunsNothingWithJobsOffOrABareDatabase) {
    const std::string log = Folder.Path() + "daemon.log";
    const std::vector<std::vector<std::string>> runs = {
        {"--install", Folder.Path(), "--listen", "127.0.0.1:0", "--poll", "20", "--jobs", "off", "--log", log},
        {"--db", Database(), "--listen", "127.0.0.1:0", "--poll", "20", "--log", log},
    };
    for (const auto& args : runs) {
        SCOPED_TRACE(args[0]);
        // Each round must read only its own daemon's lines.
        std::filesystem::remove(log);
        test_support::TChildProcess daemon(kProgram, args);
        ASSERT_GT(test_support::ListeningPort(daemon.Line()), 0);
        const std::string job = Submit();
        daemon.Signal(SIGTERM);
        EXPECT_EQ(daemon.Wait(10000), 0);
        const std::string lines = test_support::ReadFile(log);
        // Shows that the log was really written and read; an empty text would pass the next check
        // without proving anything.
        EXPECT_NE(lines.find("stopping on SIGTERM"), std::string::npos) << lines;
        EXPECT_EQ(lines.find("running the stored jobs"), std::string::npos) << lines;
        EXPECT_EQ(Status(job), "QUEUED");
    }
}

// A runner killed with SIGKILL in the middle of a job: the next runner takes
// the job again, once the lease has run out by the server clock or at once
// when it starts under the dead runner's name (given, or by default its host
// and fixed address), and writes the report again under the same name: one
// run, one report file.
TEST_F(JobRunnerDaemon, AJobOfARunnerKilledMidwayIsFinishedByTheNextOnce) {
    struct TCase {
        const char* Name;
        std::vector<std::string> First, Second;
        // MoveClock is set only where the second runner has another name and must wait for the
        // lease to end. In the other two cases the clock stands still, so the name alone has to
        // free the job.
        bool SamePort, MoveClock;
    };
    const TCase cases[] = {
        {"the lease runs out", {"--runner", "first"}, {"--runner", "second"}, false, true},
        {"started again under its name", {"--runner", "alpha"}, {"--runner", "alpha"}, false, false},
        {"started again on its port", {}, {}, true, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The cases share one folder: a "release" left by the case before would let the job finish
        // before its runner is killed, and the clock may still stand at 09:01:01.
        std::filesystem::remove(ReportsFolder() + "release");
        SetClock("2026-03-10T09:00:00");
        const std::string job = Submit("wait");
        const std::string key = ReportsFolder() + job + "0001";
        // The default name contains the address, so both daemons need the same fixed port here;
        // port 0 could give each a different one.
        const int port = c.SamePort ? test_support::RestartableLoopbackPort() : 0;
        ASSERT_TRUE(!c.SamePort || port > 0);
        {
            test_support::TChildProcess first(kProgram, DaemonArgs(c.First, port));
            ASSERT_GT(test_support::ListeningPort(first.Line()), 0);
            ASSERT_TRUE(Appears(key + "-started.txt"));
            std::string pid;
            ASSERT_TRUE(vcl::ReadFileText(key + "-started.txt", pid));
            first.Kill(); // SIGKILL
            // SIGKILL leaves the runner no chance to stop its child, so the child has to end
            // without its help. A zombie counts as ended, since it may linger until its new parent
            // collects it.
            EXPECT_TRUE(Ends(static_cast<pid_t>(std::stol(pid)))) << "the library's process dies with its runner";
        }
        std::filesystem::remove(key + "-started.txt");
        // Written before the second daemon starts, so the repeated run can finish without waiting.
        test_support::WriteFile(ReportsFolder() + "release", "go");
        test_support::TChildProcess second(kProgram, DaemonArgs(c.Second, port));
        ASSERT_GT(test_support::ListeningPort(second.Line()), 0);
        // One second past the lease. The clock stood at 09:00:00 until now, so a renewal could not
        // have reached beyond 09:01:00 either.
        if (c.MoveClock) SetClock("2026-03-10T09:01:01");
        const TJobRunState state = WaitUntilEnded(job);
        EXPECT_EQ(state.Status, "DONE") << state.ErrorText;
        // Taking the job over continues run 1 instead of opening run 2, hence a count of 1 and a
        // single run row.
        EXPECT_EQ(state.RunCount, 1);
        EXPECT_EQ(TJobRunnerQueue(Database()).Runs(job).size(), 1u);
        // Counts the files whose names begin with this job and run, so reports of earlier cases
        // and the started file stay out, while a second report under a longer name would show.
        int reports = 0;
        for (const auto& file : std::filesystem::directory_iterator(ReportsFolder()))
            if (file.path().string().rfind(key, 0) == 0 && file.path().extension() == ".html") ++reports;
        EXPECT_EQ(reports, 1);
        second.Signal(SIGTERM);
        EXPECT_EQ(second.Wait(10000), 0);
    }
}

TEST_F(JobRunnerDaemon, AJobPastItsTimeLimitIsStoppedAndFailed) {
    test_support::TChildProcess daemon(kProgram, DaemonArgs({"--stop-grace", "100"}));
    ASSERT_GT(test_support::ListeningPort(daemon.Line()), 0);
    const std::string job = Submit("wait");
    const std::string started = ReportsFolder() + job + "0001-started.txt";
    ASSERT_TRUE(Appears(started));
    std::string text;
    ASSERT_TRUE(vcl::ReadFileText(started, text));
    const pid_t child = static_cast<pid_t>(std::stol(text));
    // Signal 0 delivers nothing and only asks whether the process exists.
    EXPECT_EQ(::kill(child, 0), 0) << "the library's process runs";
    SetClock("2026-03-10T09:31:00");
    const TJobRunState state = WaitUntilEnded(job);
    EXPECT_EQ(state.Status, "FAILED");
    EXPECT_NE(state.ErrorText.find("时间限制（30 分钟）"), std::string::npos) << state.ErrorText;
    // Cleared so that the ESRCH below can come only from this call. A zombie would still be found
    // by kill, so the check also requires that the child has been collected, which is stricter
    // than Ends.
    errno = 0;
    EXPECT_NE(::kill(child, 0), 0);
    EXPECT_EQ(errno, ESRCH) << "process " << child << " is gone once the job is FAILED";
    // A library still running would now write its report, before the next job's.
    test_support::WriteFile(ReportsFolder() + "release", "go");
    // The report of the stopped job is looked for only after this one is DONE, which gives a
    // surviving library time to write it.
    const std::string next = Submit("ok");
    EXPECT_EQ(WaitUntilEnded(next).Status, "DONE");
    EXPECT_FALSE(std::filesystem::exists(ReportsFolder() + job + "0001.html"));
    daemon.Signal(SIGTERM);
    EXPECT_EQ(daemon.Wait(10000), 0);
}

TEST_F(JobRunnerDaemon, ACrashingLibraryFailsItsJobAndTheDaemonRunsTheNext) {
    test_support::TChildProcess daemon(kProgram, DaemonArgs());
    ASSERT_GT(test_support::ListeningPort(daemon.Line()), 0);
    const std::string crash = Submit("crash");
    const TJobRunState crashed = WaitUntilEnded(crash);
    EXPECT_EQ(crashed.Status, "FAILED");
    EXPECT_NE(crashed.ErrorText.find("信号 11（SIGSEGV）"), std::string::npos) << crashed.ErrorText;
    // A second job that ends as DONE shows that the runner itself goes on, not just the daemon's
    // process.
    const std::string next = Submit("ok");
    EXPECT_EQ(WaitUntilEnded(next).Status, "DONE");
    daemon.Signal(SIGTERM);
    EXPECT_EQ(daemon.Wait(10000), 0) << "the server lived through the crash";
}

TEST_F(JobRunnerDaemon, SigtermHandsARunningJobBackToTheNextRunner) {
    // Queued before the daemon starts, so the job is already waiting when the runner first looks.
    const std::string job = Submit("wait");
    {
        test_support::TChildProcess daemon(kProgram, DaemonArgs({"--stop-grace", "100"}));
        ASSERT_GT(test_support::ListeningPort(daemon.Line()), 0);
        ASSERT_TRUE(Appears(ReportsFolder() + job + "0001-started.txt"));
        daemon.Signal(SIGTERM);
        EXPECT_EQ(daemon.Wait(10000), 0) << "stopped after the grace, not after the job";
    }
    TJobRunState state;
    ASSERT_TRUE(TJobRunnerQueue(Database()).Find(job, state));
    // A job handed back keeps the status RUNNING; the empty lease is what makes it free to take.
    EXPECT_EQ(state.Status, "RUNNING");
    EXPECT_EQ(state.LeaseUntil, "") << "handed back";
    test_support::WriteFile(ReportsFolder() + "release", "go");
    // The clock has not moved from 09:00:00, so no lease can have run out: the job reaches DONE
    // only because it was handed back.
    test_support::TChildProcess next(kProgram, DaemonArgs());
    ASSERT_GT(test_support::ListeningPort(next.Line()), 0);
    EXPECT_EQ(WaitUntilEnded(job).Status, "DONE");
    next.Signal(SIGTERM);
    EXPECT_EQ(next.Wait(10000), 0);
}

} // namespace
} // namespace kqxr
