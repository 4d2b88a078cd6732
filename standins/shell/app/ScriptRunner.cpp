/*
 * Runs a JSON script of user actions against the shell's form and writes what happens to the
 * transcript. LoadScript and ParseScript check the outer shape; Run then sends each step through
 * RunStep, which finds its handler in the StepKinds table. A failing step becomes an error event
 * and the next one still runs. Input is often only posted by a handler and takes effect when
 * RunSteps processes messages after it. Steps for a modal form run through the same loop, with
 * that form as the context in place of the session's form.
 */
#include "standins/shell/app/ScriptRunner.h"

#include "standins/shell/app/ComponentDump.h"
#include "standins/shell/app/ComponentPath.h"
#include "standins/shell/app/JobMonitorForm.h"
#include "standins/shell/app/JobSteps.h"
#include "standins/shell/app/KeyNames.h"
#include "standins/shell/app/LayoutCheck.h"
#include "standins/shell/app/PagePictures.h"
#include "standins/shell/app/PickWindows.h"
#include "standins/shell/app/ScriptError.h"
#include "standins/shell/app/ScriptValue.h"
#include "standins/shell/app/ShellSession.h"
#include "standins/shell/app/Transcript.h"

#include "standins/shell/LookupService.h"
#include "standins/shell/ShellHost.h"

#include "platform/classes/PropInfo.h"
#include "platform/json/JsonError.h"
#include "platform/json/JsonText.h"
#include "platform/classes/TypInfo.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "platform/os/SystemInfo.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Text.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/CustomEdit.h"
#include "platform/stdctrls/ListBox.h"
#include "platform/stdctrls/ListItems.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/MenuItem.h"
#include "platform/stdctrls/PageControl.h"
#include "platform/stdctrls/RadioButton.h"
#include "platform/stdctrls/RadioGroup.h"
#include "platform/stdctrls/TabSheet.h"
#include "platform/ui/Application.h"
#include "platform/ui/CustomForm.h"
#include "platform/window/PaintManager.h"
#include "platform/ui/Input.h"
#include "platform/window/Snapshot.h"

namespace kqxr::shell {

using nlohmann::ordered_json;

namespace {

// Showing alone is not enough: a button may be enabled itself while the panel it sits on is
// disabled, and a user could not click it then. So each parent up to the form has to be enabled as
// well.
bool Reachable(const vcl::TControl& control) {
    if (!control.Showing()) return false;
    for (const vcl::TControl* c = &control; c != nullptr; c = c->Parent())
        if (!c->Enabled()) return false;
    return true;
}

// A click as the user makes it: on a control that shows and is enabled, or
// on an enabled menu item.
void ClickComponent(vcl::TComponent& component, const std::string& name) {
    if (auto* control = dynamic_cast<vcl::TControl*>(&component)) {
        if (!Reachable(*control))
            throw EScriptError("cannot click " + name + ": it is not showing or not enabled");
        vcl::SimulateClick(control);
        return;
    }
    // A menu item is no TControl: it has no place on the form to click at, so its Click method is
    // called directly.
    if (auto* item = dynamic_cast<vcl::TMenuItem*>(&component)) {
        if (!item->Enabled()) throw EScriptError("cannot click " + name + ": the menu item is disabled");
        item->Click();
        return;
    }
    throw EScriptError("cannot click " + name + ": a " + component.ClassName() + " takes no clicks");
}

// Throws when the control cannot take the focus. A return does not promise that the focus stays,
// since handlers may move it on, so a caller that depends on it checks Focused() afterwards.
vcl::TWinControl& FocusControl(vcl::TComponent& component, const std::string& name) {
    auto* control = dynamic_cast<vcl::TWinControl*>(&component);
    if (control == nullptr)
        throw EScriptError(name + " (" + component.ClassName() + ") cannot take the focus");
    if (!control->CanFocus())
        throw EScriptError(name + " cannot take the focus: it is not showing or not enabled");
    control->SetFocus();
    return *control;
}

// Indexes count from 0: with 3 items, 0 to 2 pass, and -1 and 3 are refused. Callers check first,
// so the error names the component and its count, and the item calls receive a valid index.
void CheckIndex(int index, int count, const std::string& name) {
    if (index < 0 || index >= count)
        throw EScriptError(name + " has no item " + std::to_string(index) + " (it has " +
                           std::to_string(count) + ")");
}

// EScriptError is tested first because it is itself a vcl::Exception. Its message is written for
// the script's author and stands alone, while other platform exceptions get their class name in
// front, so the transcript shows where they come from.
std::string Describe(const std::exception& e) {
    if (dynamic_cast<const EScriptError*>(&e) != nullptr) return e.what();
    if (const auto* v = dynamic_cast<const vcl::Exception*>(&e)) return v->ClassName() + ": " + v->Message();
    return e.what();
}

} // namespace

// The first element is the one ScriptUser reads as the user, so a script without "params" asks for
// the jobs of ADMIN.
vcl::Variant DefaultCreateParams() { return vcl::VarArrayOf({"ADMIN", "DEMO", "VKRDEMO", 0, 0}); }

// Checks the outer object and converts the parameters, but leaves the single steps alone; RunStep
// checks each one when its turn comes, so a malformed step does not keep the others from running.
TScript ParseScript(const std::string& text) {
    ordered_json doc;
    try {
        doc = vcl::ParseJsonText(text);
    } catch (const vcl::EJsonError& e) {
        throw EScriptError("the script is no usable JSON: " + e.Message());
    }
    if (!doc.is_object()) throw EScriptError("the script must be an object {\"params\": ..., \"steps\": [...]}");
    // Unknown members are refused, so a misspelt "param" is reported and does not quietly leave
    // the default parameters in force.
    for (const auto& [key, value] : doc.items())
        if (key != "params" && key != "steps") throw EScriptError("the script has an unknown member \"" + key + "\"");
    if (!doc.contains("steps") || !doc["steps"].is_array())
        throw EScriptError("the script needs \"steps\": an array of steps");
    TScript script;
    script.Steps = doc["steps"];
    script.Params = doc.contains("params") ? ScriptVariant(doc["params"], "params") : DefaultCreateParams();
    return script;
}

TScript LoadScript(const std::string& path) {
    std::string text;
    if (!vcl::ReadFileText(path, text)) throw EScriptError("cannot read the script " + path);
    try {
        return ParseScript(text);
    } catch (const EScriptError& e) {
        // Puts the path in front of the message, since ParseScript knows only the text.
        throw EScriptError(path + ": " + e.Message());
    }
}

// Each row holds the member that names the step, a second member it requires or null, and its
// handler. A new step needs a row and a method. The second members ("value", "index", "steps")
// must not become step names themselves, or RunStep would see two kinds in one step.
std::span<const TScriptRunner::TStepKind> TScriptRunner::StepKinds() {
    static const TStepKind kinds[] = {
        {"create", nullptr, &TScriptRunner::StepCreate},
        {"show", nullptr, &TScriptRunner::StepShow},
        {"hide", nullptr, &TScriptRunner::StepHide},
        {"focus", nullptr, &TScriptRunner::StepFocus},
        {"text", "value", &TScriptRunner::StepText},
        {"type", nullptr, &TScriptRunner::StepType},
        {"key", nullptr, &TScriptRunner::StepKey},
        {"click", nullptr, &TScriptRunner::StepClick},
        {"check", "value", &TScriptRunner::StepCheck},
        {"select", "index", &TScriptRunner::StepSelect},
        {"page", nullptr, &TScriptRunner::StepPage},
        {"answer_dialog", nullptr, &TScriptRunner::StepAnswerDialog},
        {"answer_lookup", nullptr, &TScriptRunner::StepAnswerLookup},
        {"answer_date", nullptr, &TScriptRunner::StepAnswerDate},
        {"modal", "steps", &TScriptRunner::StepModal},
        {"run_params", nullptr, &TScriptRunner::StepRunParams},
        {"receive", nullptr, &TScriptRunner::StepReceive},
        {"program_info", nullptr, &TScriptRunner::StepProgramInfo},
        {"snapshot", nullptr, &TScriptRunner::StepSnapshot},
        {"snapshot_pages", nullptr, &TScriptRunner::StepSnapshotPages},
        {"select_more", "index", &TScriptRunner::StepSelectMore},
        {"pick_windows", nullptr, &TScriptRunner::StepPickWindows},
        {"dump", nullptr, &TScriptRunner::StepDump},
        {"check_layout", nullptr, &TScriptRunner::StepCheckLayout},
        {"process", nullptr, &TScriptRunner::StepProcess},
        {"wait_for", nullptr, &TScriptRunner::StepWaitFor},
        {"pause", nullptr, &TScriptRunner::StepPause},
        {"free", nullptr, &TScriptRunner::StepFree},
        {"destroy", nullptr, &TScriptRunner::StepDestroy},
        {"jobs", nullptr, &TScriptRunner::StepJobs},
        {"wait_jobs", nullptr, &TScriptRunner::StepWaitJobs},
        {"cancel_job", nullptr, &TScriptRunner::StepCancelJob},
        {"messages", nullptr, &TScriptRunner::StepMessages},
        {"job_monitor", nullptr, &TScriptRunner::StepJobMonitor},
    };
    return kinds;
}

TScriptRunner::TScriptRunner(TShellSession& session, TTranscript& transcript)
    : FSession(session), FTranscript(transcript),
      FAnswers(transcript, [this](vcl::TCustomForm& form, const ordered_json& steps,
                                  const std::string& className) {
          // Runs the steps expected for a modal form with that form as their context, so names are
          // looked up on it and errors carry its class. The callback holds this, so the runner
          // must stay where it is while FAnswers can call it.
          TContext context;
          context.Modal = &form;
          context.ModalClass = className;
          RunSteps(steps, context);
      }) {}

TScriptRunner::~TScriptRunner() = default;

void TScriptRunner::Run(const TScript& script) {
    FParams = script.Params;
    try {
        // Notes the newest job before the first step, so that StepWaitJobs can tell this run's
        // jobs from older ones. If that fails, the error is written with index -1, which belongs
        // to no step, and the script still runs.
        FLastJobAtStart = LastJobNumber();
    } catch (const std::exception& e) {
        FTranscript.Error(-1, Describe(e));
    }
    RunSteps(script.Steps, TContext{});
}

void TScriptRunner::ProcessMessages() { vcl::Application->ProcessMessages(); }

// Also entered again for modal forms, through the callback given to FAnswers. The index in an
// error counts within the list being run, so the modal class in the context tells a nested step 0
// from the script's own.
void TScriptRunner::RunSteps(const ordered_json& steps, const TContext& context) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const int index = static_cast<int>(i);
        try {
            RunStep(steps[i], index, context);
        } catch (const std::exception& e) {
            FTranscript.Error(index, Describe(e), context.ModalClass);
        }
        // Messages are processed even after a failed step, so what it had already posted is not
        // left for the next one. The separate try block marks an exception from a handler that
        // runs here as such, and it too leaves the loop going.
        try {
            ProcessMessages();
        } catch (const std::exception& e) {
            FTranscript.Error(index, "while processing messages: " + Describe(e), context.ModalClass);
        }
    }
}

// The step must have one kind, no stray members and the second member its kind requires. So
// {"text": "edtA"} fails for want of "value", and {"click": "btnA", "index": 1} fails because
// click takes no "index". The handlers can then read both members without testing for them.
void TScriptRunner::RunStep(const ordered_json& step, int index, const TContext& context) {
    if (!step.is_object()) throw EScriptError("a step must be an object");
    const TStepKind* kind = nullptr;
    // The search goes on after a match, so a step with both "click" and "key" is refused and does
    // not depend on the order of the table.
    for (const TStepKind& k : StepKinds()) {
        if (!step.contains(k.Key)) continue;
        if (kind != nullptr)
            throw EScriptError(std::string("a step does one thing: both \"") + kind->Key + "\" and \"" +
                               k.Key + "\"");
        kind = &k;
    }
    if (kind == nullptr) throw EScriptError("a step of no known kind: " + step.dump());
    for (const auto& [key, value] : step.items()) {
        if (key == kind->Key || (kind->Extra != nullptr && key == kind->Extra)) continue;
        throw EScriptError(std::string("the step \"") + kind->Key + "\" takes no member \"" + key + "\"");
    }
    if (kind->Extra != nullptr && !step.contains(kind->Extra))
        throw EScriptError(std::string("the step \"") + kind->Key + "\" needs \"" + kind->Extra + "\"");
    (this->*(kind->Handler))(step, index, context);
}

// Inside a modal form's steps that form wins; otherwise it is the session's form, which is there
// only after a "create" step.
vcl::TCustomForm& TScriptRunner::ContextForm(const TContext& context) {
    if (context.Modal != nullptr) return *context.Modal;
    vcl::TCustomForm* form = FSession.Form();
    if (form == nullptr) throw EScriptError("there is no form");
    return *form;
}

// The form's own name, in any case, stands for the form itself, so it can be dumped or focused
// like a component. Other paths go to FindScriptComponent, whose result is dereferenced at once:
// it has to throw for an unknown path and must not return null.
vcl::TComponent& TScriptRunner::Named(const TContext& context, const ordered_json& name,
                                      const std::string& what) {
    const std::string path = ScriptText(name, what);
    vcl::TCustomForm& form = ContextForm(context);
    if (vcl::SameText(path, form.Name())) return form;
    return *FindScriptComponent(form, path);
}

// ------------------------------------------------------------------ steps

namespace {
// For steps that take no argument. {"show": false} is refused, because it could be misread as a
// wish to hide the form.
void RequireTrue(const ordered_json& value, const char* key) {
    if (!ScriptBool(value, key)) throw EScriptError(std::string("\"") + key + "\" takes true");
}
} // namespace

void TScriptRunner::StepCreate(const ordered_json& step, int, const TContext&) {
    RequireTrue(step["create"], "create");
    // The parameters are those Run took from the script, so each "create" of a run uses the same
    // ones.
    FSession.CreateForm(FParams);
}

void TScriptRunner::StepShow(const ordered_json& step, int, const TContext&) {
    RequireTrue(step["show"], "show");
    FSession.Controller().SetVisible(true);
}

void TScriptRunner::StepHide(const ordered_json& step, int, const TContext&) {
    RequireTrue(step["hide"], "hide");
    FSession.Controller().SetVisible(false);
}

void TScriptRunner::StepFocus(const ordered_json& step, int, const TContext& context) {
    const std::string name = ScriptText(step["focus"], "focus");
    FocusControl(Named(context, step["focus"], "focus"), name);
}

void TScriptRunner::StepText(const ordered_json& step, int, const TContext& context) {
    const std::string name = ScriptText(step["text"], "text");
    const std::string value = ScriptText(step["value"], "value");
    vcl::TWinControl& control = FocusControl(Named(context, step["text"], "text"), name);
    // Lets the handlers that follow a focus change run first. One of them may send the focus
    // elsewhere, for instance after a failed field check, and the text would then land in the
    // wrong control.
    ProcessMessages();
    if (!control.Focused())
        throw EScriptError("the focus did not stay on " + name + ": the text was not typed");
    // What was there is selected, so the typing replaces it.
    if (auto* edit = dynamic_cast<vcl::TCustomEdit*>(&control)) edit->SelectAll();
    else if (auto* combo = dynamic_cast<vcl::TComboBox*>(&control); combo != nullptr && combo->HasEdit())
        combo->SelectAll();
    else
        throw EScriptError(name + " (" + control.ClassName() + ") has no text to type into");
    // The text is only posted here; the control receives it when RunSteps processes messages after
    // this step. The selection made above must already stand by then.
    vcl::PostText(value);
}

// Types into whatever has the focus and selects nothing, unlike StepText, so the text goes in at
// the caret. A "focus" step usually comes before it.
void TScriptRunner::StepType(const ordered_json& step, int, const TContext&) {
    vcl::PostText(ScriptText(step["type"], "type"));
}

void TScriptRunner::StepKey(const ordered_json& step, int, const TContext&) {
    // The name is parsed before anything is posted, so a name that cannot be read leaves no
    // half-sent keystroke behind.
    const TKeyStroke stroke = ParseKeyName(ScriptText(step["key"], "key"));
    vcl::PostKeyStroke(stroke.Key, stroke.Shift);
}

void TScriptRunner::StepClick(const ordered_json& step, int, const TContext& context) {
    ClickComponent(Named(context, step["click"], "click"), ScriptText(step["click"], "click"));
}

void TScriptRunner::StepCheck(const ordered_json& step, int, const TContext& context) {
    const std::string name = ScriptText(step["check"], "check");
    const bool wanted = ScriptBool(step["value"], "value");
    vcl::TComponent& component = Named(context, step["check"], "check");
    // The state is read through the published property, so any component with a Checked property
    // of an enumeration type will do, not just one class of check box.
    const vcl::TPropInfo* checked = vcl::GetPropInfo(&component, "Checked");
    if (checked == nullptr || checked->Kind() != vcl::tkEnumeration)
        throw EScriptError(name + " (" + component.ClassName() + ") has no Checked state");
    // A click toggles a check box, so one that already has the wanted state must be left alone.
    if ((vcl::GetOrdProp(&component, *checked) != 0) == wanted) return;
    ClickComponent(component, name);
    ProcessMessages();
    // A click may not have the wanted effect: a handler may undo it, and a radio button that is
    // checked does not become unchecked by clicking it. The step then fails and does not let the
    // script go on with a wrong state.
    if ((vcl::GetOrdProp(&component, *checked) != 0) != wanted)
        throw EScriptError(name + " did not become " + (wanted ? "checked" : "unchecked") + " when clicked");
}

// Picks an item by its index, counted from 0, the way each kind of control is operated by a user.
// The index is checked before anything is touched, so a wrong one changes nothing.
void TScriptRunner::StepSelect(const ordered_json& step, int, const TContext& context) {
    const std::string name = ScriptText(step["select"], "select");
    const int index = ScriptInt(step["index"], "index");
    vcl::TComponent& component = Named(context, step["select"], "select");
    if (auto* combo = dynamic_cast<vcl::TComboBox*>(&component)) {
        CheckIndex(index, combo->Items()->Count(), name);
        // Taking the focus first also refuses a combo box that is hidden or disabled.
        FocusControl(*combo, name);
        combo->PickItem(index);
    } else if (auto* list = dynamic_cast<vcl::TListBox*>(&component)) {
        CheckIndex(index, list->Items()->Count(), name);
        list->ClickItem(index);
    } else if (auto* view = dynamic_cast<vcl::TListView*>(&component)) {
        CheckIndex(index, view->Items()->Count(), name);
        view->ClickItem(view->Items()->Item(index));
    } else if (auto* group = dynamic_cast<vcl::TRadioGroup*>(&component)) {
        CheckIndex(index, group->ButtonCount(), name);
        // Goes through ClickComponent, so a disabled button in an enabled group is refused. The
        // error names it as in "rgKind[2]".
        ClickComponent(*group->Buttons(index), name + "[" + std::to_string(index) + "]");
    } else if (auto* pages = dynamic_cast<vcl::TPageControl*>(&component)) {
        CheckIndex(index, pages->PageCount(), name);
        // ChangePage is the user's way of turning a page, whereas ForEveryPage sets the active
        // page from code.
        pages->ChangePage(pages->Pages(index));
    } else {
        throw EScriptError(name + " (" + component.ClassName() + ") has no items to select");
    }
}

void TScriptRunner::StepPage(const ordered_json& step, int, const TContext& context) {
    const std::string name = ScriptText(step["page"], "page");
    auto* sheet = dynamic_cast<vcl::TTabSheet*>(&Named(context, step["page"], "page"));
    if (sheet == nullptr) throw EScriptError(name + " is not a page of a page control");
    if (sheet->PageControl() == nullptr) throw EScriptError(name + " belongs to no page control");
    // The user's choice: the page control may refuse it (OnChanging).
    sheet->PageControl()->ChangePage(sheet);
}

void TScriptRunner::StepAnswerDialog(const ordered_json& step, int index, const TContext&) {
    // Only queues the answer. The step has to come before the one that opens the dialog, because
    // that step does not end until the dialog is closed.
    FAnswers.QueueDialogAnswer(ScriptText(step["answer_dialog"], "answer_dialog"), index);
}

void TScriptRunner::StepAnswerLookup(const ordered_json& step, int, const TContext&) {
    FSession.Host().Lookup().QueueLookupAnswer(ScriptVariant(step["answer_lookup"], "answer_lookup"));
}

void TScriptRunner::StepAnswerDate(const ordered_json& step, int, const TContext&) {
    FSession.Host().Lookup().QueueDateAnswer(ScriptText(step["answer_date"], "answer_date"));
}

void TScriptRunner::StepModal(const ordered_json& step, int, const TContext&) {
    const std::string className = ScriptText(step["modal"], "modal");
    if (!step["steps"].is_array()) throw EScriptError("\"steps\" of a modal step must be an array");
    // Registers the steps without running or checking them; the step that opens the form comes
    // later in the script. Mistakes inside them show up as error events once they run.
    FAnswers.ExpectModal(className, step["steps"]);
}

void TScriptRunner::StepRunParams(const ordered_json& step, int, const TContext&) {
    const vcl::Variant params = ScriptVariant(step["run_params"], "run_params");
    // The controller's answer goes into the transcript as it is; a refusal is a result to be read
    // there and not a failed step.
    FTranscript.Answered("run_params", FSession.Controller().RunWithParams(params));
}

void TScriptRunner::StepReceive(const ordered_json& step, int, const TContext&) {
    const ordered_json& message = step["receive"];
    if (!message.is_object()) throw EScriptError("\"receive\" takes {\"type\": N, \"data\": VARIANT}");
    for (const auto& [key, value] : message.items())
        if (key != "type" && key != "data") throw EScriptError("\"receive\" takes no member \"" + key + "\"");
    if (!message.contains("type")) throw EScriptError("\"receive\" needs \"type\"");
    const int type = ScriptInt(message["type"], "receive type");
    // Without "data" the message carries an empty Variant, while "type" is required.
    const vcl::Variant data = message.contains("data") ? ScriptVariant(message["data"], "receive data")
                                                      : vcl::Variant();
    FTranscript.Answered("receive", FSession.Controller().ReceiveMessage(type, 0, data));
}

void TScriptRunner::StepProgramInfo(const ordered_json& step, int, const TContext&) {
    RequireTrue(step["program_info"], "program_info");
    vcl::Variant info;
    // A statement of its own, because the call fills info: as arguments of one call, info could be
    // read before it was filled.
    const int result = FSession.Controller().GetProgramInfo(info);
    FTranscript.Answered("program_info", result, info);
}

void TScriptRunner::StepSnapshot(const ordered_json& step, int, const TContext& context) {
    // A picture's folder is made as the page pictures' folder is.
    TakePicture(ContextForm(context), ScriptText(step["snapshot"], "snapshot"));
}

void TScriptRunner::StepSnapshotPages(const ordered_json& step, int, const TContext& context) {
    const std::string folder = ScriptText(step["snapshot_pages"], "snapshot_pages");
    // The events are written after all the pictures are taken. If one picture fails, the step
    // gives a single error and no snapshot events, though earlier files may already be on disk.
    for (const TPagePicture& picture : SnapshotEveryPage(ContextForm(context), folder))
        FTranscript.Snapshot(picture.File, picture.PageControl, picture.Page);
}

// The layout as a person sees it, page by page, measured with the real
// fonts (the paint manager's measurer).
void TScriptRunner::StepCheckLayout(const ordered_json&, int, const TContext& context) {
    // The measurer must be in place before the first layout is measured, also when no picture has
    // been taken yet.
    vcl::TPaintManager::Start();
    vcl::TCustomForm& form = ContextForm(context);
    // Makes sure the window handle exists even if the form has not been shown, so the layout is
    // measured on a real window.
    form.HandleNeeded();
    ForEveryPage(form, [&](const std::string& pageControl, const std::string& page) {
        FTranscript.Layout(pageControl, page, LayoutProblems(form));
    });
}

// A Ctrl+click on a row of a list view: the row joins the selection (or
// leaves it) when the view takes several rows.
void TScriptRunner::StepSelectMore(const ordered_json& step, int, const TContext& context) {
    const std::string name = ScriptText(step["select_more"], "select_more");
    const int index = ScriptInt(step["index"], "index");
    auto* view = dynamic_cast<vcl::TListView*>(&Named(context, step["select_more"], "select_more"));
    if (view == nullptr) throw EScriptError(name + " is no list view");
    CheckIndex(index, view->Items()->Count(), name);
    view->ClickItem(view->Items()->Item(index), vcl::TShiftState{vcl::ssCtrl});
}

void TScriptRunner::StepPickWindows(const ordered_json& step, int, const TContext&) {
    // Takes true or false, unlike the steps that accept just true, because the windows can be
    // switched off again later in the script.
    UsePickWindows(FSession.Host().Lookup(), ScriptBool(step["pick_windows"], "pick_windows"));
}

void TScriptRunner::StepDump(const ordered_json& step, int, const TContext& context) {
    const std::string name = ScriptText(step["dump"], "dump");
    FTranscript.Dump(DumpComponent(Named(context, step["dump"], "dump"), name));
}

void TScriptRunner::StepProcess(const ordered_json& step, int, const TContext&) {
    // Nothing more to do: RunSteps processes the messages after each step, and this step exists
    // for that effect.
    RequireTrue(step["process"], "process");
}

// Lets a tool act between two steps (stop a server, change a file): waits
// until the file exists, processing messages meanwhile, for at most 30 s.
void TScriptRunner::StepWaitFor(const ordered_json& step, int, const TContext&) {
    const std::string path = ScriptText(step["wait_for"], "wait_for");
    const vcl::Int64 deadline = vcl::GetTickCount64() + 30000;
    // The file is looked for before the deadline is tested, so one that is already there ends the
    // step at once. With a start at tick 5000 the step gives up at the first look after 35000.
    while (!vcl::FileExists(path)) {
        if (vcl::GetTickCount64() > deadline) throw EScriptError("waited 30 s for " + path + " in vain");
        ProcessMessages();
        vcl::Sleep(10);
    }
}

// The user pausing: messages are processed while MS milliseconds of the
// process clock pass (what waits for a pause, a type-ahead list, acts).
void TScriptRunner::StepPause(const ordered_json& step, int, const TContext&) {
    const int ms = ScriptInt(step["pause"], "pause");
    if (ms < 0 || ms > 10000) throw EScriptError("pause takes 0 to 10000 ms, not " + std::to_string(ms));
    const vcl::TClockPoint end = vcl::ClockNow() + std::chrono::milliseconds(ms);
    // The body runs before the clock is read, so a pause of 0 still processes messages and sleeps
    // once.
    do {
        ProcessMessages();
        vcl::Sleep(10);
    } while (vcl::ClockNow() < end);
    // Handles what fell due during the last sleep, before the step counts as done.
    ProcessMessages();
}

void TScriptRunner::StepFree(const ordered_json& step, int, const TContext&) {
    RequireTrue(step["free"], "free");
    // Frees the form but keeps the controller; StepDestroy lets go of the controller too.
    FSession.Controller().FreeForm();
}

void TScriptRunner::StepDestroy(const ordered_json& step, int, const TContext&) {
    RequireTrue(step["destroy"], "destroy");
    FSession.Controller(); // there must be one
    FSession.DestroyController();
}

// ------------------------------------------------------------------ jobs

std::string TScriptRunner::ScriptUser() const {
    // The user is the first create parameter, read at the array's own low bound, which need not be
    // 0. The job steps depend on it, so they fail when a script's "params" is no array.
    if (!vcl::VarIsArray(FParams)) throw EScriptError("the create parameters name no user");
    return vcl::VarToStr(FParams[vcl::VarArrayLowBound(FParams, 1)]);
}

void TScriptRunner::StepJobs(const ordered_json& step, int, const TContext&) {
    RequireTrue(step["jobs"], "jobs");
    vcl::Variant server = InProcessAppServer();
    FTranscript.Dump({{"event", "jobs"}, {"user", ScriptUser()},
                       {"rows", JobRowsJson(server.Call("JobList", ScriptUser()))}});
}

void TScriptRunner::StepWaitJobs(const ordered_json& step, int, const TContext&) {
    const int seconds = ScriptInt(step["wait_jobs"], "wait_jobs");
    if (seconds < 1 || seconds > 3600) throw EScriptError("\"wait_jobs\" takes seconds 1..3600");
    // FLastJobAtStart limits the wait to jobs sent since Run began. ProcessMessages is handed in
    // so that the shell's windows stay alive during a wait that can last up to an hour.
    const vcl::Variant rows = WaitForJobs(ScriptUser(), FLastJobAtStart, seconds, [this] { ProcessMessages(); });
    FTranscript.Dump({{"event", "jobs_ended"}, {"user", ScriptUser()}, {"rows", JobRowsJson(rows)}});
}

void TScriptRunner::StepCancelJob(const ordered_json& step, int, const TContext&) {
    const std::string jobNo = ScriptText(step["cancel_job"], "cancel_job");
    vcl::Variant server = InProcessAppServer();
    // The server's answer is recorded whatever it says; the step fails only when something throws.
    const std::string answer = vcl::VarToStr(server.Call("CancelJob", ScriptUser(), jobNo));
    FTranscript.Dump({{"event", "cancel_job"}, {"job", jobNo}, {"answer", answer}});
}

// true, or the file of a picture of the pop-up (when one shows).
void TScriptRunner::StepMessages(const ordered_json& step, int, const TContext&) {
    const ordered_json& value = step["messages"];
    // A string is taken as the picture's file name; anything else has to be true.
    if (!value.is_string()) RequireTrue(value, "messages");
    FMessageCentre.CheckNow(ScriptUser(), FTranscript);
    // Without a pop-up there is nothing to picture, and the step still succeeds.
    if (value.is_string() && FMessageCentre.Popup() != nullptr)
        TakePicture(*FMessageCentre.Popup(), value.get<std::string>());
}

// Opens (or refreshes) the job monitor and writes what it lists; given a
// file, also a picture of it.
void TScriptRunner::StepJobMonitor(const ordered_json& step, int, const TContext&) {
    const ordered_json& value = step["job_monitor"];
    if (!value.is_string()) RequireTrue(value, "job_monitor");
    // The monitor is made by the first such step and kept, so later steps refresh the same window.
    // It keeps the user it was made with.
    if (!FJobMonitor) FJobMonitor = std::make_unique<TJobMonitorForm>(ScriptUser(), OpenReportFile);
    else FJobMonitor->Refresh();
    FJobMonitor->Show();
    // Lets pending updates finish, so the lists written next show what the window shows.
    ProcessMessages();
    FTranscript.Dump({{"event", "job_monitor"}, {"jobs", DumpComponent(*FJobMonitor->Jobs(), "lvJobs")},
                      {"runs", DumpComponent(*FJobMonitor->Runs(), "lvRuns")}, {"status", FJobMonitor->Status()}});
    if (value.is_string()) TakePicture(*FJobMonitor, value.get<std::string>());
}

// Shared by the steps that picture a whole form; the transcript event follows the PNG, so a failed
// write leaves no event. Its empty names mean that no page was singled out.
void TScriptRunner::TakePicture(vcl::TCustomForm& form, const std::string& file) {
    // Expanding comes first, so a bare "a.png" yields the current directory as its folder. In
    // /work, "out/a.png" gives /work/out, which is made if it is missing.
    const std::string folder = vcl::ExcludeTrailingPathDelimiter(vcl::ExtractFilePath(vcl::ExpandFileName(file)));
    if (!folder.empty() && !vcl::DirectoryExists(folder) && !vcl::ForceDirectories(folder))
        throw EScriptError("cannot make the folder " + folder);
    vcl::SnapshotPNG(form, file);
    FTranscript.Snapshot(vcl::ExpandFileName(file), "", "");
}

} // namespace kqxr::shell
