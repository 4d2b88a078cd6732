// The shell's job monitor: a window (not modal) listing the user's jobs as
// the application server's JobList gives them — number, program, when
// submitted, how it runs, state, last and next run, the last run's report —
// and under them the runs of the chosen job (for a periodic job one row per
// run, with the dates it covered). It refreshes itself every few seconds
// while it is showing (Tick), keeps the chosen job across refreshes, and
// offers: 刷新, 取消作业 (the server's CancelJob: a job that has not
// started is cancelled, a periodic job's later runs stop; the server's
// refusal shows in the status line), 打开报表 (the chosen job's last report)
// and 关闭.
#pragma once

#include "platform/rtl/Types.h"
#include "platform/ui/Form.h"
#include "platform/variant/Variant.h"

#include <functional>
#include <string>

namespace vcl {
class TButton;
class TLabel;
class TListItem;
class TListView;
}

namespace kqxr::shell {

class TJobMonitorForm : public vcl::TForm {
    VCL_CLASS(TJobMonitorForm, vcl::TForm)

public:
    using TOpenReport = std::function<void(const std::string& file)>;

    TJobMonitorForm(const std::string& user, TOpenReport open);
    ~TJobMonitorForm() override;

    // Reads the jobs again (EScriptError when the server cannot be reached).
    void Refresh();
    // Refreshes when the refresh period has passed while showing.
    void Tick();

    // The rows as shown, for the script step and tests.
    const vcl::Variant& Rows() const { return FRows; }
    std::string ChosenJob() const;
    void ChooseJob(const std::string& jobNo);
    std::string Status() const;

    vcl::TListView* Jobs() const { return FJobs; }
    vcl::TListView* Runs() const { return FRuns; }

private:
    void RefreshClick(vcl::TObject* sender);
    void CancelClick(vcl::TObject* sender);
    void OpenClick(vcl::TObject* sender);
    void CloseClick(vcl::TObject* sender);
    void JobsSelectItem(vcl::TObject* sender, vcl::TListItem* item, bool selected);
    void ShowRuns();
    vcl::TButton* AddButton(const char* name, const char* caption, int left, int top);

    std::string FUser;
    TOpenReport FOpenReport;
    vcl::Variant FRows;
    vcl::TDateTime FLastRefresh = 0;
    vcl::TListView* FJobs = nullptr;
    vcl::TListView* FRuns = nullptr;
    vcl::TLabel* FStatus = nullptr;
    vcl::TButton* FCancel = nullptr;
    vcl::TButton* FOpen = nullptr;
};

} // namespace kqxr::shell
