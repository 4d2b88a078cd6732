// TfrmBaseOpt: the preview of the next runs on the periodic page. The runs
// and their dates come from the routines the application server runs the
// job with, so what the list shows is what will run.
#include "scheduling/BaseOpt.h"

#include "framework/FormComponent.h"
#include "platform/classes/StringList.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/ListColumn.h"
#include "platform/stdctrls/ListColumns.h"
#include "platform/stdctrls/ListItem.h"
#include "platform/stdctrls/ListItems.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/SpinEdit.h"
#include "services/AlertLog.h"
#include "services/Date8.h"
#include "services/DateRule.h"
#include "services/DelimitedText.h"
#include "services/RunSchedule.h"

#include <algorithm>

namespace kqxr {

using namespace vcl;

namespace {

constexpr int kHourlyCycle = 3;
constexpr int kMostRuns = 20;
constexpr int kRunWidth = 110;
const char* const kRuleSeparator = "\x03";

// The rules that move something, each with the caption of its field.
struct TPreviewRule {
    std::string Caption;
    std::string Text;
    bool Single = true;
};

std::vector<TPreviewRule> MovingRules(TStringList* rules, TComboBox* conditions) {
    std::vector<TPreviewRule> moving;
    if (rules == nullptr) return moving;
    for (int i = 0; i < rules->Count(); ++i) {
        const std::string rule = rules->Strings(i);
        const bool single = GetDelimitedItem(rule, kRuleSeparator, 1) == "1";
        const bool on = GetDelimitedItem(rule, kRuleSeparator, 3) == "Y" ||
                        (!single && GetDelimitedItem(rule, kRuleSeparator, 8) == "Y");
        if (!on) continue;
        const std::string caption =
            conditions != nullptr && i < conditions->Items()->Count() ? conditions->Items()->Strings(i) : "";
        moving.push_back({Trim(caption), rule, single});
    }
    return moving;
}

// The rules as a job record carries them, each moving its own entry of a
// stand-in value list (1-based, a range [#4, from, to]).
void PreviewRecord(const std::vector<TPreviewRule>& rules, Variant& values, Variant& record) {
    const int count = static_cast<int>(rules.size());
    values = VarArrayCreate({0, count});
    record = VarArrayCreate({0, count});
    record[0] = count;
    for (int i = 0; i < count; ++i) {
        values[i + 1] = rules[i].Single ? Variant("") : VarArrayOf({Variant(), "", ""});
        record[i + 1] = rules[i].Text + kRuleSeparator + std::to_string(i + 1);
    }
}

} // namespace

void TfrmBaseOpt::PeriodPreviewChange(TObject* Sender) { RefreshRunPreview(); }

void TfrmBaseOpt::RefreshRunPreview() {
    auto* list = dynamic_cast<TListView*>(FindComponent("lvNextRuns"));
    auto* count = dynamic_cast<TSpinEdit*>(FindComponent("seNextRuns"));
    // The handlers run while the form file is still being read.
    if (list == nullptr || count == nullptr || gbDynamicFields == nullptr || btnPeriod == nullptr) return;
    const std::vector<TPreviewRule> rules =
        MovingRules(FPeriodDateRules, dynamic_cast<TComboBox*>(FindComponent("cbocondition")));

    // Columns: the run, then one per moving field.
    TListColumns* columns = list->Columns();
    list->Items()->BeginUpdate();
    list->Items()->Clear();
    while (columns->Count() > static_cast<int>(rules.size()) + 1) columns->Delete(columns->Count() - 1);
    while (columns->Count() < static_cast<int>(rules.size()) + 1) columns->Add();
    // The run's column takes the page's own "run at" caption.
    auto* runAt = dynamic_cast<TLabel*>(FindComponent("lblPeriod1"));
    columns->Items(0)->SetCaption(runAt != nullptr ? Trim(runAt->Caption()) : std::string());
    columns->Items(0)->SetWidth(kRunWidth);
    const int rest = rules.empty() ? 0 : std::max(80, (list->ClientWidth() - kRunWidth - 4) / int(rules.size()));
    for (std::size_t r = 0; r < rules.size(); ++r) {
        columns->Items(int(r) + 1)->SetCaption(rules[r].Caption);
        columns->Items(int(r) + 1)->SetWidth(rest);
    }
    try {
        BuildCycleInfo();
        // The first run as the job record gets it: the first date of the
        // cycle at the page's time, or the moment of submission in the
        // hourly mode.
        TDateTime first = 0;
        if (CycleMode() == kHourlyCycle) {
            first = Now();
        } else {
            first = Date8ToDateTime(NextScheduleDate(DisplayToDate8(meStartDate->Text()), FCycleInfo));
            if (first == 0) throw EConvertError("no first run");
            first += EncodeTime(sePeriodHour->Value(), sePeriodMin->Value(), 0, 0);
        }
        std::string why;
        const std::vector<TDateTime> runs =
            UpcomingRuns(BuildScheduleArray(), first, std::clamp(count->Value(), 1, kMostRuns), why);
        Variant values, record;
        PreviewRecord(rules, values, record);
        for (TDateTime run : runs) {
            TListItem* item = list->Items()->Add();
            item->SetCaption(FormatDateTime("yyyy/mm/dd hh:nn", run));
            const Variant moved = rules.empty() ? values : MoveConditionDates(values, record, RunDayOf(run));
            for (std::size_t r = 0; r < rules.size(); ++r) {
                const Variant& value = moved[int(r) + 1];
                auto shown = [this](const Variant& date8) {
                    const std::string text = VarToStr(date8);
                    return text.empty() ? text : DateFieldText(Date8ToDateTime(text));
                };
                item->SubItems()->Add(rules[r].Single ? shown(value)
                                                      : shown(value[1]) + "~" + shown(value[2]));
            }
        }
    } catch (const std::exception&) {
        // A cycle, a range or a rule that cannot be read yet (a start date
        // being typed): nothing to preview until it can.
        list->Items()->Clear();
    }
    list->Items()->EndUpdate();
}

} // namespace kqxr
