/*
 * Turns the argument list into a TShellOptions, or throws EScriptError with the text that main
 * prints above kShellUsage. One pass over the arguments fills the fields; a field still empty, or
 * a flag still false, is the sign that its option has not come yet. Rules between options are
 * checked after the pass, so the options may come in any order. The copy and create modes return
 * before any path is worked out; only a run of the shell gets its default module and expanded
 * paths.
 */
#include "standins/shell/app/ShellOptions.h"

#include "standins/shell/app/ScriptError.h"

#include "platform/os/Paths.h"

namespace kqxr::shell {

const char* const kShellUsage =
    "usage: kqxr-shell --install DIR [--module PATH] [--script FILE [--transcript FILE [--summary]]] [--headless]\n"
    "       kqxr-shell --create-db FILE|postgresql:CONNECTION\n"
    "       kqxr-shell --copy-company FROM TO\n"
    "Loads the report module (DIR/client/bin/KQXR52C.so unless --module names another),\n"
    "runs the script's steps and writes the transcript (standard output by default).\n"
    "On a display without --headless the form is shown as a window afterwards and\n"
    "the shell runs until it is gone. --summary tells afterwards what the user saw and\n"
    "the jobs stored. --create-db builds a sample company database (a SQLite file, or\n"
    "in a PostgreSQL database: libpq keywords, the password from PGPASSWORD).\n"
    "--copy-company copies a company database (FILE or postgresql:CONNECTION) into\n"
    "another that holds no company yet, and checks every table.\n";

TShellOptions ParseShellOptions(int argc, const char* const* argv) {
    TShellOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--copy-company") {
            // Both values must exist: with the option at i = 1 and argc = 4, i + 2 = 3 is the last
            // usable index. An empty FROM is refused because an empty CopyFrom means below that
            // the option was not given.
            if (i + 2 >= argc || std::string(argv[i + 1]).empty() || std::string(argv[i + 2]).empty())
                throw EScriptError("--copy-company needs FROM and TO");
            if (!options.CopyFrom.empty()) throw EScriptError("--copy-company given twice");
            options.CopyFrom = argv[++i];
            options.CopyTo = argv[++i];
            continue;
        }
        if (arg == "--headless" || arg == "--summary") {
            bool& flag = arg == "--headless" ? options.Headless : options.Summary;
            if (flag) throw EScriptError(arg + " given twice");
            flag = true;
            continue;
        }
        std::string* target = arg == "--install"      ? &options.Install
                              : arg == "--module"     ? &options.Module
                              : arg == "--script"     ? &options.Script
                              : arg == "--transcript" ? &options.Transcript
                              : arg == "--create-db"  ? &options.CreateDb
                                                      : nullptr;
        if (target == nullptr) throw EScriptError("unknown option " + arg);
        // The next argument is the value even when it starts with dashes. An empty one is refused,
        // as the test for a repeated option and the mode tests below read an empty field as not
        // given.
        if (i + 1 >= argc || std::string(argv[i + 1]).empty())
            throw EScriptError(arg + " needs a value");
        if (!target->empty()) throw EScriptError(arg + " given twice");
        *target = argv[++i];
    }
    if (!options.CopyFrom.empty()) {
        // CreateDb is tested here too, so a command line with both modes ends in this message and
        // never reaches the branch below.
        if (!options.CreateDb.empty() || !options.Install.empty() || !options.Module.empty() ||
            !options.Script.empty() || !options.Transcript.empty() || options.Headless ||
            options.Summary)
            throw EScriptError("--copy-company takes no other option");
        return options;
    }
    if (!options.CreateDb.empty()) {
        if (!options.Install.empty() || !options.Module.empty() || !options.Script.empty() ||
            !options.Transcript.empty() || options.Headless || options.Summary)
            throw EScriptError("--create-db takes no other option");
        return options;
    }
    if (options.Install.empty()) throw EScriptError("--install DIR is required");
    if (!options.Transcript.empty() && options.Script.empty())
        throw EScriptError("--transcript needs --script");
    if (options.Summary && options.Transcript.empty())
        throw EScriptError("--summary needs --transcript FILE (it reads the transcript back)");
    // The folder gets its closing slash before the default module path is appended: /opt/k becomes
    // /opt/k/ and the module /opt/k/client/bin/KQXR52C.so.
    options.Install = vcl::IncludeTrailingPathDelimiter(vcl::ExpandFileName(options.Install));
    if (options.Module.empty()) options.Module = options.Install + "client/bin/KQXR52C.so";
    options.Module = vcl::ExpandFileName(options.Module);
    return options;
}

} // namespace kqxr::shell
