// kqxr-appserver: the application server as a daemon on a TCP socket.
//
//   kqxr-appserver --install DIR [--listen HOST:PORT] [--poll MS] [--jobs on|off]
//   kqxr-appserver --db FILE [--listen HOST:PORT] [--poll MS] [--jobs on|off]
//
// Serves "ReveveVovuzavA.dmReportCounter" over the remote-data protocol,
// one server object per connection, on 127.0.0.1:211 unless told otherwise
// (port 0 picks a free port). Prints "kqxr-appserver listening on HOST:PORT"
// once it accepts connections, logs dropped connections to standard error,
// and stops on SIGTERM or SIGINT. A worker thread runs the stored jobs
// (JobRunnerThread.h), looking at the JOBS table every MS milliseconds
// (1000 unless told otherwise): by default with --install, whose registry
// stand-in (DIR/registry.ini) is then the one the runner reads, and not
// with a bare --db, which names no installation to run libraries from.
#include "standins/appserver/AppServerClass.h"
#include "standins/appserver/AppServerStore.h"
#include "standins/appserver/JobRunnerThread.h"
#include "standins/appserver/dmReportCounter.h"

#include "platform/json/JsonDate.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "platform/remote/RemoteServer.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Text.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>

#include <unistd.h>

namespace {

struct TOptions {
    std::string Database;
    std::string Host = "127.0.0.1";
    int Port = 211;
    int PollMs = 1000;
    bool RunJobs = false;
    std::string RunnerName;
    int StopGraceMs = 10000;
};

const char* const kUsage =
    "usage: kqxr-appserver --install DIR [--listen HOST:PORT] [--poll MS] [--jobs on|off]\n"
    "       kqxr-appserver --db FILE [--listen HOST:PORT] [--poll MS] [--jobs on|off]\n"
    "Serves the application server; DIR/data/company.sqlite is the database.\n"
    "HOST:PORT defaults to 127.0.0.1:211; [::1]:PORT for IPv6; port 0 picks a free one.\n"
    "MS: how often the job runner looks for due jobs (10..60000, default 1000).\n"
    "--jobs: run the stored jobs (default on with --install, off with --db).\n"
    "--runner NAME: the job runner's name; started again under it, the runner takes\n"
    "  back at once the jobs it held (default host:HOST:PORT with a fixed port,\n"
    "  else host:pid, whose jobs only their leases free).\n"
    "--stop-grace MS: on SIGTERM, how long a running job may finish before it is\n"
    "  handed back to the next runner (default 10000).\n";

[[noreturn]] void Usage(const std::string& problem) {
    std::cerr << "kqxr-appserver: " << problem << "\n" << kUsage;
    std::exit(2);
}

bool ParsePort(const std::string& text, int& port) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    port = std::stoi(text);
    return port <= 65535;
}

void ParseListen(const std::string& text, TOptions& options) {
    std::string host, port;
    if (!text.empty() && text[0] == '[') {
        const auto close = text.find("]:");
        if (close == std::string::npos)
            Usage("--listen " + text + ": expected [ADDRESS]:PORT");
        host = text.substr(1, close - 1);
        port = text.substr(close + 2);
    } else {
        const auto colon = text.rfind(':');
        if (colon == std::string::npos)
            Usage("--listen " + text + ": expected HOST:PORT");
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
    }
    if (host.empty() || !ParsePort(port, options.Port))
        Usage("--listen " + text + ": expected HOST:PORT with a port 0..65535");
    options.Host = host;
}

TOptions ParseOptions(int argc, char** argv) {
    TOptions options;
    std::string install, db, jobs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            std::exit(0);
        }
        if (i + 1 >= argc)
            Usage("unknown option or missing value: " + arg);
        const std::string value = argv[++i];
        if (arg == "--install")
            install = value;
        else if (arg == "--db")
            db = value;
        else if (arg == "--listen")
            ParseListen(value, options);
        else if (arg == "--runner") {
            if (value.empty() || value.find('#') != std::string::npos)
                Usage("--runner " + value + ": expected a name without '#'");
            options.RunnerName = value;
        } else if (arg == "--stop-grace") {
            if (value.empty() || value.size() > 7 || value.find_first_not_of("0123456789") != std::string::npos)
                Usage("--stop-grace " + value + ": expected milliseconds");
            options.StopGraceMs = std::stoi(value);
        }
        else if (arg == "--poll") {
            if (value.empty() || value.size() > 5 ||
                value.find_first_not_of("0123456789") != std::string::npos ||
                std::stoi(value) < 10 || std::stoi(value) > 60000)
                Usage("--poll " + value + ": expected milliseconds 10..60000");
            options.PollMs = std::stoi(value);
        } else if (arg == "--jobs") {
            if (value != "on" && value != "off") Usage("--jobs " + value + ": expected on or off");
            jobs = value;
        }
        else
            Usage("unknown option " + arg);
    }
    if (install.empty() == db.empty())
        Usage("give either --install DIR or --db FILE");
    options.RunJobs = jobs.empty() ? !install.empty() : jobs == "on";
    if (!install.empty()) {
        if (!vcl::DirectoryExists(install))
            Usage("--install " + install + ": no such folder");
        const std::string data = vcl::IncludeTrailingPathDelimiter(install) + "data/";
        if (!vcl::ForceDirectories(data)) {
            std::cerr << "kqxr-appserver: cannot create " << data << "\n";
            std::exit(1);
        }
        options.Database = data + "company.sqlite";
        // Before any thread: the runner and the server libraries read the
        // installation's configuration through the registry stand-in.
        const std::string registry = vcl::IncludeTrailingPathDelimiter(install) + "registry.ini";
        if (vcl::FileExists(registry)) setenv("VKR_REGISTRY", registry.c_str(), 1);
    } else {
        options.Database = db;
    }
    return options;
}

std::string HostName() {
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0 || !host[0]) return "localhost";
    return host;
}

std::mutex gLogLock;

void LogLine(const std::string& line) {
    std::lock_guard<std::mutex> hold(gLogLock);
    std::cerr << "[" << vcl::FormatJsonDate(vcl::Now()) << "] " << line << std::endl;
}

} // namespace

int main(int argc, char** argv) {
    const TOptions options = ParseOptions(argc, argv);

    // Every thread started from here on inherits the blocked signals, so
    // that only sigwait below sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    try {
        kqxr::TAppServerStore check(options.Database); // creates the tables, proves the file
        const std::string database = options.Database;
        vcl::TRemoteServer server(
            [database](const std::string& name) -> std::shared_ptr<vcl::IDispatch> {
                if (!name.empty() && !vcl::SameText(name, kqxr::kAppServerProgID))
                    return nullptr;
                return std::make_shared<kqxr::TdmReportCounter>(database);
            });
        server.SetLog(LogLine);
        server.Start(options.Host, options.Port);
        std::cout << "kqxr-appserver listening on " << vcl::HostPortText(options.Host, server.Port())
                  << std::endl;
        LogLine("serving " + std::string(kqxr::kAppServerProgID) + " from " + options.Database);
        std::unique_ptr<kqxr::TJobRunnerThread> jobs;
        if (options.RunJobs) {
            auto runner = std::make_unique<kqxr::TJobRunner>(options.Database);
            // A fixed port names the runner by host and address: no two live
            // daemons share them, so one started again takes back its jobs.
            if (!options.RunnerName.empty()) runner->SetName(options.RunnerName);
            else if (options.Port != 0) runner->SetName(HostName() + ":" + vcl::HostPortText(options.Host, options.Port));
            jobs = std::make_unique<kqxr::TJobRunnerThread>(
                std::move(runner), std::chrono::milliseconds(options.PollMs), LogLine);
            LogLine("running the stored jobs every " + std::to_string(options.PollMs) + " ms");
        }
        int signal = 0;
        sigwait(&stopSignals, &signal);
        LogLine(std::string("stopping on ") + (signal == SIGINT ? "SIGINT" : "SIGTERM"));
        server.Stop();
        if (jobs) jobs->Stop(std::chrono::milliseconds(options.StopGraceMs));
    } catch (const std::exception& e) {
        std::cerr << "kqxr-appserver: " << e.what() << std::endl;
        return 1;
    }
    return 0;
}
