// kqxr-appserver: the application server as a daemon on a TCP socket.
//
//   kqxr-appserver --install DIR [--listen HOST:PORT]
//   kqxr-appserver --db FILE [--listen HOST:PORT]
//
// Serves "ReveveVovuzavA.dmReportCounter" over the remote-data protocol,
// one server object per connection, on 127.0.0.1:211 unless told otherwise
// (port 0 picks a free port). Prints "kqxr-appserver listening on HOST:PORT"
// once it accepts connections, logs dropped connections to standard error,
// and stops on SIGTERM or SIGINT.
#include "standins/appserver/AppServerClass.h"
#include "standins/appserver/AppServerStore.h"
#include "standins/appserver/dmReportCounter.h"

#include "platform/json/JsonDate.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "platform/remote/RemoteServer.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Text.h"

#include <csignal>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <string>

namespace {

struct TOptions {
    std::string Database;
    std::string Host = "127.0.0.1";
    int Port = 211;
};

const char* const kUsage =
    "usage: kqxr-appserver --install DIR [--listen HOST:PORT]\n"
    "       kqxr-appserver --db FILE [--listen HOST:PORT]\n"
    "Serves the application server; DIR/data/company.sqlite is the database.\n"
    "HOST:PORT defaults to 127.0.0.1:211; [::1]:PORT for IPv6; port 0 picks a free one.\n";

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
    std::string install, db;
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
        else
            Usage("unknown option " + arg);
    }
    if (install.empty() == db.empty())
        Usage("give either --install DIR or --db FILE");
    if (!install.empty()) {
        if (!vcl::DirectoryExists(install))
            Usage("--install " + install + ": no such folder");
        const std::string data = vcl::IncludeTrailingPathDelimiter(install) + "data/";
        if (!vcl::ForceDirectories(data)) {
            std::cerr << "kqxr-appserver: cannot create " << data << "\n";
            std::exit(1);
        }
        options.Database = data + "company.sqlite";
    } else {
        options.Database = db;
    }
    return options;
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
        int signal = 0;
        sigwait(&stopSignals, &signal);
        LogLine(std::string("stopping on ") + (signal == SIGINT ? "SIGINT" : "SIGTERM"));
        server.Stop();
    } catch (const std::exception& e) {
        std::cerr << "kqxr-appserver: " << e.what() << std::endl;
        return 1;
    }
    return 0;
}
