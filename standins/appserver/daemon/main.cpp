// kqxr-appserver: the application server as a daemon on a TCP socket.
//
//   kqxr-appserver --install DIR [--listen HOST:PORT] [--poll MS] [--jobs on|off]
//                  [--log FILE] [--migrate] [--check] [--runner NAME] [--stop-grace MS]
//   kqxr-appserver --db FILE [same options]
//   kqxr-appserver --version
//
// Serves "ReveveVovuzavA.dmReportCounter" over the remote-data protocol,
// one server object per connection, on 127.0.0.1:211 unless told otherwise
// (port 0 picks a free port). Before serving it checks the database
// (PRAGMA quick_check) and refuses one that is missing, damaged or lacks
// the server's tables (unless --migrate). Prints "kqxr-appserver listening
// on HOST:PORT" once it accepts connections; logs to standard error and the
// log file (DaemonLog.h), which SIGHUP reopens; stops on SIGTERM or SIGINT.
// The connection limits come from the server configuration
// (DaemonSettings.h). A worker thread runs the stored jobs
// (JobRunnerThread.h): by default with --install, whose registry stand-in
// (DIR/registry.ini) is then the one the runner reads, and not with a bare
// --db, which names no installation to run libraries from. Exit statuses:
// DaemonOptions.h.
#include "standins/appserver/daemon/DaemonLog.h"
#include "standins/appserver/daemon/DaemonOptions.h"
#include "standins/appserver/daemon/DaemonSettings.h"

#include "standins/appserver/AppServerClass.h"
#include "standins/appserver/AppServerJobWriter.h"
#include "standins/appserver/AppServerSchema.h"
#include "standins/appserver/AppServerStore.h"
#include "standins/appserver/JobRunnerThread.h"
#include "standins/appserver/PgServerStore.h"
#include "standins/appserver/CompanySetting.h"
#include "standins/appserver/StoreCopy.h"
#include "standins/appserver/StoreSettings.h"
#include "standins/appserver/SqliteError.h"
#include "standins/appserver/dmReportCounter.h"
#include "standins/ReportWeb/ReportWebAddress.h"

#include "platform/remote/RemoteServer.h"
#include "platform/rtl/Text.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

using kqxr::TLogLevel;

// The database as the daemon may serve it: exitDatabase when it may not.
int CheckDatabase(const kqxr::TDaemonOptions& options, kqxr::TDaemonLog& log) {
    try {
        if (kqxr::CheckAppServerDatabase(options.Database) == kqxr::TDatabaseCheck::Foreign) {
            if (!options.Migrate) {
                log.Write(TLogLevel::Error,
                          "the database " + options.Database +
                              " has no tables of the application server; it was not prepared by "
                              "one. Start with --migrate to add them");
                return kqxr::exitDatabase;
            }
            log.Write(TLogLevel::Warning,
                      "adding the application server's tables to " + options.Database);
        }
        kqxr::TAppServerStore prepare(options.Database); // the tables and migrations
    } catch (const kqxr::EAppServerDatabase& e) {
        log.Write(TLogLevel::Error, e.Message());
        return kqxr::exitDatabase;
    } catch (const std::exception& e) {
        log.Write(TLogLevel::Error, e.what());
        return kqxr::exitDatabase;
    }
    return kqxr::exitStopped;
}

std::string HostName() {
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0 || !host[0]) return "localhost";
    return host;
}

void ApplySettings(vcl::TRemoteServer& server, kqxr::TDaemonLog& log) {
    const kqxr::TDaemonSettings settings = kqxr::ReadDaemonSettings();
    if (!settings.Problems.empty())
        log.Write(TLogLevel::Warning, settings.Source + ": " + settings.Problems);
    server.SetMaxConnections(settings.MaxConnections);
    server.SetIdleTimeout(settings.IdleTimeOut * 1000);
    server.SetFirstFrameTimeout(settings.FirstFrameTimeOut * 1000);
    log.Write(TLogLevel::Info, "at most " + std::to_string(settings.MaxConnections) +
                                   " connections; idle ones closed after " +
                                   std::to_string(settings.IdleTimeOut) + " s, the Open due within " +
                                   std::to_string(settings.FirstFrameTimeOut) + " s" +
                                   (settings.Source.empty() ? "" : " (" + settings.Source + ")"));
}

} // namespace

// --copy-store: one line per table on standard output (the store's, then
// the company's when it moved too), the failure on standard error. The
// password never appears: neither place carries one.
int CopyStore(const kqxr::TDaemonOptions& options) {
    try {
        const kqxr::TStoreSettings settings = kqxr::ReadStoreSettings();
        const kqxr::TStoreCopyResult result =
            kqxr::CopyStore(options.CopyFrom, options.CopyTo, settings.Password, kqxr::ConfiguredCompany());
        for (const auto* tables : {&result.Tables, &result.Company})
            for (const kqxr::TTableCheck& t : *tables) {
                char checksum[32];
                std::snprintf(checksum, sizeof checksum, "%016llx", t.Checksum);
                std::cout << t.Table << " " << t.Rows << " rows, checksum " << checksum << "\n";
            }
        std::cout << (result.Company.empty() ? "kqxr-appserver: store copied and checked"
                                             : "kqxr-appserver: store and company copied and checked")
                  << std::endl;
        return kqxr::exitStopped;
    } catch (const std::exception& e) {
        std::cerr << "kqxr-appserver: " << e.what() << std::endl;
        return kqxr::exitFailure;
    }
}

int main(int argc, char** argv) {
    const kqxr::TDaemonOptions options = kqxr::ParseDaemonOptions(argc, argv);
    if (!options.CopyFrom.empty()) return CopyStore(options);

    // Every thread started from here on inherits the blocked signals, so
    // that only sigwait below sees them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    kqxr::TDaemonLog log(options.LogFile);
    auto logInfo = [&log](const std::string& line) {
        const bool refusal = line.rfind("connection refused", 0) == 0;
        log.Write(refusal ? TLogLevel::Warning : TLogLevel::Info, line);
    };
    const int checked = CheckDatabase(options, log);
    if (checked != kqxr::exitStopped || options.CheckOnly) {
        if (checked == kqxr::exitStopped)
            log.Write(TLogLevel::Info, "the database " + options.Database + " is ready");
        return checked;
    }

    try {
        // Held for the daemon's life: the job writer stays up between
        // connections instead of starting with each first job.
        const auto writer = kqxr::TAppServerJobWriter::For(options.Database);
        // With a PostgreSQL store, its connection is made (and held) before serving.
        const kqxr::TStoreSettings storeSettings = kqxr::ReadStoreSettings();
        if (!storeSettings.Problem.empty()) throw kqxr::EPgError("the store settings: " + storeSettings.Problem);
        log.Write(TLogLevel::Info, "the store: " + storeSettings.Describe());
        std::shared_ptr<kqxr::TPgServerStore> shared;
        if (storeSettings.Engine == kqxr::TStoreEngine::Postgres)
            shared = kqxr::TPgServerStore::Shared(storeSettings);
        const std::string database = options.Database;
        vcl::TRemoteServer server(
            [database](const std::string& name) -> std::shared_ptr<vcl::IDispatch> {
                if (!name.empty() && !vcl::SameText(name, kqxr::kAppServerProgID))
                    return nullptr;
                return std::make_shared<kqxr::TdmReportCounter>(database);
            });
        server.SetLog(logInfo);
        ApplySettings(server, log);
        server.Start(options.Host, options.Port);
        std::cout << "kqxr-appserver listening on " << vcl::HostPortText(options.Host, server.Port())
                  << std::endl;
        log.Write(TLogLevel::Info, std::string("kqxr-appserver ") + kqxr::kDaemonVersion +
                                       " serving " + kqxr::kAppServerProgID + " from " +
                                       options.Database + " on " +
                                       vcl::HostPortText(options.Host, server.Port()));
        std::unique_ptr<reportweb::TReportWebSite> site;
        try {
            site = reportweb::StartReportWebSite(options.Database, options.Web, logInfo);
        } catch (const std::exception& e) {
            if (!options.Web.empty()) throw; // asked for explicitly: not without it
            log.Write(TLogLevel::Warning, std::string("no web report site: ") + e.what());
        }
        if (site)
            std::cout << "kqxr-appserver web report site on http://"
                      << vcl::HostPortText(site->Host(), site->Port())
                      << site->BasePath() << std::endl;
        std::unique_ptr<kqxr::TJobRunnerThread> jobs;
        if (options.RunJobs) {
            auto runner = std::make_unique<kqxr::TJobRunner>(
                kqxr::OpenJobQueue(storeSettings, options.Database));
            // A fixed port names the runner by host and address: no two live
            // daemons share them, so one started again takes back its jobs.
            if (!options.RunnerName.empty()) runner->SetName(options.RunnerName);
            else if (options.Port != 0) runner->SetName(HostName() + ":" + vcl::HostPortText(options.Host, options.Port));
            jobs = std::make_unique<kqxr::TJobRunnerThread>(
                std::move(runner), std::chrono::milliseconds(options.PollMs), logInfo);
            log.Write(TLogLevel::Info,
                      "running the stored jobs every " + std::to_string(options.PollMs) + " ms");
        }
        int signal = 0;
        for (;;) {
            sigwait(&signals, &signal);
            if (signal != SIGHUP)
                break;
            log.Reopen();
            log.Write(TLogLevel::Info, "log file reopened on SIGHUP");
        }
        log.Write(TLogLevel::Info, std::string("stopping on ") +
                                       (signal == SIGINT ? "SIGINT" : "SIGTERM"));
        server.Stop();
        if (site) site->Stop();
        if (jobs) jobs->Stop(std::chrono::milliseconds(options.StopGraceMs));
    } catch (const std::exception& e) {
        log.Write(TLogLevel::Error, e.what());
        return kqxr::exitFailure;
    }
    return kqxr::exitStopped;
}
