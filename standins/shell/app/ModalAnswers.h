// How a script answers modal forms while the shell runs headless. It is the
// UI core's modal responder: every modal form that opens comes here.
//
//   - A form of the class of the next {"modal": CLASS, "steps": [...]}
//     expectation runs those steps inside it (the steps name its components).
//   - Otherwise a message dialog takes the next queued answer_dialog button.
//   - Anything else is unanswered: the UI core closes it with the cancel
//     result and the transcript says so.
//
// Dialogs are written as "dialog" events (answer null when unanswered),
// other modal forms as "modal" events with the result they closed with.
#pragma once

#include <nlohmann/json.hpp>

#include <deque>
#include <functional>
#include <set>
#include <string>

namespace vcl {
class TCustomForm;
}

namespace kqxr::shell {

class TTranscript;

class TModalAnswers {
public:
    // Runs a modal expectation's steps inside form.
    using TStepRunner =
        std::function<void(vcl::TCustomForm& form, const nlohmann::ordered_json& steps,
                           const std::string& className)>;

    TModalAnswers(TTranscript& transcript, TStepRunner runner);
    ~TModalAnswers();
    TModalAnswers(const TModalAnswers&) = delete;
    TModalAnswers& operator=(const TModalAnswers&) = delete;

    // step: the index of the step that queued it, for the error when the
    // dialog has no such button.
    void QueueDialogAnswer(const std::string& button, int step);
    void ExpectModal(const std::string& className, nlohmann::ordered_json steps);

    std::size_t PendingDialogAnswers() const { return FDialogAnswers.size(); }
    std::size_t PendingModals() const { return FModals.size(); }

    // The modal result as the transcript names it: "mrOk" .. "mrYesToAll",
    // else its number.
    static std::string ModalResultName(int result);

private:
    struct TDialogAnswer {
        std::string Button;
        int Step;
    };
    struct TModalSteps {
        std::string ClassName;
        nlohmann::ordered_json Steps;
    };

    void Respond(vcl::TCustomForm& form);
    void Unanswered(vcl::TCustomForm& form);
    void AnswerDialog(vcl::TCustomForm& form);
    void RunModal(vcl::TCustomForm& form, const TModalSteps& modal);

    TTranscript& FTranscript;
    TStepRunner FRunner;
    std::deque<TDialogAnswer> FDialogAnswers;
    std::deque<TModalSteps> FModals;
    // Forms written to the transcript by their latest Respond, so that the
    // unanswered hook (which follows Respond for the same form) does not
    // write them again.
    std::set<const vcl::TCustomForm*> FRecorded;
    std::function<void(vcl::TCustomForm&)> FPreviousResponder;
    std::function<void(vcl::TCustomForm&)> FPreviousHook;
};

} // namespace kqxr::shell
