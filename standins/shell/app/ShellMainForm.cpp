/*
 * Shows the shell's small main window and keeps the job monitor and the task messages going while
 * it is open. Buttons and menu items share the same click handlers, so both ways in behave alike.
 * RunShellWindows logs in to the message centre once, then alternates between window events and
 * Tick, which drives the messages and, once it has been opened, the monitor. Failures of the
 * message centre in Login and Tick end up in the transcript and do not stop the loop.
 */
#include "standins/shell/app/ShellMainForm.h"

#include "standins/shell/app/JobMonitorForm.h"
#include "standins/shell/app/JobWindowParts.h"
#include "standins/shell/app/Transcript.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/MainMenu.h"
#include "platform/stdctrls/MenuItem.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/MessageDialog.h"
#include "platform/window/WindowSystem.h"

#include <exception>

namespace kqxr::shell {

namespace {

constexpr int kClientWidth = 300;
constexpr int kClientHeight = 84;
constexpr int kMargin = 10;
constexpr int kButtonWidth = 130;
constexpr int kButtonHeight = 28;

} // namespace

const vcl::TClassInfo& TShellMainForm::StaticClassInfo() {
    // Built on the first call; later calls return the same object, so the reference stays valid.
    static const vcl::TClassInfo info =
        vcl::TClassBuilder<TShellMainForm>("TShellMainForm").NotCreatable().Build();
    return info;
}

TShellMainForm::TShellMainForm(const std::string& user, TTranscript& transcript)
    : vcl::TForm(nullptr), FUser(user), FTranscript(transcript) {
    SetName("frmShellMain");
    SetCaption("KQXR 客户端 - " + user);
    SetBorderStyle(vcl::bsSingle);
    SetClientWidth(kClientWidth);
    SetClientHeight(kClientHeight);
    SetKeyPreview(true);
    AddNamedLabel(*this, "lblHint", "作业与消息（Ctrl+J 作业监控，Ctrl+M 任务消息）", kMargin, kMargin,
                  kClientWidth - 2 * kMargin, 16);
    // Both buttons sit on the bottom margin: 84 - 10 - 28 puts their top at 46. The left one spans
    // 10 to 140 and the right one starts at 300 - 10 - 130 = 160, leaving a gap of 20.
    const int top = kClientHeight - kMargin - kButtonHeight;
    auto add = [&](const char* name, const char* caption, int left) {
        return AddNamedButton(*this, name, caption, left, top, kButtonWidth, kButtonHeight);
    };
    add("btnJobMonitor", "作业监控(&J)", kMargin)->OnClick = vcl::MakeEvent<&TShellMainForm::JobMonitorClick>(this);
    add("btnMessages", "任务消息(&M)", kClientWidth - kMargin - kButtonWidth)->OnClick =
        vcl::MakeEvent<&TShellMainForm::MessagesClick>(this);
    BuildMenu();
}

// The same commands in the menu bar; their short cuts are the items'.
void TShellMainForm::BuildMenu() {
    // The form is the owner of the menu and its items and frees them, so the plain new needs no
    // matching delete.
    auto* menu = new vcl::TMainMenu(this);
    menu->SetName("mnuMain");
    auto item = [&](vcl::TMenuItem* parent, const char* name, const char* caption) {
        auto* entry = new vcl::TMenuItem(this);
        entry->SetName(name);
        entry->SetCaption(caption);
        parent->Add(entry);
        return entry;
    };
    vcl::TMenuItem* jobs = item(menu->Items(), "mnuJobs", "作业(&J)");
    vcl::TMenuItem* monitor = item(jobs, "mnuJobMonitor", "作业监控(&J)");
    monitor->SetShortCut(vcl::ShortCut('J', vcl::TShiftState{vcl::ssCtrl}));
    monitor->OnClick = vcl::MakeEvent<&TShellMainForm::JobMonitorClick>(this);
    vcl::TMenuItem* messages = item(jobs, "mnuMessages", "任务消息(&M)");
    messages->SetShortCut(vcl::ShortCut('M', vcl::TShiftState{vcl::ssCtrl}));
    messages->OnClick = vcl::MakeEvent<&TShellMainForm::MessagesClick>(this);
    vcl::TMenuItem* help = item(menu->Items(), "mnuHelp", "帮助(&H)");
    item(help, "mnuAbout", "关于(&A)")->OnClick = vcl::MakeEvent<&TShellMainForm::AboutClick>(this);
    // The bar takes its height from the client area: keep the client's size.
    SetMenu(menu);
    SetClientHeight(kClientHeight);
}

TShellMainForm::~TShellMainForm() = default;

// The monitor is created on first use and kept, so asking again refreshes and shows the same form.
// The returned reference is to an object this form owns.
TJobMonitorForm& TShellMainForm::ShowJobMonitor() {
    if (!FMonitor) FMonitor = std::make_unique<TJobMonitorForm>(FUser, OpenReportFile);
    else FMonitor->Refresh();
    FMonitor->Show();
    return *FMonitor;
}

void TShellMainForm::Login() {
    try {
        FMessages.Login(FUser, FTranscript);
    } catch (const std::exception& e) {
        // The index -1 stands in place of a script step's index, as no step is running here.
        FTranscript.Error(-1, std::string("the task message centre: ") + e.what());
    }
}

void TShellMainForm::Tick() {
    try {
        FMessages.Tick(FUser, FTranscript);
    } catch (const std::exception& e) {
        FTranscript.Error(-1, std::string("the task message centre: ") + e.what());
    }
    // Outside the try block, so the monitor still gets its turn after the message centre has
    // failed.
    if (FMonitor) FMonitor->Tick();
}

void TShellMainForm::JobMonitorClick(vcl::TObject*) { ShowJobMonitor(); }

void TShellMainForm::MessagesClick(vcl::TObject*) { FMessages.CheckNow(FUser, FTranscript); }

void TShellMainForm::AboutClick(vcl::TObject*) {
    vcl::ShowMessage("KQXR 客户端 - " + FUser + "\n作业监控 Ctrl+J，任务消息 Ctrl+M");
}


// The three conditions are checked before each pass, so closing the form or ending the application
// is noticed once the current events and Tick are done. Without a window system the login still
// happens but the loop body never runs.
void RunShellWindows(TShellMainForm& main, const std::function<bool()>& formShowing) {
    main.Login();
    while (!vcl::Application->Terminated() && formShowing() && vcl::TWindowSystem::Windowed()) {
        vcl::TWindowSystem::ProcessEvents(100);
        main.Tick();
    }
}

} // namespace kqxr::shell
