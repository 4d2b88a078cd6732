// TfrmBaseOpt: the checks and corrections of the periodic page's fields on
// leaving them, and the keys the hour count accepts.
#include "scheduling/BaseOpt.h"

#include "controls/VkRadioButton.h"
#include "controls/VkrEdit.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Text.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/MaskEdit.h"

namespace kqxr {

using namespace vcl;

namespace {

// The control the event came from, or null.
TControl* FieldOf(TObject* Sender) { return dynamic_cast<TControl*>(Sender); }

int FieldNumber(const TControl& field) { return StrToIntDef(Trim(field.Text()), 0); }

} // namespace

// Counts (days, weeks, months, repetitions): nothing or 0 means one.
void TfrmBaseOpt::meDayExit(TObject* Sender) {
    TControl* field = FieldOf(Sender);
    if (field != nullptr && FieldNumber(*field) == 0) field->SetText("1");
}

// The day of the month: 1 .. 31.
void TfrmBaseOpt::meMonth_DExit(TObject* Sender) {
    TControl* field = FieldOf(Sender);
    if (field == nullptr) return;
    const int day = FieldNumber(*field);
    if (day == 0)
        field->SetText("1");
    else if (day >= 32)
        field->SetText("31");
}

// The run time's hour and minute: nothing or no number means 0.
void TfrmBaseOpt::sePeriodHourExit(TObject* Sender) {
    TControl* field = FieldOf(Sender);
    if (field != nullptr && FieldNumber(*field) == 0) field->SetText("0");
}

void TfrmBaseOpt::edEveryHourExit(TObject* Sender) {
    TFormatSettings settings = FormatSettings();
    settings.SetDecimalSeparator('.');
    if (StrToFloatDef(Trim(edEveryHour->Text()), 0, settings) == 0) edEveryHour->SetText("1");
}

// Digits, Backspace and one decimal point after at least one character.
void TfrmBaseOpt::edEveryHourKeyPress(TObject* Sender, char16_t& Key) {
    if ((Key >= u'0' && Key <= u'9') || Key == u'\b') return;
    if (Key == u'.') {
        const std::string text = edEveryHour->Text();
        if (!text.empty() && text.find('.') == std::string::npos) return;
    }
    Key = 0;
}

// With an end date chosen it may not lie before the start date. An end date
// not given yet is left to the required-field check before the run.
void TfrmBaseOpt::meEndDateExit(TObject* Sender) {
    FCheckFailed = false;
    if (!rbCycleRang_3->Checked()) return;
    const std::string end = DisplayToDate8(meEndDate->Text());
    const std::string start = DisplayToDate8(meStartDate->Text());
    if (end.empty() || end >= start) return;
    ShowMsg("E;100082;" + rbCycleRang_3->Caption() + ";" + lblPeriod11->Caption());
    if (meEndDate->CanFocus()) meEndDate->SetFocus();
    // Set after the focus returns: entering a date field clears the flag.
    FCheckFailed = true;
}

} // namespace kqxr
