/*
 * Turns the command line into a TDaemonOptions, or ends the process when it asks for help or the
 * version or cannot be used. A single pass reads the arguments in order, so a repeated option
 * keeps its last value and --help takes effect only when reached. Rules that involve several
 * options are applied after the pass, because the options may come in any order. The paths that
 * follow from the installation folder are filled in last.
 */
#include "standins/appserver/daemon/DaemonOptions.h"

#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "platform/remote/Frames.h"

#include <cstdlib>
#include <iostream>

namespace kqxr {

namespace {

// Shown on standard output for --help and on standard error after a problem. The defaults and
// ranges are plain text here, so a change to one in the code has to be repeated in this text.
const char* const kUsage =
    "usage: kqxr-appserver --install DIR [--listen HOST:PORT] [--poll MS] [--jobs on|off]\n"
    "                      [--log FILE] [--migrate] [--check]\n"
    "       kqxr-appserver --db FILE [same options]\n"
    "       kqxr-appserver --copy-store FROM TO [--install DIR]\n"
    "       kqxr-appserver --version | --help\n"
    "Serves the application server; DIR/data/company.sqlite is the database.\n"
    "HOST:PORT defaults to 127.0.0.1:211; [::1]:PORT for IPv6; port 0 picks a free one.\n"
    "MS: how often the job runner looks for due jobs (10..60000, default 1000).\n"
    "--jobs: run the stored jobs (default on with --install, off with --db).\n"
    "--log: the log file (default DIR/server/Log/kqxr-appserver.log with --install);\n"
    "       SIGHUP reopens it. Every line also goes to standard error.\n"
    "--migrate: add the server's tables to a database that lacks them.\n"
    "--check: check (and with --migrate prepare) the database, then exit.\n"
    "--web HOST:PORT|off: the web report site (default: the company's loopback address).\n"
    "--runner NAME: the job runner's name; started again under it, the runner takes\n"
    "  back at once the jobs it held (default host:HOST:PORT with a fixed port,\n"
    "  else host:pid, whose jobs only their leases free).\n"
    "--stop-grace MS: on SIGTERM, how long a running job may finish before it is\n"
    "  handed back to the next runner (default 10000).\n"
    "--copy-store: copy the server's tables from FROM to TO (each a SQLite file or\n"
    "  postgresql:CONNECTION, its password from [Store] Password of the server\n"
    "  configuration), checked by row counts and checksums; TO must be empty.\n"
    "  The company moves too when FROM holds it, or else from where [DBE Setting]\n"
    "  names it (unless that is TO); TO must then hold no company table.\n"
    "Exit status: 0 stopped or checked, 1 failure, 2 bad command line,\n"
    "3 database missing, damaged or not prepared for the server.\n";

// Does not return, so the checks below go on without an else branch after calling it.
[[noreturn]] void Usage(const std::string& problem) {
    std::cerr << "kqxr-appserver: " << problem << "\n" << kUsage;
    std::exit(exitUsage);
}

// Five digits at most keep std::stoi from overflowing: 99999 still converts and then fails the
// 65535 limit. Signs and spaces are refused by the digit test, and port may already be overwritten
// when the result is false.
bool ParsePort(const std::string& text, int& port) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    port = std::stoi(text);
    return port <= 65535;
}

void ParseListen(const std::string& text, TDaemonOptions& options) {
    std::string host, port;
    if (!text.empty() && text[0] == '[') {
        // For "[::1]:211" the "]:" is at index 4, so the host is the three characters "::1" and
        // the port text starts at index 6, "211".
        const auto close = text.find("]:");
        if (close == std::string::npos)
            Usage("--listen " + text + ": expected [ADDRESS]:PORT");
        host = text.substr(1, close - 1);
        port = text.substr(close + 2);
    } else {
        // The last colon separates the port, so colons further left stay part of the host.
        const auto colon = text.rfind(':');
        if (colon == std::string::npos)
            Usage("--listen " + text + ": expected HOST:PORT");
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
    }
    // ParsePort writes straight into options.Port; the host is stored only once both parts have
    // passed.
    if (host.empty() || !ParsePort(port, options.Port))
        Usage("--listen " + text + ": expected HOST:PORT with a port 0..65535");
    options.Host = host;
}

} // namespace

TDaemonOptions ParseDaemonOptions(int argc, char** argv) {
    TDaemonOptions options;
    std::string db, jobs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            std::exit(exitStopped);
        }
        if (arg == "--version") {
            std::cout << "kqxr-appserver " << kDaemonVersion << " (wire protocol "
                      << int{vcl::kWireVersion} << ")\n";
            std::exit(exitStopped);
        }
        if (arg == "--migrate") {
            options.Migrate = true;
            continue;
        }
        if (arg == "--check") {
            options.CheckOnly = true;
            continue;
        }
        if (arg == "--copy-store") {
            // Both places must follow: with four arguments in argv and the option at index 1, 1 +
            // 2 is below 4 and passes, while with three it is refused.
            if (i + 2 >= argc) Usage("--copy-store: expected FROM and TO");
            options.CopyFrom = argv[++i];
            options.CopyTo = argv[++i];
            continue;
        }
        // Options without a value were dealt with above, so whatever gets here needs a following
        // word. An unknown option in last place ends here too, hence the double wording.
        if (i + 1 >= argc)
            Usage("unknown option or missing value: " + arg);
        const std::string value = argv[++i];
        if (arg == "--install")
            options.Install = value;
        else if (arg == "--db")
            db = value;
        else if (arg == "--listen")
            ParseListen(value, options);
        else if (arg == "--log")
            options.LogFile = value;
        else if (arg == "--web")
            options.Web = value;
        else if (arg == "--runner") {
            if (value.empty() || value.find('#') != std::string::npos)
                Usage("--runner " + value + ": expected a name without '#'");
            options.RunnerName = value;
        } else if (arg == "--stop-grace") {
            // Seven digits at most give 9999999, which fits an int, so std::stoi cannot overflow.
            if (value.empty() || value.size() > 7 || value.find_first_not_of("0123456789") != std::string::npos)
                Usage("--stop-grace " + value + ": expected milliseconds");
            options.StopGraceMs = std::stoi(value);
        }
        else if (arg == "--poll") {
            // The order matters: length and digits are tested before std::stoi, which would raise
            // on an empty or non-numeric text. Five digits may still exceed the range, so 60001 is
            // caught by the last test.
            if (value.empty() || value.size() > 5 ||
                value.find_first_not_of("0123456789") != std::string::npos ||
                std::stoi(value) < 10 || std::stoi(value) > 60000)
                Usage("--poll " + value + ": expected milliseconds 10..60000");
            options.PollMs = std::stoi(value);
        } else if (arg == "--jobs") {
            if (value != "on" && value != "off")
                Usage("--jobs " + value + ": expected on or off");
            // Kept as text, since the default depends on --install, which may come later on the
            // command line; empty means not given.
            jobs = value;
        } else
            Usage("unknown option " + arg);
    }
    const bool copying = !options.CopyFrom.empty();
    if (copying && !db.empty()) Usage("--copy-store takes no --db");
    // Equal emptiness means that both or neither were given, and either case is refused. A copy is
    // exempt, as it names its places itself and takes --install only optionally.
    if (!copying && options.Install.empty() == db.empty())
        Usage("give either --install DIR or --db FILE");
    // An explicit --jobs wins; otherwise jobs run only with an installation folder.
    options.RunJobs = jobs.empty() ? !options.Install.empty() : jobs == "on";
    if (!options.Install.empty()) {
        if (!vcl::DirectoryExists(options.Install))
            Usage("--install " + options.Install + ": no such folder");
        const std::string dir = vcl::IncludeTrailingPathDelimiter(options.Install);
        // Stored with its trailing delimiter, so that later code can append relative names
        // directly.
        options.Install = dir;
        options.Database = dir + "data/company.sqlite";
        // Only an installation gives a default log file; with --db the name stays empty unless
        // --log sets it.
        if (options.LogFile.empty())
            options.LogFile = dir + "server/Log/kqxr-appserver.log";
        // Before any thread: the runner and the server libraries read the
        // installation's configuration through the registry stand-in.
        const std::string registry = dir + "registry.ini";
        // The final 1 replaces a value already in the environment, so the chosen installation's
        // registry file wins. Without such a file the environment is left as it was.
        if (vcl::FileExists(registry))
            setenv("VKR_REGISTRY", registry.c_str(), 1);
    } else {
        // For a copy without --install db is empty, and so is Database.
        options.Database = db;
    }
    return options;
}

} // namespace kqxr
