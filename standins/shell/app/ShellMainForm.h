// The shell's own main window while it shows windows: the user's commands
// 作业监控 (the job monitor, JobMonitorForm.h) and 任务消息 (the task
// message centre looks at once, MessageCentre.h), in the menu bar 作业 (with
// the short cuts Ctrl+J and Ctrl+M) and as buttons. Tick runs the
// message centre's and the monitor's periodic looks; the shell's window
// loop calls it between events.
#pragma once

#include "standins/shell/app/MessageCentre.h"

#include "platform/ui/Form.h"

#include <functional>
#include <memory>
#include <string>

namespace vcl {
class TButton;
}

namespace kqxr::shell {

class TJobMonitorForm;
class TTranscript;

class TShellMainForm : public vcl::TForm {
    VCL_CLASS(TShellMainForm, vcl::TForm)

public:
    TShellMainForm(const std::string& user, TTranscript& transcript);
    ~TShellMainForm() override;

    // The message centre's look at login (LoginCheck), then its interval.
    void Login();
    void Tick();
    // Opens (or brings back) the job monitor.
    TJobMonitorForm& ShowJobMonitor();
    TMessageCentre& MessageCentre() { return FMessages; }

private:
    void JobMonitorClick(vcl::TObject* sender);
    void MessagesClick(vcl::TObject* sender);
    void AboutClick(vcl::TObject* sender);
    void BuildMenu();

    std::string FUser;
    TTranscript& FTranscript;
    TMessageCentre FMessages;
    std::unique_ptr<TJobMonitorForm> FMonitor;
};

// The shell's window loop: the main window's login look, then events and
// the main window's Tick while the module's form shows (the job windows go
// with it: without a window manager nothing else could close them).
void RunShellWindows(TShellMainForm& main, const std::function<bool()>& formShowing);

} // namespace kqxr::shell
