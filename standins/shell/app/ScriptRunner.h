// Runs a script: {"params": [...], "steps": [...]}, each step one object
// whose key names what it does (docs/shell-script.md lists them). Pending
// messages are processed after every step. A step that cannot run is
// written as an "error" event and the next one runs.
#pragma once

#include "standins/shell/app/MessageCentre.h"
#include "standins/shell/app/ModalAnswers.h"

#include "platform/variant/Variant.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <span>
#include <string>

namespace vcl {
class TComponent;
class TCustomForm;
}

namespace kqxr::shell {

class TJobMonitorForm;
class TShellSession;
class TTranscript;

struct TScript {
    vcl::Variant Params;          // the CreateForm parameter array
    nlohmann::ordered_json Steps; // a JSON array of step objects
};

// The parameters when a script gives none (and for the shell without a
// script): the sample company's administrator.
vcl::Variant DefaultCreateParams();

// EScriptError for a file that cannot be read or is no script.
TScript LoadScript(const std::string& path);
TScript ParseScript(const std::string& text);

class TScriptRunner {
public:
    TScriptRunner(TShellSession& session, TTranscript& transcript);
    ~TScriptRunner();

    void Run(const TScript& script);

private:
    struct TContext {
        vcl::TCustomForm* Modal = nullptr; // the modal form the steps run in
        std::string ModalClass;
    };
    using THandler = void (TScriptRunner::*)(const nlohmann::ordered_json& step, int index,
                                             const TContext& context);
    struct TStepKind {
        const char* Key;
        const char* Extra; // the one further member the step may have, or nullptr
        THandler Handler;
    };
    static std::span<const TStepKind> StepKinds();

    void RunSteps(const nlohmann::ordered_json& steps, const TContext& context);
    void RunStep(const nlohmann::ordered_json& step, int index, const TContext& context);
    void ProcessMessages();

    vcl::TCustomForm& ContextForm(const TContext& context);
    vcl::TComponent& Named(const TContext& context, const nlohmann::ordered_json& name,
                           const std::string& what);

    void StepCreate(const nlohmann::ordered_json&, int, const TContext&);
    void StepShow(const nlohmann::ordered_json&, int, const TContext&);
    void StepHide(const nlohmann::ordered_json&, int, const TContext&);
    void StepFocus(const nlohmann::ordered_json&, int, const TContext&);
    void StepText(const nlohmann::ordered_json&, int, const TContext&);
    void StepType(const nlohmann::ordered_json&, int, const TContext&);
    void StepKey(const nlohmann::ordered_json&, int, const TContext&);
    void StepClick(const nlohmann::ordered_json&, int, const TContext&);
    void StepCheck(const nlohmann::ordered_json&, int, const TContext&);
    void StepSelect(const nlohmann::ordered_json&, int, const TContext&);
    void StepPage(const nlohmann::ordered_json&, int, const TContext&);
    void StepAnswerDialog(const nlohmann::ordered_json&, int, const TContext&);
    void StepAnswerLookup(const nlohmann::ordered_json&, int, const TContext&);
    void StepAnswerDate(const nlohmann::ordered_json&, int, const TContext&);
    void StepModal(const nlohmann::ordered_json&, int, const TContext&);
    void StepRunParams(const nlohmann::ordered_json&, int, const TContext&);
    void StepReceive(const nlohmann::ordered_json&, int, const TContext&);
    void StepProgramInfo(const nlohmann::ordered_json&, int, const TContext&);
    void StepSnapshot(const nlohmann::ordered_json&, int, const TContext&);
    void StepSnapshotPages(const nlohmann::ordered_json&, int, const TContext&);
    void StepSelectMore(const nlohmann::ordered_json&, int, const TContext&);
    void StepPickWindows(const nlohmann::ordered_json&, int, const TContext&);
    void StepDump(const nlohmann::ordered_json&, int, const TContext&);
    void StepCheckLayout(const nlohmann::ordered_json&, int, const TContext&);
    void StepProcess(const nlohmann::ordered_json&, int, const TContext&);
    void StepWaitFor(const nlohmann::ordered_json&, int, const TContext&);
    void StepPause(const nlohmann::ordered_json&, int, const TContext&);
    void StepFree(const nlohmann::ordered_json&, int, const TContext&);
    void StepDestroy(const nlohmann::ordered_json&, int, const TContext&);
    void StepJobs(const nlohmann::ordered_json&, int, const TContext&);
    void StepWaitJobs(const nlohmann::ordered_json&, int, const TContext&);
    void StepCancelJob(const nlohmann::ordered_json&, int, const TContext&);
    void StepMessages(const nlohmann::ordered_json&, int, const TContext&);
    void StepJobMonitor(const nlohmann::ordered_json&, int, const TContext&);
    void TakePicture(vcl::TCustomForm& form, const std::string& file);
    std::string ScriptUser() const;

    TShellSession& FSession;
    TTranscript& FTranscript;
    TModalAnswers FAnswers;
    vcl::Variant FParams;
    std::string FLastJobAtStart;
    TMessageCentre FMessageCentre;
    std::unique_ptr<TJobMonitorForm> FJobMonitor;
};

} // namespace kqxr::shell
