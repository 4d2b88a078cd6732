// The preview of the next runs on the periodic page against the application
// server's own reading of the job record the form sends: its first run and
// every next run (ReadJobTiming, NextPeriodicRun) and the dates each run's
// rules give (MoveConditionDates from the run day).
#include "tests/scheduling/BaseOptTestSupport.h"

#include "controls/VkRadioButton.h"
#include "controls/VkSpin.h"
#include "controls/VkrEdit.h"
#include "platform/classes/StringList.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/ListItem.h"
#include "platform/stdctrls/ListItems.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/SpeedButton.h"
#include "platform/stdctrls/SpinEdit.h"
#include "services/DateRule.h"
#include "services/DelimitedText.h"
#include "services/RunSchedule.h"
#include "standins/appserver/JobRunnerSchedule.h"

#include <functional>

using namespace opt_test;

namespace {

// Items joined with #3.
std::string Rule(std::initializer_list<const char*> items) {
    // The separator goes in only once text holds something, so the first item must not be empty:
    // an empty one would leave no mark and shift the items after it. The rules here begin with "1"
    // or "0".
    std::string text;
    for (const char* item : items) text += (text.empty() ? "" : "\x03") + std::string(item);
    return text;
}

// "20240131" as the form's date style 1 shows it.
std::string Shown(const Variant& date8) {
    const std::string d = vcl::VarToStr(date8);
    // Only eight-character values are reshaped; an empty or differently sized one comes back as it
    // is.
    return d.size() == 8 ? d.substr(0, 4) + "/" + d.substr(4, 2) + "/" + d.substr(6, 2) : d;
}

using TRows = std::vector<std::vector<std::string>>;

// Gives each list row as its caption followed by its subitems, the same shape ServerRows builds,
// so the two compare with ==. A form without the list gives no rows, just like an empty preview.
TRows PreviewRows(kqxr::TfrmBaseOpt& form) {
    auto* list = dynamic_cast<vcl::TListView*>(form.FindComponent("lvNextRuns"));
    TRows rows;
    if (list == nullptr) return rows;
    for (int i = 0; i < list->Items()->Count(); ++i) {
        vcl::TListItem* item = list->Items()->Item(i);
        std::vector<std::string> row{item->Caption()};
        for (int c = 0; c < item->SubItems()->Count(); ++c) row.push_back(item->SubItems()->Strings(c));
        rows.push_back(row);
    }
    return rows;
}

// Each test sets the form up with StartPeriodic, changes the cycle or the rules, and holds
// PreviewRows against ServerRows, which works from the collected job record and not from the list
// on the form.
class BaseOptPeriodPreview : public OptFixture {
protected:
    // Two conditions of the form's own: ed1 a date, ed2 a date range; the
    // periodic option on from Wednesday 2024-01-03 at 08:05.
    TOptForm* StartPeriodic() {
        TOptForm* form = Make();
        form->BaseCollect = true;
        form->OwnConditions = 2;
        // The range value has three elements, with begin at index 1 and end at index 2; ServerRows
        // reads them from there.
        form->OwnValues = {Variant("20240101"), vcl::VarArrayOf({Variant(), "", ""})};
        EXPECT_TRUE(form->InitForm(framework_test::StandardParams()));
        form->btnPeriod->Click();
        auto* conditions = dynamic_cast<vcl::TComboBox*>(form->FindComponent("cbocondition"));
        conditions->Items()->Add("Caption1");
        conditions->Items()->Add("Caption2");
        form->meStartDate->SetText("2024/01/03");
        form->sePeriodHour->SetText("8");
        form->sePeriodMin->SetText("5");
        return form;
    }
    void SetRules(TOptForm* form, const std::string& single, const std::string& range) {
        // Clearing first leaves exactly two rules, the single date before the range, which is also
        // the order of the columns. They go straight into the list, so the refresh is asked for
        // afterwards.
        form->FPeriodDateRules->Clear();
        form->FPeriodDateRules->Add(single);
        form->FPeriodDateRules->Add(range);
        form->RefreshRunPreview();
    }
    // What the server runs from the record the form sends: rows as the
    // preview shows them (a rule that is off has no column).
    TRows ServerRows(TOptForm* form, int count) {
        EXPECT_TRUE(form->CollectResult());
        const Variant job = form->FResult;
        kqxr::TJobTiming timing;
        std::string why;
        EXPECT_TRUE(kqxr::ReadJobTiming(job, timing, why)) << why;
        std::vector<vcl::TDateTime> runs{timing.RunAt};
        vcl::TDateTime next = 0;
        // Each step starts from the last run found and passes the number of runs so far. The loop
        // ends when the job has no further run or when count is reached, which also bounds a job
        // without an end.
        while (int(runs.size()) < count && kqxr::NextPeriodicRun(job, runs.back(), vcl::Int64(runs.size()),
                                                                runs.back(), next, why))
            runs.push_back(next);
        // A normal end of the job leaves no reason; a text here means the server stopped on an
        // error and the rows would be cut short.
        EXPECT_EQ(why, "");
        TRows rows;
        for (vcl::TDateTime run : runs) {
            // Every run moves the values of the record itself, not those moved for the run before,
            // so the shifts don't add up from row to row.
            const Variant values = kqxr::MoveConditionDates(job[2], job[4], kqxr::RunDayOf(run));
            std::vector<std::string> row{vcl::FormatDateTime("yyyy/mm/dd hh:nn", run)};
            // Element 0 of the rule array is the number of rules; the rules follow from 1.
            for (int i = 1; i <= job[4][0].AsInteger(); ++i) {
                const std::string rule = vcl::VarToStr(job[4][i]);
                auto item = [&rule](int i) { return kqxr::GetDelimitedItem(rule, "\x03", i); };
                const bool single = item(1) == "1";
                const int field = single ? 1 : 2;
                // Item 3 switches a single date or the begin of a range, item 8 the end of a
                // range. A range keeps its column while either side is on; kSingleOff has "N" in
                // item 3 and adds none.
                if (item(3) != "Y" && (single || item(8) != "Y")) continue;
                row.push_back(single ? Shown(values[field])
                                     : Shown(values[field][1]) + "~" + Shown(values[field][2]));
            }
            rows.push_back(row);
        }
        return rows;
    }
};

// Items 4 to 7 are the count, the unit (0 week, 1 month), the mode (1 first day, 2 last day) and
// the days to add. A run on 2024-01-03 gives 2023/12/31.
const std::string kLastOfLastMonth = Rule({"1", "ed1", "Y", "-1", "1", "2", "0", "D"});
const std::string kYesterday = Rule({"1", "ed1", "Y", "0", "0", "0", "-1", "D"});
const std::string kSingleOff = Rule({"1", "ed1", "N", "0", "0", "0", "0", "D"});
// Items 4 to 7 move the begin and items 9 to 12 the end. A run on Wednesday 2024-01-03 gives the
// Sunday and Saturday of the week before, 2023/12/24~2023/12/30.
const std::string kLastWeek = Rule({"0", "ed2", "Y", "-1", "0", "1", "0", "Y", "-1", "0", "2", "0", "D"});
// The end has all zeros and so stays on the run day: 2024-01-03 gives 2024/01/01~2024/01/03.
const std::string kMonthToDate = Rule({"0", "ed2", "Y", "0", "1", "1", "0", "Y", "0", "0", "0", "0", "D"});

TEST_F(BaseOptPeriodPreview, EveryCycleModeAndRuleShowsWhatTheServerRuns) {
    struct TCase {
        const char* Name;
        std::function<void(TOptForm*)> Cycle;
        std::string Single, Range;
        int Count;
    };
    const TCase cases[] = {
        {"every 3 days",
         [](TOptForm* f) {
             f->rdoEveryday->Click();
             f->meDay->SetText("3");
         },
         kLastOfLastMonth, kLastWeek, 5},
        {"every 2 weeks on Friday",
         [](TOptForm* f) {
             f->rdoEveryWeek->Click();
             f->meWeek->SetText("2");
             f->cboDayofWeek->SetItemIndex(5);
         },
         kYesterday, kMonthToDate, 5},
        {"monthly on the 31st, through a leap February",
         [](TOptForm* f) {
             f->rdoEveryMonth->Click();
             f->rdomonth_1->Click();
             f->meMonth_M1->SetText("1");
             f->meMonth_D->SetText("31");
         },
         kLastOfLastMonth, kMonthToDate, 8},
        {"every 2 months on the last Friday",
         [](TOptForm* f) {
             f->rdoEveryMonth->Click();
             f->rdomonth_2->Click();
             f->meMonth_M2->SetText("2");
             f->cbo1Month_M2->SetItemIndex(4);
             f->cbo2Month_M2->SetItemIndex(5);
         },
         kSingleOff, kLastWeek, 5},
        {"every 10 hours, across days",
         [](TOptForm* f) {
             // Twenty runs ten hours apart span 190 hours, nearly eight days, so the run day
             // passes a Sunday and the kLastWeek column has to change on the way.
             f->rbEveryHour->Click();
             f->edEveryHour->SetText("10");
         },
         kYesterday, kLastWeek, 20},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TOptForm* form = StartPeriodic();
        c.Cycle(form);
        auto* count = dynamic_cast<vcl::TSpinEdit*>(form->FindComponent("seNextRuns"));
        ASSERT_NE(count, nullptr);
        // The count and the cycle are set before SetRules, so its refresh sees the complete setup.
        count->SetValue(c.Count);
        SetRules(form, c.Single, c.Range);
        const TRows preview = PreviewRows(*form);
        // Checked before the comparison, so that two equally short or empty lists can't pass.
        ASSERT_EQ(int(preview.size()), c.Count);
        EXPECT_EQ(preview, ServerRows(form, c.Count));
        // Every case starts from a new form; clearing the pointer keeps the deleted one from being
        // used again.
        delete Form;
        Form = nullptr;
    }
}

TEST_F(BaseOptPeriodPreview, TheRangeEndsThePreviewAsItEndsTheJob) {
    TOptForm* form = StartPeriodic();
    form->rdoEveryday->Click();
    form->meDay->SetText("7");
    SetRules(form, kYesterday, kLastWeek);
    form->meCycleRang_2->SetText("3"); // chooses "after 3 runs"
    EXPECT_EQ(PreviewRows(*form).size(), 3u);
    // Asking the server for up to 20 runs makes the job's own limit, not the cap in ServerRows,
    // end its rows at three.
    EXPECT_EQ(PreviewRows(*form), ServerRows(form, 20));
    // The next run would be the 24th, past the end date.
    form->meEndDate->SetText("2024/01/20"); // chooses the end date: the 3rd, 10th and 17th
    const TRows rows = PreviewRows(*form);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2][0], "2024/01/17 08:05");
    EXPECT_EQ(rows, ServerRows(form, 20));
}

TEST_F(BaseOptPeriodPreview, ChangesRefreshItAndAnUnreadableStartEmptiesIt) {
    TOptForm* form = StartPeriodic();
    form->rdoEveryday->Click();
    EXPECT_EQ(PreviewRows(*form).size(), 5u) << "five runs by default";
    EXPECT_EQ(PreviewRows(*form)[1][0], "2024/01/04 08:05");
    form->meDay->SetText("2");
    // No refresh is called in this test: each edit has to update the list by itself. Two days on
    // from the 3rd is the 5th.
    EXPECT_EQ(PreviewRows(*form)[1][0], "2024/01/05 08:05");
    form->sePeriodMin->SetText("30");
    EXPECT_EQ(PreviewRows(*form)[0][0], "2024/01/03 08:30");
    dynamic_cast<vcl::TSpinEdit*>(form->FindComponent("seNextRuns"))->SetValue(20);
    EXPECT_EQ(PreviewRows(*form).size(), 20u);
    form->meStartDate->SetText("2024/13/45");
    // The rows of the last readable start must go, not stay on as if still valid.
    EXPECT_TRUE(PreviewRows(*form).empty());
    form->meStartDate->SetText("2024/02/28");
    EXPECT_EQ(PreviewRows(*form)[1][0], "2024/03/01 08:30"); // a leap day between
}

} // namespace
