/*
 * Runs modal forms through a replaceable driver and supplies the headless one, which lets a
 * responder answer the form instead of waiting for a user. The driver pointer, the responder and
 * the unanswered hook are process-wide settings; their setters return the previous value so that a
 * caller can put it back, which TModalResponderScope does by itself. PressButton is the means for
 * a responder to click a control on the form.
 */
#include "platform/ui/ModalDriver.h"

#include "platform/ui/Application.h"
#include "platform/ui/CustomForm.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageForm.h"

#include <cstdio>

namespace vcl {

namespace {
TModalResponder& Responder() {
    static TModalResponder responder;
    return responder;
}

TUnansweredModalHook& UnansweredHook() {
    static TUnansweredModalHook hook;
    return hook;
}

class THeadlessModalDriver : public IModalDriver {
public:
    void RunModalLoop(TCustomForm& form) override {
        Application->ProcessMessages();
        // Messages that were already queued may have closed the form, and then the responder is
        // not asked.
        if (form.ModalLoopDone()) return;
        // A copy: the responder may install another one while it runs.
        if (TModalResponder responder = Responder()) {
            responder(form);
            Application->ProcessMessages();
            if (form.ModalLoopDone()) return;
        }
        // Nobody answered: report, then close with the cancel result.
        if (TUnansweredModalHook hook = UnansweredHook()) hook(form);
        else std::fprintf(stderr, "unanswered modal form %s: closed with mrCancel\n",
                          DescribeModalForm(form).c_str());
        form.SetModalResult(mrCancel);
        if (form.ModalLoopDone()) return;
        // It refuses to close even so (OnCloseQuery): end the loop anyway.
        form.ForceModalResult(mrCancel);
    }
};

THeadlessModalDriver& Headless() {
    static THeadlessModalDriver driver;
    return driver;
}

// Null selects the headless driver. The pointer is not owned: replacing a driver does not delete
// it.
IModalDriver* gDriver = nullptr;
} // namespace

IModalDriver* SetModalDriver(IModalDriver* driver) {
    IModalDriver* previous = gDriver;
    gDriver = driver;
    return previous;
}

IModalDriver& CurrentModalDriver() { return gDriver != nullptr ? *gDriver : Headless(); }

TModalResponder SetModalResponder(TModalResponder responder) {
    TModalResponder previous = std::move(Responder());
    Responder() = std::move(responder);
    return previous;
}

TUnansweredModalHook SetUnansweredModalHook(TUnansweredModalHook hook) {
    TUnansweredModalHook previous = std::move(UnansweredHook());
    UnansweredHook() = std::move(hook);
    return previous;
}

TModalResponderScope::TModalResponderScope(TModalResponder responder, TUnansweredModalHook hook)
    : FPrevious(SetModalResponder(std::move(responder))), FHook(static_cast<bool>(hook)) {
    // An empty previous hook is a valid value meaning the default report, so FHook, not
    // FPreviousHook, records whether there is something to restore.
    if (FHook) FPreviousHook = SetUnansweredModalHook(std::move(hook));
}

TModalResponderScope::~TModalResponderScope() {
    // Nested scopes must end in reverse order, or an outer one would overwrite the responder of a
    // scope still in use.
    SetModalResponder(std::move(FPrevious));
    if (FHook) SetUnansweredModalHook(std::move(FPreviousHook));
}

std::string DescribeModalForm(TCustomForm& form) {
    std::string text = form.ClassName() + " '" + form.Caption() + "'";
    if (auto* dialog = dynamic_cast<TMessageForm*>(&form)) text += ": " + dialog->Message();
    return text;
}

bool PressButton(TCustomForm& form, std::string_view name) {
    auto* control = dynamic_cast<TControl*>(form.FindComponent(name));
    if (control == nullptr || !control->Showing()) return false;
    // A disabled ancestor blocks the press just as a disabled control does.
    for (const TControl* c = control; c != nullptr; c = c->Parent())
        if (!c->Enabled()) return false;
    SimulateClick(control);
    return true;
}

} // namespace vcl
