// TfrmBaseOpt: the periodic toggle, the preparation of the periodic page and
// the preview of the first run on the system page.
#include "scheduling/BaseOpt.h"

#include "controls/ExtPage.h"
#include "controls/VkRadioButton.h"
#include "controls/VkSpin.h"
#include "framework/FormComponent.h"
#include "platform/classes/ClassInfo.h"
#include "platform/classes/StringList.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/GroupBox.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/SpeedButton.h"
#include "platform/stdctrls/SpinEdit.h"
#include "platform/stdctrls/TabSheet.h"
#include "services/AlertLog.h"
#include "services/Date8.h"

namespace kqxr {

using namespace vcl;

namespace {

constexpr int kHourlyCycle = 3;
// The form's height less its periodic page's.
constexpr int kFrameAndPanels = 110;

} // namespace

// Any failure leaves the page as far as it got; the toggle itself stays.
void TfrmBaseOpt::btnPeriodClick(TObject* Sender) {
    try {
        // The rule editor's single-date panel, once the page has one.
        if (auto* ruleEditor = dynamic_cast<TControl*>(FindComponent("pnEdit")))
            ruleEditor->SetVisible(false);
        // A form not on screen cannot take the focus; the rest still runs.
        if (Panel1->CanFocus()) SetActiveControl(Panel1);
        const bool down = btnPeriod->Down();
        TTabSheet* periodPage = pgOption->Pages(pgOption->PageCount() - 1);
        periodPage->SetTabVisible(down);
        if (down) {
            if (FPeriodFirstUse) {
                FRequiredBase = FRequiredSpec;
                for (TPanel* panel : {pnDay, pnWeek, pnMonth})
                    panel->SetBounds(110, 13, panel->Width(), panel->Height());
            }
            InitPeriodOptions();
            pgOption->SetActivePage(periodPage);
            grpGenTime->SetEnabled(false);
            rdoExceptTime->SetChecked(true);
            CheckDateControl(edDate, true);
            edDate->SetText(meStartDate->Text());
            ApplyOwnRequired(GenerationTimeFields());
        } else {
            pgOption->SetActivePage(pgOption->Pages(0));
            grpGenTime->SetEnabled(true);
            rdoQueue->SetChecked(true);
            rdoQueueClick(rdoQueue);
            ApplyOwnRequired(FTimeFields);
        }
    } catch (const std::exception&) {
        LogIgnoredFailure("BaseOpt", "the periodic toggle");
    }
}

void TfrmBaseOpt::InitPeriodOptions() {
    try {
        FRuleEditing = false;
        // The conditions the date rules can point to.
        Variant texts = VarArrayCreate({1, FConditionCount > 0 ? FConditionCount : 0});
        GetConditionTexts(texts, FConditionCount - FFixedConditionCount);
        if (FPeriodFirstUse) {
            for (TComboBox* list : {cboDayofWeek, cbo1Month_M2, cbo2Month_M2}) list->SetItemIndex(0);
            for (TVkSpinEdit* count : {meDay, meWeek, meMonth_M1, meMonth_D, meMonth_M2})
                count->SetText("1");
            // The rule list is built once; later switch-ons show the
            // selected rule again.
            if (FPeriodDateRules == nullptr) {
                FPeriodDateRules = new TStringList();
                BuildPeriodDateRules(texts);
                if (FPeriodDateRules->Count() > 0)
                    NeedComponent<TComboBox>(this, "cbocondition")->SetItemIndex(0);
            }
            gbDynamicFields->SetEnabled(FPeriodDateRules->Count() > 0);
        }
        if (FPeriodDateRules != nullptr && FPeriodDateRules->Count() > 0) cboconditionChange(this);
        // Every switch-on starts today.
        CheckDateControl(meStartDate, true);
        meStartDate->SetText(DateFieldText(Date()));
        FCycleFields = "meDay,meStartDate";
        if (!FPeriodFirstUse) {
            if (rdoEveryday->Checked()) {
                rdoEverydayClick(rdoEveryday);
            } else if (rdoEveryWeek->Checked()) {
                rdoEveryWeekClick(rdoEveryWeek);
            } else if (rdoEveryMonth->Checked()) {
                rdoEveryMonthClick(rdoEveryMonth);
                if (rdomonth_1->Checked())
                    rdomonth_1Click(rdomonth_1);
                else
                    rdomonth_2Click(rdomonth_2);
            } else if (rbEveryHour->Checked()) {
                // The hourly mode needs its own count, not the daily one.
                rbEveryHourClick(rbEveryHour);
            }
        }
        FPeriodFirstUse = false;
        RefreshRunPreview();
    } catch (const std::exception&) {
        LogIgnoredFailure("BaseOpt", "the periodic page's first use");
    }
}

void TfrmBaseOpt::tsPeriodOptionShow(TObject* Sender) {
    if (Height() < 424) SetHeight(424);
    if (Width() < 538) SetWidth(538);
    // Room for the preview of the next runs under the rules: the frame,
    // the bottom panel and the tabs take about 110 pixels of the height.
    if (auto* preview = dynamic_cast<TControl*>(FindComponent("gbNextRuns"))) {
        const int height = preview->Top() + preview->Height() + kFrameAndPanels;
        if (Height() < height) SetHeight(height);
    }
}

// The system page previews the first run of the schedule.
void TfrmBaseOpt::pgOptionChange(TObject* Sender) {
    TfrmBaseGene::pgOptionChange(Sender);
    if (btnPeriod == nullptr || !btnPeriod->Down()) return;
    BuildCycleInfo();
    const std::string first = NextScheduleDate(DisplayToDate8(meStartDate->Text()), FCycleInfo);
    CheckDateControl(edDate, true);
    if (CycleMode() != kHourlyCycle) {
        edDate->SetText(DateFieldText(Date8ToDateTime(first)));
        edHour->SetText(sePeriodHour->Text());
        edMin->SetText(sePeriodMin->Text());
    } else {
        const TDateTime now = Now();
        edDate->SetText(DateFieldText(now));
        edHour->SetText(FormatDateTime("hh", now));
        edMin->SetText(FormatDateTime("nn", now));
    }
}

int TfrmBaseOpt::CycleMode() const {
    if (!VarIsArray(FCycleInfo)) return -1;
    try {
        return FCycleInfo[0].AsInteger();
    } catch (const std::exception&) {
        return -1;
    }
}

} // namespace kqxr
