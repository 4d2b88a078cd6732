// The date picker ("ShowInputDay" on a display): a month grid with the
// weekdays over it, buttons for the previous and next month and year, the
// chosen date as text, OK and Cancel. With a request for Republic-of-China
// years the month and the date are shown in them (民国113年 = 2024; the
// earliest day is then 1912/01/01); the answer is always the Gregorian
// "YYYYMMDD", which is what the lookup service hands the form.
//
//   btnPrevYear btnPrevMonth lblMonth btnNextMonth btnNextYear
//   grdDays      row 0 the weekdays (日 … 六), rows 1-6 the days; the
//                current cell is the chosen day (a click, the arrows)
//   edtDate      the chosen date, "YYYY/MM/DD" (ROC "YYY/MM/DD"); a date
//                typed there (also as "YYYYMMDD", ROC "YYYMMDD") is chosen
//   btnToday btnOK btnCancel
//
// Choose() shows it modally: OK answers the date, Cancel "".
#pragma once

#include "platform/ui/Form.h"

#include <string>

namespace vcl {
class TButton;
class TEdit;
class TLabel;
class TStringGrid;
}

namespace kqxr {
struct TDateRequest;
}

namespace kqxr::shell {

class TDatePickForm : public vcl::TForm {
    VCL_CLASS(TDatePickForm, vcl::TForm)

public:
    // Starts at the request's date when it is one, else at today.
    explicit TDatePickForm(const kqxr::TDateRequest& request);
    ~TDatePickForm() override;

    static std::string Choose(const kqxr::TDateRequest& request);

    // The chosen date, "YYYYMMDD".
    std::string Answer() const;
    // The chosen date as the window shows it.
    std::string DateText() const;
    // The month and year over the grid.
    std::string MonthText() const;
    // Chooses a date (clamped to the days the window can show).
    void SetDate(int year, int month, int day);
    // Moves by months, keeping the day (or the month's last one).
    void MoveMonths(int months);
    // Reads a date as edtDate takes it; false for no date.
    bool ParseDate(const std::string& text, int& year, int& month, int& day) const;

    vcl::TStringGrid* Days() const { return FDays; }
    vcl::TEdit* DateEdit() const { return FDateEdit; }

private:
    void ShowMonth();
    void DaysSelectCell(vcl::TObject* sender, int col, int row, bool& canSelect);
    void DateEditChange(vcl::TObject* sender);
    void PrevYearClick(vcl::TObject* sender);
    void PrevMonthClick(vcl::TObject* sender);
    void NextMonthClick(vcl::TObject* sender);
    void NextYearClick(vcl::TObject* sender);
    void TodayClick(vcl::TObject* sender);
    void DaysDblClick(vcl::TObject* sender);
    vcl::TButton* NewButton(const char* name, const char* caption, int left, int top, int width);

    bool FRoc = false;
    int FYear = 2000, FMonth = 1, FDay = 1;
    bool FShowing = false; // ShowMonth is filling the grid and the edit
    vcl::TButton* FPrevYear = nullptr;
    vcl::TButton* FPrevMonth = nullptr;
    vcl::TLabel* FMonthLabel = nullptr;
    vcl::TButton* FNextMonth = nullptr;
    vcl::TButton* FNextYear = nullptr;
    vcl::TStringGrid* FDays = nullptr;
    vcl::TLabel* FDateLabel = nullptr;
    vcl::TEdit* FDateEdit = nullptr;
    vcl::TButton* FToday = nullptr;
    vcl::TButton* FOK = nullptr;
    vcl::TButton* FCancel = nullptr;
};

} // namespace kqxr::shell
