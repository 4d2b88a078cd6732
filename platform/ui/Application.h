// TApplication: the message loop, the main form, hints settings and the
// handling of exceptions that escape event handlers.
//
// `Application` is the one instance, used like the platform's variable:
// Application->ProcessMessages(). It is created on first use and lives for
// the whole process.
//
// The loop: ProcessMessages handles every queued message (posted messages,
// input, released forms), then polls the pause watchers (PauseWatch.h),
// and returns when the queue is empty. A key
// message first goes to the focused control as CN_KEYDOWN / CN_CHAR (dialog
// keys and accelerators); when nobody takes it there it is translated
// (WM_KEYDOWN queues the WM_CHAR it types, ahead of the rest) and
// dispatched. An exception escaping a message handler is passed to
// HandleException, which shows it (or hands it to OnException) and the loop
// goes on.
#pragma once

#include "platform/classes/Colors.h"
#include "platform/classes/Component.h"
#include "platform/classes/Events.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/FormCreation.h"
#include "platform/ui/Messages.h"

#include <string>

namespace vcl {

class TCustomForm;

using TExceptionEvent = TEvent<"TExceptionEvent", TObject*, const Exception&>;
using TMessageEvent = TEvent<"TMessageEvent", TMsg&, bool&>;
using TIdleEvent = TEvent<"TIdleEvent", TObject*, bool&>;
// Command (HELP_CONTEXT), Data (the help context); CallHelp may be cleared.
using THelpEvent = TEvent<"THelpEvent", Word, Integer, bool&>;
constexpr Word HELP_CONTEXT = 1;

class TApplication : public TComponent {
    VCL_CLASS(TApplication, TComponent)

public:
    explicit TApplication(TComponent* owner);
    ~TApplication() override;

    // --- forms
    // The first form created through CreateForm; closing it terminates.
    TCustomForm* MainForm() const { return FMainForm; }
    void SetMainForm(TCustomForm* form);
    // Creates a form owned by the application (see vcl::CreateForm); ref is
    // set before the form's OnCreate runs. The first one becomes MainForm.
    template <class T> void CreateForm(T*& ref) {
        T* form = new TCreatedForm<T>(this);
        ref = form;
        try {
            form->InitializeForm();
        } catch (...) {
            ref = nullptr;
            delete form;
            throw;
        }
        if (FMainForm == nullptr) SetMainForm(form);
    }

    // --- the loop
    // Handles queued messages until the queue is empty.
    void ProcessMessages();
    // Handles one message; with none queued, runs the idle handling (OnIdle).
    void HandleMessage();
    // Handles messages until the application terminates or nothing is left
    // to do (headless there is no event source to wait for).
    void Run();
    // Queues WM_QUIT; Terminated() turns true when the loop takes it.
    void Terminate();
    bool Terminated() const { return FTerminated; }
    // Clears the terminated state (a new run, or a test).
    void ResetTerminated() { FTerminated = false; }

    // --- exceptions
    // Call from a catch block: hands the exception being handled to
    // OnException, or shows it with ShowException. Exceptions that are not
    // vcl::Exception are shown with their what() text.
    void HandleException(TObject* sender);
    // The error dialog: the message (with a final "." added unless it ends
    // in one), caption Title, one OK button, shown modally.
    void ShowException(const Exception& e);

    // --- hints
    int HintPause() const { return FHintPause; }
    void SetHintPause(int ms) { FHintPause = ms; }
    int HintHidePause() const { return FHintHidePause; }
    void SetHintHidePause(int ms) { FHintHidePause = ms; }
    int HintShortPause() const { return FHintShortPause; }
    void SetHintShortPause(int ms) { FHintShortPause = ms; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value);
    TColor HintColor() const { return FHintColor; }
    void SetHintColor(TColor color) { FHintColor = color; }
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& hint);

    // The caption of message boxes; the program's file name without
    // extension by default.
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& title) { FTitle = title; }

    // Asks OnHelp for the topic of a help context (there is no help viewer).
    void HelpContext(int context);

    // --- modal state
    // Number of modal loops running (nested dialogs count each).
    int ModalLevel() const { return FModalLevel; }
    void ModalStarted();
    void ModalFinished();

    TExceptionEvent OnException;
    TMessageEvent OnMessage;
    TIdleEvent OnIdle;
    TNotifyEvent OnHint;
    THelpEvent OnHelp;
    TNotifyEvent OnModalBegin;
    TNotifyEvent OnModalEnd;

private:
    bool ProcessMessage(TMsg& msg);
    bool IsKeyMsg(TMsg& msg);
    void Idle();

    TCustomForm* FMainForm = nullptr;
    bool FTerminated = false;
    int FHintPause = 500;
    int FHintHidePause = 2500;
    int FHintShortPause = 50;
    bool FShowHint = true;
    TColor FHintColor = clInfoBk;
    std::string FHint;
    std::string FTitle;
    int FModalLevel = 0;

protected:
    void Notification(TComponent* component, TOperation operation) override;
};

// The instance: `Application->...`, `TApplication* app = Application;`.
struct TApplicationAccess {
    TApplication* operator->() const { return Get(); }
    TApplication& operator*() const { return *Get(); }
    operator TApplication*() const { return Get(); }
    static TApplication* Get();
};
inline constexpr TApplicationAccess Application{};

} // namespace vcl
