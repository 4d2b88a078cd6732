/*
 * Shows one job notice in a small window with a button that opens its report. The constructor lays
 * out the text lines and both buttons; the clicks then work on FNotice, a copy, because the window
 * is not modal and may outlive the caller's notice. Opening goes through the function handed in,
 * so the form itself starts no program.
 */
#include "standins/shell/app/NoticePopupForm.h"

#include "standins/shell/app/JobWindowParts.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/stdctrls/Label.h"
#include "platform/ui/Button.h"

namespace kqxr::shell {

namespace {

constexpr int kClientWidth = 380;
constexpr int kClientHeight = 150;
constexpr int kMargin = 10;
constexpr int kLineHeight = 22;
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 25;

// Row 2 starts at 10 + 2 * 22 = 54 and is 18 high, which leaves 4 pixels before the next row.
vcl::TLabel* AddLine(vcl::TForm& form, const char* name, int row, const std::string& text) {
    return AddNamedLabel(form, name, text, kMargin, kMargin + row * kLineHeight, kClientWidth - 2 * kMargin,
                         kLineHeight - 4);
}

} // namespace

const vcl::TClassInfo& TNoticePopupForm::StaticClassInfo() {
    static const vcl::TClassInfo info =
        vcl::TClassBuilder<TNoticePopupForm>("TNoticePopupForm").NotCreatable().Build();
    return info;
}

TNoticePopupForm::TNoticePopupForm(const TNotice& notice, int more, TOpenReport open)
    : vcl::TForm(nullptr), FNotice(notice), FOpenReport(std::move(open)) {
    SetName("frmNoticePopup");
    SetCaption("任务消息");
    SetBorderStyle(vcl::bsToolWindow);
    SetPosition(vcl::poScreenCenter);
    SetClientWidth(kClientWidth);
    SetClientHeight(kClientHeight);
    AddLine(*this, "lblJob", 0, "作业: " + notice.JobNo + "  " + notice.Program + "  第 " +
                                    std::to_string(notice.RunNo) + " 次运行");
    // Nineteen characters hold "YYYY-MM-DDThh:mm:ss", so anything after the seconds is dropped,
    // and the T at index 10 becomes a space. Shorter or empty text passes through, as the size
    // test guards the index.
    std::string time = notice.Time.substr(0, 19);
    if (time.size() > 10 && time[10] == 'T') time[10] = ' ';
    AddLine(*this, "lblState", 1, "状态: " + notice.State + "  " + time);
    AddLine(*this, "lblReport", 2, "报表: " + (notice.ReportFile.empty() ? "（没有）" : notice.ReportFile));
    if (more > 0) AddLine(*this, "lblMore", 3, "另有 " + std::to_string(more) + " 则新消息");

    const int top = kClientHeight - kMargin - kButtonHeight;
    // Left is 380 - 2 * 100 = 180, so the button ends at 270, one margin before the close button
    // at 280.
    FOpen = AddNamedButton(*this, "btnOpenReport", "打开报表", kClientWidth - 2 * (kButtonWidth + kMargin), top,
                           kButtonWidth, kButtonHeight);
    FOpen->SetEnabled(!notice.ReportFile.empty());
    FOpen->OnClick = vcl::MakeEvent<&TNoticePopupForm::OpenClick>(this);
    FClose = AddNamedButton(*this, "btnClose", "关闭", kClientWidth - kButtonWidth - kMargin, top, kButtonWidth,
                            kButtonHeight);
    FClose->OnClick = vcl::MakeEvent<&TNoticePopupForm::CloseClick>(this);
}

TNoticePopupForm::~TNoticePopupForm() = default;

void TNoticePopupForm::OpenClick(vcl::TObject*) {
    // Calling an empty std::function would throw, so a form built without an opener ignores the
    // click.
    if (FOpenReport && !FNotice.ReportFile.empty()) FOpenReport(FNotice.ReportFile);
}

// Hides without freeing: TMessageCentre owns the window and deletes it when another pop-up
// replaces it.
void TNoticePopupForm::CloseClick(vcl::TObject*) { Hide(); }

} // namespace kqxr::shell
