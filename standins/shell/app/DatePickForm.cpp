/*
 * Shows a modal calendar in which a date is picked by grid, buttons or typing, and returns it as
 * eight digits. FYear, FMonth and FDay hold the chosen date in western years; the grid, month
 * label and edit are views of it, and each input updates the fields first and then the other
 * views. FShowing is set while code changes a view, so that the handlers of that view do not treat
 * the change as user input. Choose creates the form, runs it and reads the answer from the fields.
 */
#include "standins/shell/app/DatePickForm.h"

#include "standins/shell/DateRequest.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/rtl/DateTime.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/StringGrid.h"
#include "platform/ui/Button.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace kqxr::shell {

namespace {

constexpr int kRocOffset = 1911;     // ROC year 1 is 1912
constexpr int kFirstYear = 1753;     // the earliest date the service takes
constexpr int kLastYear = 9999;
constexpr int kCellWidth = 32;
constexpr int kCellHeight = 22;
constexpr int kClientWidth = 248;
constexpr int kClientHeight = 284;
constexpr const char* kWeekdays[] = {"日", "一", "二", "三", "四", "五", "六"};

// Digits only, as a number; -1 for anything else (also for no digits).
int Number(const std::string& text) {
    // At most five digits are taken, so n cannot exceed 99999 and the multiplication below cannot
    // overflow.
    if (text.empty() || text.size() > 5) return -1;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

const vcl::TClassInfo& TDatePickForm::StaticClassInfo() {
    static const vcl::TClassInfo info =
        vcl::TClassBuilder<TDatePickForm>("TDatePickForm").NotCreatable().Build();
    return info;
}

vcl::TButton* TDatePickForm::NewButton(const char* name, const char* caption, int left, int top, int width) {
    // The form is the owner and frees the button, so the pointer must not be deleted elsewhere.
    auto* button = new vcl::TButton(this);
    button->SetName(name);
    button->SetParent(this);
    button->SetCaption(caption);
    button->SetBounds(left, top, width, 25);
    return button;
}

TDatePickForm::TDatePickForm(const kqxr::TDateRequest& request)
    : vcl::TForm(nullptr), FRoc(request.RocCalendar) {
    SetName("frmDatePick");
    SetCaption("日期快手");
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poScreenCenter);
    SetClientWidth(kClientWidth);
    SetClientHeight(kClientHeight);

    FPrevYear = NewButton("btnPrevYear", "<<", 8, 8, 28);
    FPrevYear->OnClick = vcl::MakeEvent<&TDatePickForm::PrevYearClick>(this);
    FPrevMonth = NewButton("btnPrevMonth", "<", 38, 8, 24);
    FPrevMonth->OnClick = vcl::MakeEvent<&TDatePickForm::PrevMonthClick>(this);
    FMonthLabel = new vcl::TLabel(this);
    FMonthLabel->SetName("lblMonth");
    FMonthLabel->SetParent(this);
    FMonthLabel->SetAutoSize(false);
    FMonthLabel->SetAlignment(vcl::taCenter);
    FMonthLabel->SetBounds(64, 13, 120, 16);
    FNextMonth = NewButton("btnNextMonth", ">", 186, 8, 24);
    FNextMonth->OnClick = vcl::MakeEvent<&TDatePickForm::NextMonthClick>(this);
    FNextYear = NewButton("btnNextYear", ">>", 212, 8, 28);
    FNextYear->OnClick = vcl::MakeEvent<&TDatePickForm::NextYearClick>(this);

    FDays = new vcl::TStringGrid(this);
    FDays->SetName("grdDays");
    FDays->SetParent(this);
    FDays->SetColCount(7);
    // One heading row and six weeks. A 31-day month starting in the last column ends at index 6 +
    // 30 = 36, which is row 1 + 36 / 7 = 6, the last one.
    FDays->SetRowCount(7);
    FDays->SetFixedCols(0);
    FDays->SetFixedRows(1);
    FDays->SetLeftCol(0); // the scroll position stayed where the first fixed column ended
    FDays->SetTopRow(1);
    FDays->SetDefaultColWidth(kCellWidth);
    FDays->SetDefaultRowHeight(kCellHeight);
    FDays->SetScrollBars(vcl::ssNone);
    vcl::TGridOptions options = FDays->Options();
    options.Include(vcl::goDrawFocusSelected); // the chosen day stands out while the grid has the focus
    FDays->SetOptions(options);
    // Each cell takes one pixel more than its size for the grid line: 7 * 33 + 4 = 235 wide and 7
    // * 23 + 4 = 165 high. The grid therefore ends at 205, just above the edit at 210; larger
    // cells would need the controls below moved.
    FDays->SetBounds(8, 40, 7 * (kCellWidth + 1) + 4, 7 * (kCellHeight + 1) + 4);
    for (int c = 0; c < 7; ++c) FDays->SetCells(c, 0, kWeekdays[c]);
    FDays->OnSelectCell = vcl::MakeEvent<&TDatePickForm::DaysSelectCell>(this);
    FDays->OnDblClick = vcl::MakeEvent<&TDatePickForm::DaysDblClick>(this);

    FDateLabel = new vcl::TLabel(this);
    FDateLabel->SetName("lblDate");
    FDateLabel->SetParent(this);
    FDateLabel->SetCaption("日期(&D)：");
    FDateLabel->SetBounds(8, 214, 60, 16);
    FDateEdit = new vcl::TEdit(this);
    FDateEdit->SetName("edtDate");
    FDateEdit->SetParent(this);
    FDateEdit->SetBounds(72, 210, 100, 21);
    FDateLabel->SetFocusControl(FDateEdit);
    FToday = NewButton("btnToday", "今天(&T)", 178, 208, 62);
    FToday->OnClick = vcl::MakeEvent<&TDatePickForm::TodayClick>(this);

    // Enter presses the default button and Esc the cancel button. Their modal results close the
    // form, and Choose accepts only mrOk.
    FOK = NewButton("btnOK", "确定", 86, 248, 75);
    FOK->SetDefault(true);
    FOK->SetModalResult(vcl::mrOk);
    FCancel = NewButton("btnCancel", "取消", 165, 248, 75);
    FCancel->SetCancel(true);
    FCancel->SetModalResult(vcl::mrCancel);

    int year = 0, month = 0, day = 0;
    // The format is checked first because stoi throws on text without digits. "20240315" splits
    // into 2024, 3 and 15; any other start date falls back to today.
    if (kqxr::IsDate8(request.StartDate)) {
        year = std::stoi(request.StartDate.substr(0, 4));
        month = std::stoi(request.StartDate.substr(4, 2));
        day = std::stoi(request.StartDate.substr(6, 2));
    } else {
        vcl::Word y, m, d;
        vcl::DecodeDate(vcl::Date(), y, m, d);
        year = y, month = m, day = d;
    }
    SetDate(year, month, day);
    // Attached after SetDate, so filling the edit for the first time does not run the handler.
    FDateEdit->OnChange = vcl::MakeEvent<&TDatePickForm::DateEditChange>(this);
    SetActiveControl(FDays);
}

TDatePickForm::~TDatePickForm() = default;

// Gives "" when the dialog is left in any way other than with mrOk. The answer comes from the
// fields and not from the edit, so a half-typed text leaves the last accepted date in force.
std::string TDatePickForm::Choose(const kqxr::TDateRequest& request) {
    std::unique_ptr<TDatePickForm> form(new TDatePickForm(request));
    if (form->ShowModal() != vcl::mrOk) return "";
    return form->Answer();
}

// The year is western even when the form displays ROC years: 113/03/15 on screen is answered as
// "20240315".
std::string TDatePickForm::Answer() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", FYear, FMonth, FDay);
    return text;
}

std::string TDatePickForm::DateText() const {
    char text[24];
    std::snprintf(text, sizeof text, FRoc ? "%d/%02d/%02d" : "%04d/%02d/%02d",
                  FRoc ? FYear - kRocOffset : FYear, FMonth, FDay);
    return text;
}

std::string TDatePickForm::MonthText() const {
    char text[32];
    if (FRoc) std::snprintf(text, sizeof text, "民国%d年%02d月", FYear - kRocOffset, FMonth);
    else std::snprintf(text, sizeof text, "%04d年%02d月", FYear, FMonth);
    return text;
}

// Brings any input into range instead of refusing it. A year too low becomes 1 January of the
// first year, and one too high 31 December of the last. The month is clamped before the day
// because MonthDays needs a valid month; 2023, 2, 31 becomes 28 February. The fields must be set
// before ShowMonth and DateText, which read them.
void TDatePickForm::SetDate(int year, int month, int day) {
    const int firstYear = FRoc ? kRocOffset + 1 : kFirstYear;
    if (year < firstYear) year = firstYear, month = 1, day = 1;
    if (year > kLastYear) year = kLastYear, month = 12, day = 31;
    month = std::clamp(month, 1, 12);
    day = std::clamp(day, 1, vcl::MonthDays(year, month));
    FYear = year, FMonth = month, FDay = day;
    ShowMonth();
    FDateEdit->SetText(DateText()); // runs DateEditChange, which finds the same date
}

void TDatePickForm::MoveMonths(int months) {
    // Counts months from year 0 so that a step can cross a year end. From January 2024 back one:
    // 2024 * 12 + 0 - 1 = 24287, which gives year 2023 and remainder 11, so December.
    const int index = FYear * 12 + (FMonth - 1) + months;
    const int year = index / 12, month = index % 12 + 1;
    if (year < kFirstYear || year > kLastYear) return; // no further than the calendar goes
    // The day is cut to the length of the new month: 31 January 2024 plus one month is 29
    // February. A further step keeps the 29, as the earlier day is not remembered.
    SetDate(year, month, std::min(FDay, vcl::MonthDays(year, month)));
}

// The output arguments may already be written when this returns false, so callers must use them
// only after true.
bool TDatePickForm::ParseDate(const std::string& input, int& year, int& month, int& day) const {
    const std::string text = Trimmed(input);
    std::vector<int> parts;
    if (text.find_first_of("/-.") != std::string::npos) {
        std::size_t start = 0;
        for (;;) {
            const std::size_t sep = text.find_first_of("/-.", start);
            // At the last part sep is npos, and the oversized count makes substr take the rest.
            // "2024/3/5" gives 2024, 3, 5. An empty or non-numeric part becomes -1 and is refused
            // further down.
            parts.push_back(Number(text.substr(start, sep - start)));
            if (sep == std::string::npos) break;
            start = sep + 1;
        }
        if (parts.size() != 3) return false;
    } else {
        // Digits only: the last four are month and day, the rest the year.
        if (text.size() < 5 || text.size() > 8 || Number(text.substr(0, text.size() - 4)) < 0) return false;
        // "1130315" splits into 113, 3 and 15, and "20240315" into 2024, 3 and 15. The length test
        // before this leaves one to four digits for the year.
        parts = {Number(text.substr(0, text.size() - 4)), Number(text.substr(text.size() - 4, 2)),
                 Number(text.substr(text.size() - 2))};
    }
    for (int p : parts)
        if (p < 0) return false;
    year = FRoc ? parts[0] + kRocOffset : parts[0];
    month = parts[1];
    day = parts[2];
    // Out-of-range years are refused here, not clamped as in SetDate, so an unfinished year does
    // not make the calendar jump while the user types.
    if (year < (FRoc ? kRocOffset + 1 : kFirstYear) || year > kLastYear) return false;
    vcl::TDateTime unused;
    // Refuses days the calendar does not have, such as 30 February.
    return vcl::TryEncodeDate(year, month, day, unused);
}

void TDatePickForm::ShowMonth() {
    // FocusCell below can run DaysSelectCell, which must not take this for a user's choice.
    FShowing = true;
    FMonthLabel->SetCaption(MonthText());
    // All six weeks are emptied first, because the new month may not fill every cell the old one
    // used.
    for (int r = 1; r < 7; ++r)
        for (int c = 0; c < 7; ++c) FDays->SetCells(c, r, "");
    // DayOfWeek counts from 1 for Sunday, so subtracting 1 gives the column of the first day.
    // March 2024 starts on a Friday: first is 5, the 15th has index 19, and that is column 5, row
    // 3.
    const int first = vcl::DayOfWeek(vcl::EncodeDate(FYear, FMonth, 1)) - 1;
    for (int d = 1; d <= vcl::MonthDays(FYear, FMonth); ++d) {
        const int index = first + d - 1;
        FDays->SetCells(index % 7, 1 + index / 7, std::to_string(d));
    }
    const int index = first + FDay - 1;
    FDays->FocusCell(index % 7, 1 + index / 7);
    FShowing = false;
}

void TDatePickForm::DaysSelectCell(vcl::TObject*, int col, int row, bool& canSelect) {
    if (FShowing) return;
    const std::string& text = FDays->Cells(col, row);
    if (text.empty()) {
        canSelect = false; // a cell outside the month
        return;
    }
    FDay = std::stoi(text);
    // Keeps DateEditChange from parsing the text that is being written here.
    FShowing = true;
    FDateEdit->SetText(DateText());
    FShowing = false;
}

void TDatePickForm::DateEditChange(vcl::TObject*) {
    if (FShowing) return;
    int year = 0, month = 0, day = 0;
    if (!ParseDate(FDateEdit->Text(), year, month, day)) return; // still being typed
    // Stops when the text names the date already shown, as it does after SetDate has filled the
    // edit.
    if (year == FYear && month == FMonth && day == FDay) return;
    // The fields are set directly because SetDate would reformat the text under the user's cursor.
    FYear = year, FMonth = month, FDay = day;
    ShowMonth(); // the edit keeps the text as typed
}

// A year is moved as twelve months, so 29 February 2024 goes back to 28 February 2023 by the same
// day limit.
void TDatePickForm::PrevYearClick(vcl::TObject*) { MoveMonths(-12); }
void TDatePickForm::PrevMonthClick(vcl::TObject*) { MoveMonths(-1); }
void TDatePickForm::NextMonthClick(vcl::TObject*) { MoveMonths(1); }
void TDatePickForm::NextYearClick(vcl::TObject*) { MoveMonths(12); }

void TDatePickForm::TodayClick(vcl::TObject*) {
    vcl::Word y, m, d;
    vcl::DecodeDate(vcl::Date(), y, m, d);
    // Goes through SetDate so that the grid, the label and the edit all follow, even from another
    // month.
    SetDate(y, m, d);
}

// Setting the modal result ends ShowModal just as the OK button does.
void TDatePickForm::DaysDblClick(vcl::TObject*) { SetModalResult(vcl::mrOk); }

} // namespace kqxr::shell
