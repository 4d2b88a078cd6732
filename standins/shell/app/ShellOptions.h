// The command line of kqxr-shell.
//
//   kqxr-shell --install DIR [--module PATH] [--script FILE [--transcript FILE [--summary]]] [--headless]
//   kqxr-shell --create-db FILE|postgresql:CONNECTION
//   kqxr-shell --copy-company FROM TO
#pragma once

#include <string>

namespace kqxr::shell {

struct TShellOptions {
    std::string Install;    // the installation folder, ending in "/"
    std::string Module;     // the module library; DIR/client/bin/KQXR52C.so by default
    std::string Script;
    std::string Transcript; // empty: standard output
    std::string CreateDb;   // --create-db: only build the company database
    std::string CopyFrom, CopyTo; // --copy-company: only copy a company database
    bool Headless = false;
    bool Summary = false;   // --summary: a readable account on standard output afterwards
};

// Exit codes of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitStepErrors = 1; // the script ran; some steps could not
inline constexpr int kExitUsage = 2;
inline constexpr int kExitStartup = 3;    // the installation, the module or the script is unusable

extern const char* const kShellUsage;

// EScriptError with the problem for a command line it cannot use.
TShellOptions ParseShellOptions(int argc, const char* const* argv);

} // namespace kqxr::shell
