// TfrmBaseOpt: the cycle mode and cycle range of the periodic page, the
// cycle descriptor and the required controls they bring.
#include "scheduling/BaseOpt.h"

#include "controls/VkRadioButton.h"
#include "controls/VkSpin.h"
#include "controls/VkrEdit.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Text.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/GroupBox.h"
#include "platform/stdctrls/Panel.h"
#include "services/AlertLog.h"
#include "services/ReleaseLine.h"

namespace kqxr {

using namespace vcl;

namespace {

enum TCycleMode { kDaily = 0, kWeekly = 1, kMonthly = 2, kHourly = 3 };
// The two forms of the monthly mode.
constexpr int kMonthDay = 0;
constexpr int kMonthWeekday = 1;

// The hour count reads with a point, whatever the locale's separator.
double HourCount(const std::string& text) {
    TFormatSettings settings = FormatSettings();
    settings.SetDecimalSeparator('.');
    return StrToFloat(Trim(text), settings);
}

} // namespace

std::string TfrmBaseOpt::PeriodicFields() const {
    std::string fields = FRequiredBase;
    const std::string time = GenerationTimeFields();
    if (!fields.empty() && !time.empty()) fields += ",";
    return fields + time;
}

void TfrmBaseOpt::ApplyPeriodicRequired() {
    ApplyOwnRequired(PeriodicFields());
    RefreshRunPreview();
}

void TfrmBaseOpt::ShowCyclePanel(TPanel* Panel) {
    for (TPanel* panel : {pnDay, pnWeek, pnMonth}) {
        // The handlers may run before the form file has bound every panel.
        if (panel == nullptr) continue;
        if (panel == Panel) panel->SetBounds(110, 13, panel->Width(), panel->Height());
        panel->SetVisible(panel == Panel);
    }
    // Only the hourly mode shows its count.
    if (pnEveryHour != nullptr) pnEveryHour->SetVisible(false);
}

// The handlers can run while the form file is still being read (a radio
// button checked there); the controls are bound after it.
void TfrmBaseOpt::rdoEverydayClick(TObject* Sender) {
    if (gbDynamicFields == nullptr) return;
    ShowCyclePanel(pnDay);
    FCycleFields = "meDay,meStartDate";
    ApplyPeriodicRequired();
}

void TfrmBaseOpt::rdoEveryWeekClick(TObject* Sender) {
    if (gbDynamicFields == nullptr) return;
    ShowCyclePanel(pnWeek);
    FCycleFields = "meWeek,meStartDate";
    ApplyPeriodicRequired();
}

void TfrmBaseOpt::rdoEveryMonthClick(TObject* Sender) {
    if (gbDynamicFields == nullptr) return;
    ShowCyclePanel(pnMonth);
    FCycleFields = "meMonth_M1,meMonth_D,meStartDate";
    ApplyPeriodicRequired();
}

void TfrmBaseOpt::rbEveryHourClick(TObject* Sender) {
    if (gbDynamicFields == nullptr) return;
    ShowCyclePanel(nullptr);
    pnEveryHour->SetBounds(103, 70, pnEveryHour->Width(), pnEveryHour->Height());
    pnEveryHour->SetVisible(true);
    FCycleFields = "edEveryHour,meStartDate";
    ApplyPeriodicRequired();
}

// The earlier release line's schedule has no hourly cycle.
void TfrmBaseOpt::PrepareCycleModes() {
    if (ReleaseLine().HourlyCycle) return;
    rbEveryHour->SetVisible(false);
    rbEveryHour->SetEnabled(false);
}

void TfrmBaseOpt::rdomonth_1Click(TObject* Sender) {
    if (gbDynamicFields == nullptr) return;
    FCycleFields = "meMonth_M1,meMonth_D,meStartDate";
    ApplyPeriodicRequired();
}

void TfrmBaseOpt::rdomonth_2Click(TObject* Sender) {
    if (gbDynamicFields == nullptr) return;
    FCycleFields = "meMonth_M2,meStartDate";
    ApplyPeriodicRequired();
}

void TfrmBaseOpt::rbCycleRang_1Click(TObject* Sender) {
    if (gbDynamicFields == nullptr) return;
    FRangeFields.clear();
    ApplyPeriodicRequired();
}

void TfrmBaseOpt::rbCycleRang_2Click(TObject* Sender) {
    if (gbDynamicFields == nullptr) return;
    FRangeFields = "meCycleRang_2";
    ApplyPeriodicRequired();
}

void TfrmBaseOpt::rbCycleRang_3Click(TObject* Sender) {
    if (gbDynamicFields == nullptr) return;
    FRangeFields = "meEndDate";
    ApplyPeriodicRequired();
}

// Typing a count or an end date chooses its range.
void TfrmBaseOpt::meCycleRang_2Change(TObject* Sender) {
    if (gbDynamicFields == nullptr) return;
    rbCycleRang_2->SetChecked(true);
    RefreshRunPreview();
}

void TfrmBaseOpt::meEndDateChange(TObject* Sender) {
    if (gbDynamicFields == nullptr) return;
    rbCycleRang_3->SetChecked(true);
    RefreshRunPreview();
}

// A count that cannot be read leaves the parameters of the hourly mode
// unassigned (the mode itself is set first).
void TfrmBaseOpt::BuildCycleInfo() {
    try {
        FCycleInfo = VarArrayCreate({0, 1});
        if (rdoEveryday->Checked()) {
            FCycleInfo[0] = static_cast<int>(kDaily);
            FCycleInfo[1] = meDay->Text();
        } else if (rdoEveryWeek->Checked()) {
            FCycleInfo[0] = static_cast<int>(kWeekly);
            FCycleInfo[1] = VarArrayOf({meWeek->Text(), cboDayofWeek->ItemIndex()});
        } else if (rdoEveryMonth->Checked()) {
            FCycleInfo[0] = static_cast<int>(kMonthly);
            if (rdomonth_1->Checked())
                FCycleInfo[1] = VarArrayOf({kMonthDay, meMonth_M1->Text(), meMonth_D->Text()});
            else
                FCycleInfo[1] = VarArrayOf({kMonthWeekday, meMonth_M2->Text(),
                                            cbo1Month_M2->ItemIndex(), cbo2Month_M2->ItemIndex()});
        } else if (rbEveryHour->Checked()) {
            FCycleInfo[0] = static_cast<int>(kHourly);
            FCycleInfo[1] = HourCount(edEveryHour->Text());
        }
    } catch (const std::exception&) {
        // The cycle keeps what was filled in before the failure; the job's
        // own checks refuse an incomplete cycle.
        LogIgnoredFailure("BaseOpt", "BuildCycleInfo");
    }
}

} // namespace kqxr
