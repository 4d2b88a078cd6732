/*
 * Answers modal forms from two first-in, first-out queues, one of expected form classes with their
 * steps and one of dialog buttons, and writes each outcome to the transcript. The constructor
 * installs two hooks: Respond picks the queue for a form, and Unanswered runs for a form that is
 * still open afterwards. They share FRecorded, which stops the second hook from writing a form the
 * first has already written. Only the front of the expectation queue is compared, so expectations
 * must be queued in the order the forms open.
 */
#include "standins/shell/app/ModalAnswers.h"

#include "standins/shell/app/Transcript.h"

#include "platform/classes/EnumInfo.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/MessageForm.h"
#include "platform/ui/ModalDriver.h"
#include "platform/ui/ModalResult.h"

#include <vector>

namespace kqxr::shell {

namespace {

// Finds the buttons by probing the form for each standard button's component name, so the result
// follows the enum order, not the layout on screen.
std::vector<std::string> DialogButtons(vcl::TCustomForm& form) {
    std::vector<std::string> names;
    for (int b = vcl::mbYes; b <= vcl::mbHelp; ++b) {
        const std::string name = vcl::MsgDlgButtonName(static_cast<vcl::TMsgDlgBtn>(b));
        if (form.FindComponent(name) != nullptr) names.push_back(name);
    }
    return names;
}

} // namespace

TModalAnswers::TModalAnswers(TTranscript& transcript, TStepRunner runner)
    : FTranscript(transcript), FRunner(std::move(runner)) {
    FPreviousResponder = vcl::SetModalResponder([this](vcl::TCustomForm& f) { Respond(f); });
    FPreviousHook = vcl::SetUnansweredModalHook([this](vcl::TCustomForm& f) { Unanswered(f); });
}

// Both hooks capture this, so they must be gone before the object is. Putting back the saved ones
// means that nested instances have to be destroyed in reverse order of construction.
TModalAnswers::~TModalAnswers() {
    vcl::SetModalResponder(std::move(FPreviousResponder));
    vcl::SetUnansweredModalHook(std::move(FPreviousHook));
}

void TModalAnswers::QueueDialogAnswer(const std::string& button, int step) {
    FDialogAnswers.push_back({button, step});
}

void TModalAnswers::ExpectModal(const std::string& className, nlohmann::ordered_json steps) {
    FModals.push_back({className, std::move(steps)});
}

// A value without an entry in the table comes back as digits, for example 1234 as "1234".
std::string TModalAnswers::ModalResultName(int result) {
    for (const vcl::TIdentMapEntry& e : vcl::ModalResultIdents())
        if (e.Value == result) return e.Name;
    return std::to_string(result);
}

void TModalAnswers::Respond(vcl::TCustomForm& form) {
    // A form shown modally again (or a new one at a freed one's address)
    // starts unrecorded.
    FRecorded.erase(&form);
    if (!FModals.empty() && FModals.front().ClassName == form.ClassName()) {
        const TModalSteps modal = std::move(FModals.front());
        // Popped before the steps run: a step may open another modal form, which re-enters Respond
        // and must find the next expectation at the front.
        FModals.pop_front();
        RunModal(form, modal);
        return;
    }
    if (dynamic_cast<vcl::TMessageForm*>(&form) != nullptr) AnswerDialog(form);
    // Any other form stays unanswered (Unanswered reports it).
}

void TModalAnswers::AnswerDialog(vcl::TCustomForm& form) {
    auto& dialog = static_cast<vcl::TMessageForm&>(form);
    const std::vector<std::string> buttons = DialogButtons(form);
    const std::string kind = vcl::GetEnumName(dialog.DialogType());
    const std::string caption = form.Caption();
    const std::string text = dialog.Message();
    // Marked even when no answer is queued, because this method writes the dialog event itself in
    // every branch.
    FRecorded.insert(&form);
    if (FDialogAnswers.empty()) {
        FTranscript.Dialog(kind, caption, text, buttons, "");
        return;
    }
    const TDialogAnswer answer = FDialogAnswers.front();
    // The answer is used up even if its button turns out to be missing, so a wrong name does not
    // carry over to the next dialog.
    FDialogAnswers.pop_front();
    if (!vcl::PressButton(form, answer.Button)) {
        FTranscript.Dialog(kind, caption, text, buttons, "");
        FTranscript.Error(answer.Step, "the dialog \"" + text + "\" has no button \"" + answer.Button +
                                           "\" to press; it was closed with mrCancel");
        return;
    }
    FTranscript.Dialog(kind, caption, text, buttons, answer.Button);
}

void TModalAnswers::RunModal(vcl::TCustomForm& form, const TModalSteps& modal) {
    FRecorded.insert(&form);
    FRunner(form, modal.Steps, modal.ClassName);
    // The steps ended the loop (a button with a modal result, Close) or
    // left it to be closed with the cancel result.
    const int result = form.ModalResult() != vcl::mrNone ? form.ModalResult() : vcl::mrCancel;
    FTranscript.Modal(form.ClassName(), ModalResultName(result));
}

// Erasing tells the two cases apart and clears the mark in one step. A recorded form with mrNone
// is simply left to be cancelled and has its event already; an unrecorded one gets its only event
// here.
void TModalAnswers::Unanswered(vcl::TCustomForm& form) {
    if (FRecorded.erase(&form) != 0) {
        // Answered, yet still open: it refused to close.
        if (form.ModalResult() != vcl::mrNone)
            FTranscript.Error(-1, vcl::DescribeModalForm(form) +
                                      " refused to close; it was closed with mrCancel");
        return;
    }
    FTranscript.Modal(form.ClassName(), ModalResultName(vcl::mrCancel));
}

} // namespace kqxr::shell
