// TfrmBaseOpt: the periodic part of the job record: the first run, the
// schedule (element 3) and the date rules (element 4).
#include "scheduling/BaseOpt.h"

#include "controls/VkRadioButton.h"
#include "controls/VkSpin.h"
#include "platform/classes/StringList.h"
#include "platform/rtl/Format.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/SpeedButton.h"
#include "platform/stdctrls/SpinEdit.h"
#include "services/Date8.h"
#include "services/DelimitedText.h"

namespace kqxr {

using namespace vcl;

namespace {

// Has to stay equal to kHourly in the cycle descriptor, since CycleMode returns that element
// unchanged.
constexpr int kHourlyCycle = 3;
// Cycle ranges (the middle element of the range array).
constexpr int kNoEnd = 0;
constexpr int kRepetitions = 1;
constexpr int kEndDate = 2;

// MoveConditionDates splits the rules with the same character, so both definitions must change
// together.
const char* const kRuleSeparator = "\x03";

} // namespace

// GetEnvironment calls this before it reads edHour, edMin and edSec, so the periodic time must be
// copied into them here. A return of 0 means hourly, and the caller then keeps the current moment.
TDateTime TfrmBaseOpt::PeriodicRunDate() {
    BuildCycleInfo();
    FFirstRunDate = NextScheduleDate(DisplayToDate8(meStartDate->Text()), FCycleInfo);
    edHour->SetText(sePeriodHour->Text());
    edMin->SetText(sePeriodMin->Text());
    edSec->SetText("00");
    if (CycleMode() == kHourlyCycle) return 0;
    const TDateTime runDate = Date8ToDateTime(FFirstRunDate);
    // GetEnvironment catches this, falls back to queue mode and returns false.
    if (runDate == 0) throw EConvertError("the periodic job has no first run date");
    return runDate;
}

// Needs FCycleInfo already built. The middle element of the range tells how to read the third,
// which is absent when there is no end.
Variant TfrmBaseOpt::BuildScheduleArray() {
    const std::string start = DisplayToDate8(meStartDate->Text());
    Variant range;
    if (rbCycleRang_2->Checked())
        range = VarArrayOf({start, kRepetitions, meCycleRang_2->Text()});
    else if (rbCycleRang_3->Checked())
        range = VarArrayOf({start, kEndDate, DisplayToDate8(meEndDate->Text())});
    else
        range = VarArrayOf({start, kNoEnd});
    // Hour 8 and minute 5 give "08:05".
    const std::string runTime = Format("%.2d:%.2d", {TVarRec(sePeriodHour->Value()), TVarRec(sePeriodMin->Value())});
    return VarArrayOf({"Y", runTime, FCycleInfo, range});
}

// Element 0 holds the count and the rules follow from 1, so two rules give bounds 0 to 2. Without
// a rule list the result is a lone 0 and no date is moved.
Variant TfrmBaseOpt::BuildDateRuleArray(const Variant& Texts) const {
    const int count = FPeriodDateRules != nullptr ? FPeriodDateRules->Count() : 0;
    Variant rules = VarArrayCreate({0, count});
    rules[0] = count;
    for (int i = 0; i < count; ++i) {
        const std::string rule = FPeriodDateRules->Strings(i);
        const std::string field = GetDelimitedItem(rule, kRuleSeparator, 2);
        // Stays 0 when no condition text matches the rule's field.
        int condition = 0;
        if (VarIsArray(Texts))
            for (int m = VarArrayLowBound(Texts, 1); m <= VarArrayHighBound(Texts, 1); ++m)
                if (VarIsArray(Texts[m]) && VarToStr(Texts[m][1]) == field) {
                    condition = m;
                    break;
                }
        // The index becomes the last item, which MoveConditionDates reads as item 9 of a
        // single-date rule or 14 of a range rule.
        rules[i + 1] = rule + kRuleSeparator + std::to_string(condition);
    }
    return rules;
}

bool TfrmBaseOpt::CollectResult() {
    // The inherited assembly runs GetEnvironment, which builds the cycle
    // and the first run date.
    bool result = TfrmBaseGene::CollectResult();
    if (!result || !btnPeriod->Down()) return result;
    // Whatever fails here keeps the job from being sent.
    try {
        const Variant schedule = BuildScheduleArray();
        const Variant rules = BuildDateRuleArray(FResult[1]);
        const Variant values = MoveConditionDates(FResult[2], rules, FFirstRunDate);
        // FResult is replaced only after all three parts have been built.
        FResult = VarArrayOf({FResult[0], FResult[1], values, schedule, rules});
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace kqxr
