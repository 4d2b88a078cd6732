/*
 * Shows a user's jobs in an upper list and the chosen job's runs in a lower one, both filled from
 * a single answer of the application server. Refresh fetches that answer into FRows and rebuilds
 * the upper list; ShowRuns, the cancel message and the report button then work from FRows without
 * asking again. Rows are matched by job number, which is the caption of the list item, so a
 * selection survives a rebuild even when positions change. Tick drives the periodic refresh and
 * depends on being called regularly from outside.
 */
#include "standins/shell/app/JobMonitorForm.h"

#include "standins/shell/app/JobSteps.h"
#include "standins/shell/app/JobWindowParts.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/Strings.h"
#include "platform/rtl/DateTime.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/ListColumn.h"
#include "platform/stdctrls/ListColumns.h"
#include "platform/stdctrls/ListItem.h"
#include "platform/stdctrls/ListItems.h"
#include "platform/stdctrls/ListView.h"
#include "platform/ui/Button.h"

#include <exception>

namespace kqxr::shell {

namespace {

constexpr int kClientWidth = 860;
constexpr int kClientHeight = 440;
constexpr int kMargin = 8;
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 25;
// A TDateTime counts in days, so five seconds are 5 / 86400 of one, about 0.0000579.
constexpr double kRefreshDays = 5.0 / 86400; // every five seconds

struct TColumn {
    const char* Caption;
    int Width;
};
// The order is that of elements 0 to 7 of a job row, which Refresh copies by position; element 8
// holds the runs and has no column. The widths add up to 840 and fit the list's 844 (860 less two
// margins of 8).
constexpr TColumn kJobColumns[] = {{"作业编号", 70}, {"程序", 60},     {"提交时间", 120}, {"运行方式", 110},
                                   {"状态", 70},     {"上次运行", 120}, {"下次运行", 120}, {"报表", 170}};
// Seven columns show eight run elements, as the last column takes either the report or the error.
// These widths add up to 840 too.
constexpr TColumn kRunColumns[] = {{"次", 30},          {"预定时间", 120}, {"开始", 120},
                                   {"结束", 120},        {"状态", 60},      {"条件值（日期）", 250},
                                   {"报表或原因", 140}};

vcl::TListView* AddList(vcl::TForm& form, const char* name, int top, int height,
                        std::initializer_list<TColumn> columns) {
    // The form is both owner and parent: as owner it frees the list, so the pointers kept in the
    // form's fields are not deleted by hand.
    auto* list = new vcl::TListView(&form);
    list->SetName(name);
    list->SetParent(&form);
    list->SetBounds(kMargin, top, kClientWidth - 2 * kMargin, height);
    list->SetViewStyle(vcl::vsReport);
    list->SetRowSelect(true);
    list->SetReadOnly(true);
    list->SetHideSelection(false);
    list->SetGridLines(true);
    for (const TColumn& c : columns) {
        vcl::TListColumn* column = list->Columns()->Add();
        column->SetCaption(c.Caption);
        column->SetWidth(c.Width);
    }
    return list;
}

// A JSON date text as the list shows it: "YYYY-MM-DD hh:mm".
std::string Shown(const std::string& time) {
    // Text too short or without the "T" at position 10 is passed through unchanged, which covers
    // the empty time of a job that has none. "2024-05-01T08:30:00" becomes "2024-05-01 08:30".
    if (time.size() < 16 || time[10] != 'T') return time;
    return time.substr(0, 10) + " " + time.substr(11, 5);
}

// The dates among a run's condition values (eight digits), for the runs list.
std::string DatesOf(const std::string& valuesJson) {
    std::string dates;
    // Ten characters are the shortest possible match, eight digits and two quotes. From
    // ["A","20240501","20240531"] the result is "20240501 20240531"; the digits are not checked to
    // be a real date.
    for (std::size_t i = 0; i + 10 <= valuesJson.size(); ++i) {
        if (valuesJson[i] != '"') continue;
        std::size_t j = i + 1;
        while (j < valuesJson.size() && valuesJson[j] >= '0' && valuesJson[j] <= '9') ++j;
        if (j - i - 1 == 8 && j < valuesJson.size() && valuesJson[j] == '"') {
            dates += (dates.empty() ? "" : " ") + valuesJson.substr(i + 1, 8);
            // Continues after the closing quote, so that it is not taken for the opening quote of
            // another text.
            i = j;
        }
    }
    return dates;
}

} // namespace

const vcl::TClassInfo& TJobMonitorForm::StaticClassInfo() {
    static const vcl::TClassInfo info =
        vcl::TClassBuilder<TJobMonitorForm>("TJobMonitorForm").NotCreatable().Build();
    return info;
}

TJobMonitorForm::TJobMonitorForm(const std::string& user, TOpenReport open)
    : vcl::TForm(nullptr), FUser(user), FOpenReport(std::move(open)) {
    SetName("frmJobMonitor");
    SetCaption("作业监控 - " + user);
    SetBorderStyle(vcl::bsSingle);
    SetPosition(vcl::poScreenCenter);
    SetClientWidth(kClientWidth);
    SetClientHeight(kClientHeight);

    FJobs = AddList(*this, "lvJobs", kMargin, 200,
                    {kJobColumns[0], kJobColumns[1], kJobColumns[2], kJobColumns[3], kJobColumns[4],
                     kJobColumns[5], kJobColumns[6], kJobColumns[7]});
    FJobs->OnSelectItem = vcl::MakeEvent<&TJobMonitorForm::JobsSelectItem>(this);
    AddNamedLabel(*this, "lblRuns", "所选作业的各次运行", kMargin, 214, 300, 16);
    FRuns = AddList(*this, "lvRuns", 232, 160,
                    {kRunColumns[0], kRunColumns[1], kRunColumns[2], kRunColumns[3], kRunColumns[4],
                     kRunColumns[5], kRunColumns[6]});

    // The button row starts at 440 - 8 - 25 = 407, below the runs list, which ends at 392. The
    // four buttons are laid out leftwards from 852, the first at 468, and the status line ends 8
    // before it at 460.
    const int top = kClientHeight - kMargin - kButtonHeight;
    FStatus = AddNamedLabel(*this, "lblStatus", "", kMargin, top + 5,
                            kClientWidth - 4 * (kButtonWidth + kMargin) - 2 * kMargin, 16);
    const int right = kClientWidth - kMargin;
    AddButton("btnRefresh", "刷新", right - 4 * kButtonWidth - 3 * kMargin, top)->OnClick =
        vcl::MakeEvent<&TJobMonitorForm::RefreshClick>(this);
    FCancel = AddButton("btnCancelJob", "取消作业", right - 3 * kButtonWidth - 2 * kMargin, top);
    FCancel->OnClick = vcl::MakeEvent<&TJobMonitorForm::CancelClick>(this);
    FOpen = AddButton("btnOpenReport", "打开报表", right - 2 * kButtonWidth - kMargin, top);
    FOpen->OnClick = vcl::MakeEvent<&TJobMonitorForm::OpenClick>(this);
    AddButton("btnClose", "关闭", right - kButtonWidth, top)->OnClick =
        vcl::MakeEvent<&TJobMonitorForm::CloseClick>(this);
    // This must come last, since it fills both lists and switches the buttons created above. If
    // the server cannot be created, the exception leaves the constructor and there is no window.
    Refresh();
}

TJobMonitorForm::~TJobMonitorForm() = default;

vcl::TButton* TJobMonitorForm::AddButton(const char* name, const char* caption, int left, int top) {
    return AddNamedButton(*this, name, caption, left, top, kButtonWidth, kButtonHeight);
}

void TJobMonitorForm::Refresh() {
    // Read before the list is cleared, because clearing it loses the selection.
    const std::string chosen = ChosenJob();
    // Set before the server is called, so after a failure Tick waits a full period before trying
    // again instead of failing on each call.
    FLastRefresh = vcl::Now();
    vcl::Variant server = InProcessAppServer();
    FRows = server.Call("JobList", FUser);
    FJobs->Items()->BeginUpdate();
    FJobs->Items()->Clear();
    for (int i = vcl::VarArrayLowBound(FRows, 1); i <= vcl::VarArrayHighBound(FRows, 1); ++i) {
        const vcl::Variant& row = FRows[i];
        vcl::TListItem* item = FJobs->Items()->Add();
        item->SetCaption(vcl::VarToStr(row[0]));
        // Submitted, last run and next run are the elements that hold times; the others are shown
        // as they come.
        const int shownAsTime[] = {2, 5, 6};
        for (int c = 1; c < 8; ++c) {
            std::string text = vcl::VarToStr(row[c]);
            for (int t : shownAsTime)
                if (t == c) text = Shown(text);
            item->SubItems()->Add(text);
        }
    }
    FJobs->Items()->EndUpdate();
    // An empty number, as on the first fill, chooses the first job. If the job is no longer
    // listed, no row gets selected and the runs list ends up empty.
    ChooseJob(chosen);
    ShowRuns();
}

void TJobMonitorForm::Tick() {
    if (!Showing() || vcl::Now() - FLastRefresh < kRefreshDays) return;
    try {
        // A failure in the background goes to the status line and the old contents stay usable; a
        // direct call of Refresh lets the exception through to its caller.
        Refresh();
    } catch (const std::exception& e) {
        FStatus->SetCaption(std::string("刷新失败: ") + e.what());
    }
}

std::string TJobMonitorForm::ChosenJob() const {
    vcl::TListItem* item = FJobs->Selected();
    return item ? item->Caption() : std::string();
}

// A number that is not in the list leaves the selection as it is.
void TJobMonitorForm::ChooseJob(const std::string& jobNo) {
    for (int i = 0; i < FJobs->Items()->Count(); ++i)
        if (FJobs->Items()->Item(i)->Caption() == jobNo || (jobNo.empty() && i == 0)) {
            FJobs->SetSelected(FJobs->Items()->Item(i));
            break;
        }
    ShowRuns();
}

std::string TJobMonitorForm::Status() const { return FStatus->Caption(); }

void TJobMonitorForm::ShowRuns() {
    FRuns->Items()->BeginUpdate();
    FRuns->Items()->Clear();
    const std::string chosen = ChosenJob();
    std::string report;
    for (int i = vcl::VarArrayLowBound(FRows, 1); vcl::VarIsArray(FRows) && i <= vcl::VarArrayHighBound(FRows, 1); ++i) {
        // With no job chosen the number is "", which matches no numbered job, so both buttons are
        // disabled below.
        if (vcl::VarToStr(FRows[i][0]) != chosen) continue;
        report = vcl::VarToStr(FRows[i][7]);
        const vcl::Variant& runs = FRows[i][8];
        for (int r = vcl::VarArrayLowBound(runs, 1); r <= vcl::VarArrayHighBound(runs, 1); ++r) {
            const vcl::Variant& run = runs[r];
            vcl::TListItem* item = FRuns->Items()->Add();
            item->SetCaption(vcl::VarToStr(run[0]));
            for (int c : {1, 2, 3}) item->SubItems()->Add(Shown(vcl::VarToStr(run[c])));
            item->SubItems()->Add(vcl::VarToStr(run[4]));
            item->SubItems()->Add(DatesOf(vcl::VarToStr(run[5])));
            // A run with an error shows the reason in place of its report.
            const std::string error = vcl::VarToStr(run[7]);
            item->SubItems()->Add(error.empty() ? vcl::VarToStr(run[6]) : error);
        }
    }
    FRuns->Items()->EndUpdate();
    // Opening needs a report of the last run, whereas cancelling needs only a chosen job: the
    // server decides whether it may be cancelled.
    FOpen->SetEnabled(!report.empty());
    FCancel->SetEnabled(!chosen.empty());
}

void TJobMonitorForm::JobsSelectItem(vcl::TObject*, vcl::TListItem*, bool selected) {
    // A change of selection also reports the row being left, with selected false; only the newly
    // selected row rebuilds the runs.
    if (selected) ShowRuns();
}

void TJobMonitorForm::RefreshClick(vcl::TObject*) {
    Refresh();
    // Cleared after the refresh, so an exception leaves the previous status text standing.
    FStatus->SetCaption("");
}

void TJobMonitorForm::CancelClick(vcl::TObject*) {
    const std::string chosen = ChosenJob();
    if (chosen.empty()) return;
    // The state is taken before the cancel call and the refresh, because the message depends on
    // what the job was then: a queued job is cancelled outright, another one only has its later
    // runs stopped.
    std::string state;
    for (int i = vcl::VarArrayLowBound(FRows, 1); i <= vcl::VarArrayHighBound(FRows, 1); ++i)
        if (vcl::VarToStr(FRows[i][0]) == chosen) state = vcl::VarToStr(FRows[i][4]);
    vcl::Variant server = InProcessAppServer();
    const std::string answer = vcl::VarToStr(server.Call("CancelJob", FUser, chosen));
    Refresh();
    // An empty answer means success; any other text is the server's refusal and is shown word for
    // word.
    FStatus->SetCaption(!answer.empty()       ? answer
                        : state == "QUEUED" ? "作业 " + chosen + " 已取消"
                                            : "作业 " + chosen + " 以后不再运行");
}

void TJobMonitorForm::OpenClick(vcl::TObject*) {
    const std::string chosen = ChosenJob();
    // The callback may be an empty std::function, whose call would throw, so it is tested together
    // with the report name.
    for (int i = vcl::VarArrayLowBound(FRows, 1); i <= vcl::VarArrayHighBound(FRows, 1); ++i)
        if (vcl::VarToStr(FRows[i][0]) == chosen && FOpenReport && !vcl::VarToStr(FRows[i][7]).empty())
            FOpenReport(vcl::VarToStr(FRows[i][7]));
}

// Hiding keeps the form with its rows and selection; Tick does nothing until it is shown again.
void TJobMonitorForm::CloseClick(vcl::TObject*) { Hide(); }

} // namespace kqxr::shell
