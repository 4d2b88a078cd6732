// The command line of kqxr-appserver (main.cpp) and the exit statuses.
#pragma once

#include <string>

namespace kqxr {

constexpr const char* kDaemonVersion = "1.1.0";

// Exit statuses, as docs/appserver.md lists them.
enum TDaemonExit : int {
    exitStopped = 0,     // stopped by SIGTERM/SIGINT, --check passed, --help, --version
    exitFailure = 1,     // the address cannot be bound, the database fails while serving
    exitUsage = 2,       // a bad command line
    exitDatabase = 3,    // the database is missing, damaged, or not the server's (no --migrate)
};

struct TDaemonOptions {
    std::string Install;  // the installation folder, with --install
    std::string Database;
    std::string LogFile;  // "" with neither --install nor --log: standard error only
    std::string Host = "127.0.0.1";
    int Port = 211;
    int PollMs = 1000;
    bool RunJobs = false;
    bool Migrate = false; // add the server's tables to a database that lacks them
    bool CheckOnly = false; // check (and migrate), then exit
    std::string RunnerName;  // "" for host:pid
    int StopGraceMs = 10000; // on SIGTERM, how long a running job may finish
    std::string Web;         // the web report site: "" configured, "off", or HOST:PORT
    std::string CopyFrom, CopyTo; // --copy-store FROM TO: copy, check, exit
};

// Exits with exitUsage on a bad command line, exitStopped after --help or
// --version. With --install, the installation's registry stand-in becomes
// VKR_REGISTRY (call this before any thread starts).
TDaemonOptions ParseDaemonOptions(int argc, char** argv);

} // namespace kqxr
