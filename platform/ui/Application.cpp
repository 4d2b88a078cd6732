/*
 * Pumps queued messages to windows, turns exceptions that escape handlers into an event or an
 * error dialog, and keeps the main form, the hint text and the modal level. ProcessMessages,
 * HandleMessage and Run all take messages through ProcessMessage, which offers each one to
 * OnMessage, then to the key handling, and only then translates and dispatches it. Taking WM_QUIT
 * sets FTerminated, which stops Run, while ProcessMessages still empties the queue.
 */
#include "platform/ui/Application.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/rtl/Unicode.h"
#include "platform/ui/CustomForm.h"
#include "platform/ui/Form.h"
#include "platform/ui/Handles.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/PauseWatch.h"
#include "platform/ui/WinControl.h"
#include "platform/ui/WindowFocus.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>

namespace vcl {

namespace {
std::string ProgramTitle() {
    // The error_code overload keeps a failed lookup from throwing out of the constructor; the
    // title is then empty.
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.stem().string();
}

// The platform's rule for the error box: a message gets a final "." unless
// it already ends in punctuation. Texts ending in a non-ASCII character
// (the module's Chinese messages end in their own punctuation) are kept.
std::string WithFinalPeriod(std::string text) {
    if (text.empty()) return text;
    unsigned char last = static_cast<unsigned char>(text.back());
    // Compares the last byte in ASCII order: letters and digits sort above '.', so "Disk full"
    // becomes "Disk full.", while a text ending in '!' or ')' stays as it is.
    if (last < 0x80 && last > '.') text += '.';
    return text;
}
} // namespace

const TClassInfo& TApplication::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TApplication>("TApplication").NotCreatable().Build();
    return info;
}

TApplication* TApplicationAccess::Get() {
    // Lives for the whole process, as the platform's global does.
    static TApplication* application = new TApplication(nullptr);
    return application;
}

TApplication::TApplication(TComponent* owner) : TComponent(owner), FTitle(ProgramTitle()) {}

TApplication::~TApplication() = default;

void TApplication::SetMainForm(TCustomForm* form) {
    if (form == FMainForm) return;
    // The free notifications move with the pointer, so that Notification can clear FMainForm when
    // the form is destroyed.
    if (FMainForm != nullptr) RemoveFreeNotification(FMainForm);
    FMainForm = form;
    if (FMainForm != nullptr) FreeNotification(FMainForm);
}

void TApplication::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == FMainForm) FMainForm = nullptr;
}

// ---------------------------------------------------------------- the loop

bool TApplication::IsKeyMsg(TMsg& msg) {
    if (msg.Message < WM_KEYDOWN || msg.Message > WM_SYSCHAR) return false;
    // Keys for a window that cannot take input are dropped.
    if (!IsWindowReachable(msg.Handle)) return true;
    // WM_KEYDOWN goes out as CN_BASE + WM_KEYDOWN. A nonzero result means the key was taken, and
    // ProcessMessage then neither translates nor dispatches it.
    return SendMessage(msg.Handle, CN_BASE + msg.Message, msg.WParam, msg.LParam) != 0;
}

bool TApplication::ProcessMessage(TMsg& msg) {
    // False means only that nothing was queued. A message whose handler threw still returns true,
    // so the calling loops go on.
    if (!PeekMessage(msg, true)) return false;
    try {
        if (msg.Message == WM_QUIT) {
            FTerminated = true;
            return true;
        }
        bool handled = false;
        if (OnMessage) OnMessage(msg, handled);
        // A message without a window has no receiver, so OnMessage is the last to see it.
        if (handled || msg.Handle == 0) return true;
        if (IsKeyMsg(msg)) return true;
        TranslateMessage(msg);
        DispatchMessage(msg);
    } catch (...) {
        HandleException(this);
    }
    return true;
}

void TApplication::ProcessMessages() {
    TMsg msg;
    while (ProcessMessage(msg)) {
    }
    try {
        PollPauseWatchers();
    } catch (...) {
        HandleException(this);
    }
}

void TApplication::HandleMessage() {
    TMsg msg;
    if (!ProcessMessage(msg)) Idle();
}

void TApplication::Idle() {
    bool done = true;
    try {
        if (OnIdle) OnIdle(this, done);
    } catch (...) {
        HandleException(this);
    }
}

void TApplication::Run() {
    TMsg msg;
    // FTerminated is tested first, so messages queued behind WM_QUIT are left there.
    while (!FTerminated && ProcessMessage(msg)) {
    }
    if (!FTerminated) Idle();
}

void TApplication::Terminate() { PostQuitMessage(0); }

// ---------------------------------------------------------------- exceptions

void TApplication::HandleException(TObject* sender) {
    // Null outside a catch block, where the call does nothing.
    std::exception_ptr current = std::current_exception();
    if (!current) return;
    // Releases the mouse before a dialog can open, so a control caught in mid-drag does not keep
    // its input.
    SetCaptureControl(nullptr);
    try {
        // Rethrowing sorts the exception by type; foreign ones are wrapped so that OnException
        // gets an Exception in each case.
        std::rethrow_exception(current);
    } catch (const Exception& e) {
        if (OnException) OnException(sender, e);
        else ShowException(e);
    } catch (const std::exception& e) {
        Exception wrapped(e.what());
        if (OnException) OnException(sender, wrapped);
        else ShowException(wrapped);
    } catch (...) {
        Exception wrapped("Unknown exception");
        if (OnException) OnException(sender, wrapped);
        else ShowException(wrapped);
    }
}

void TApplication::ShowException(const Exception& e) {
    std::unique_ptr<TForm> dialog(CreateMessageDialog(WithFinalPeriod(e.Message()), mtError, {mbOK}));
    dialog->SetCaption(FTitle);
    dialog->ShowModal();
}

// ---------------------------------------------------------------- hints, help, modal

void TApplication::SetShowHint(bool value) { FShowHint = value; }

void TApplication::SetHint(const std::string& hint) {
    if (hint == FHint) return;
    FHint = hint;
    if (OnHint) OnHint(this);
}

void TApplication::HelpContext(int context) {
    bool callHelp = true;
    if (OnHelp) OnHelp(HELP_CONTEXT, context, callHelp);
}

void TApplication::ModalStarted() {
    // Counted before the event, so an OnModalBegin handler sees the new level; ModalFinished
    // likewise lowers it before OnModalEnd.
    ++FModalLevel;
    if (OnModalBegin) OnModalBegin(this);
}

void TApplication::ModalFinished() {
    if (FModalLevel > 0) --FModalLevel;
    if (OnModalEnd) OnModalEnd(this);
}

} // namespace vcl
