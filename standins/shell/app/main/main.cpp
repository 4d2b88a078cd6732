// kqxr-shell: the client shell stand-in. Loads the report module by path,
// drives its controller with the host object and its services answered from
// the company database, runs a script and writes its transcript; on a
// display it shows the form as a window. See docs/shell-script.md.
#include "standins/shell/app/Installation.h"
#include "standins/shell/app/PickWindows.h"
#include "standins/shell/app/RunSummary.h"
#include "standins/shell/app/ScriptError.h"
#include "standins/shell/app/ScriptRunner.h"
#include "standins/shell/app/ShellMainForm.h"
#include "standins/shell/app/ShellOptions.h"
#include "standins/shell/app/ShellSession.h"
#include "standins/shell/app/Transcript.h"

#include "standins/shell/CompanyCopy.h"
#include "standins/shell/CompanySampleData.h"
#include "standins/shell/ShellHost.h"

#include "platform/ui/Application.h"
#include "platform/ui/CustomForm.h"
#include "platform/window/WindowSystem.h"

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using namespace kqxr::shell;

std::string ScriptUser(const vcl::Variant& params) {
    return vcl::VarIsArray(params) ? vcl::VarToStr(params[vcl::VarArrayLowBound(params, 1)]) : std::string();
}

// After the script (or instead of one): the form as a window until it is
// gone; lookups and date fields open the shell's pick windows meanwhile.
void RunWindowed(TShellSession& session, const std::string& user, TTranscript& transcript) {
    if (!vcl::TWindowSystem::Start()) {
        std::fprintf(stderr, "kqxr-shell: no window: %s\n", vcl::TWindowSystem::HeadlessReason().c_str());
        return;
    }
    UsePickWindows(session.Host().Lookup(), true);
    vcl::TCustomForm* form = session.Form();
    // The shell's window with its job commands, beside the form.
    TShellMainForm main(user, transcript);
    main.Show();
    if (form != nullptr && form->Visible())
        RunShellWindows(main, [&session] {
            vcl::TCustomForm* shown = session.Form();
            return shown != nullptr && shown->Showing();
        });
    UsePickWindows(session.Host().Lookup(), false);
    vcl::TWindowSystem::Stop();
    // The form is gone and the shell ends (its job runner gets a bounded
    // grace): a SIGTERM or SIGINT from now on asks for what is happening
    // already, and the default action would end the shell half way (143).
    std::signal(SIGTERM, SIG_IGN);
    std::signal(SIGINT, SIG_IGN);
}

int RunShell(const TShellOptions& options) {
    std::unique_ptr<TTranscript> transcript;
    std::unique_ptr<TShellSession> session;
    TScript script;
    std::unique_ptr<TRunSummary> summary;
    try {
        if (options.Script.empty() && options.Headless)
            throw EScriptError("nothing to run headless: give --script FILE");
        if (!options.Script.empty()) script = LoadScript(options.Script);
        transcript = options.Transcript.empty() ? std::make_unique<TTranscript>()
                                                : std::make_unique<TTranscript>(options.Transcript);
        UseInstallation(options.Install);
        session = std::make_unique<TShellSession>(options.Install, options.Module, *transcript);
        if (options.Summary) summary = std::make_unique<TRunSummary>(options.Install + "data/company.sqlite");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kqxr-shell: %s\n", e.what());
        return kExitStartup;
    }

    TScriptRunner runner(*session, *transcript);
    if (!options.Script.empty()) {
        runner.Run(script);
    } else {
        // Interactive: the sample user opens the form.
        script.Params = DefaultCreateParams();
        script.Steps = nlohmann::ordered_json::parse(R"([{"create": true}, {"show": true}])");
        runner.Run(script);
    }
    if (!options.Headless) RunWindowed(*session, ScriptUser(script.Params), *transcript);
    // The controller goes with the session: its form's 304 is the last event.
    session.reset();
    vcl::Application->ProcessMessages();
    const int errors = transcript->ErrorCount();
    if (summary) {
        transcript.reset(); // flushed and closed before it is read back
        try {
            summary->Write(stdout, options.Transcript);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "kqxr-shell: the summary failed: %s\n", e.what());
            return kExitStepErrors;
        }
    }
    return errors > 0 ? kExitStepErrors : kExitOk;
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
            std::fputs(kShellUsage, stdout);
            return kExitOk;
        }
    }
    TShellOptions options;
    try {
        options = ParseShellOptions(argc, argv);
    } catch (const EScriptError& e) {
        std::fprintf(stderr, "kqxr-shell: %s\n%s", e.what(), kShellUsage);
        return kExitUsage;
    }
    if (!options.CopyFrom.empty()) {
        try {
            for (const kqxr::TTableCheck& t :
                 kqxr::CopyCompany(kqxr::CompanySettingsOfPlace(options.CopyFrom),
                                   kqxr::CompanySettingsOfPlace(options.CopyTo)))
                std::printf("%s %lld rows, checksum %016llx\n", t.Table.c_str(), t.Rows, t.Checksum);
            return kExitOk;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "kqxr-shell: %s\n", e.what());
            return kExitStartup;
        }
    }
    if (!options.CreateDb.empty()) {
        try {
            kqxr::CreateCompanyDatabase(kqxr::CompanySettingsOfPlace(options.CreateDb));
            return kExitOk;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "kqxr-shell: %s\n", e.what());
            return kExitStartup;
        }
    }
    return RunShell(options);
}
