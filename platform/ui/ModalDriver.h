// Modal loops. ShowModal hands its loop to the installed driver. On a
// display the window layer installs one that runs the event loop; headless
// (the default) the caller's responder answers each modal form as it opens.
//
// Headless answering: the responder gets every modal form once it is shown
// (nested ones too, as they open). It can read the form, change its
// controls, press its buttons (PressButton) or set ModalResult. When it
// returns, queued messages are processed; a form still without an accepted
// ModalResult is unanswered: it is reported to the unanswered-modal hook
// (by default a line on standard error) and closed with mrCancel. Nothing
// ever waits.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vcl {

class TCustomForm;

class IModalDriver {
public:
    virtual ~IModalDriver() = default;
    // Runs form's modal loop: returns once form.ModalLoopDone() is true.
    virtual void RunModalLoop(TCustomForm& form) = 0;
};

// Installs driver (nullptr: the headless one); returns the previous one
// (nullptr when that was the headless one).
IModalDriver* SetModalDriver(IModalDriver* driver);
IModalDriver& CurrentModalDriver();

using TModalResponder = std::function<void(TCustomForm& form)>;
using TUnansweredModalHook = std::function<void(TCustomForm& form)>;

// Installs the headless responder (empty: none); returns the previous one.
TModalResponder SetModalResponder(TModalResponder responder);
// Installs the hook told of unanswered modal forms (empty: the default,
// which writes DescribeModalForm to standard error); returns the previous.
TUnansweredModalHook SetUnansweredModalHook(TUnansweredModalHook hook);

// Installs a responder (and optionally a hook) for a scope.
class TModalResponderScope {
public:
    explicit TModalResponderScope(TModalResponder responder, TUnansweredModalHook hook = {});
    ~TModalResponderScope();
    TModalResponderScope(const TModalResponderScope&) = delete;
    TModalResponderScope& operator=(const TModalResponderScope&) = delete;

private:
    TModalResponder FPrevious;
    TUnansweredModalHook FPreviousHook;
    bool FHook;
};

// "TMessageForm 'Error': text of the dialog" — class, caption and, for a
// message dialog, its message.
std::string DescribeModalForm(TCustomForm& form);

// Presses the form's component of that name as a user would: a click on it
// (the focus moves there first, so OnExit checks run), then the queued
// messages are processed. False when there is no such control, or it is
// not showing or not enabled.
bool PressButton(TCustomForm& form, std::string_view name);

} // namespace vcl
