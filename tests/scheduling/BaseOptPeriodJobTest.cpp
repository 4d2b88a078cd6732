// The job record of a periodic job: the environment of a job at a given
// time whose moment is the first run, the schedule (element 3) and the date
// rules (element 4); a one-off job keeps elements 0 to 2.
#include "tests/scheduling/BaseOptTestSupport.h"

#include "controls/VkRadioButton.h"
#include "controls/VkSpin.h"
#include "controls/VkrEdit.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Text.h"
#include "platform/stdctrls/BitBtn.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/SpeedButton.h"
#include "platform/stdctrls/SpinEdit.h"

using namespace opt_test;

namespace {

// Upper bound of the first dimension. For an array that starts at 0 the element count is one more,
// so 4 means five elements.
int High(const Variant& v) { return vcl::VarArrayHighBound(v, 1); }

class BaseOptPeriodJob : public OptFixture {
protected:
    // A started form assembling its record for real, two conditions of its
    // own, the periodic option on: every 2 weeks on Friday from Wednesday
    // 2024-01-03 at 08:05.
    TOptForm* StartPeriodic() {
        // Make is used with an explicit InitForm because the two settings below have to be in
        // place before the form starts.
        TOptForm* form = Make();
        form->BaseCollect = true;
        form->OwnConditions = 2;
        EXPECT_TRUE(form->InitForm(framework_test::StandardParams()));
        // The click comes before the entries, because switching on sets the start date to today
        // and, on first use, the weekday to index 0. Entries made earlier would be overwritten.
        form->btnPeriod->Click();
        EXPECT_TRUE(form->btnPeriod->Down());
        form->rdoEveryWeek->Click();
        form->meWeek->SetText("2");
        // Index 5 is Friday, counted from Sunday at 0.
        form->cboDayofWeek->SetItemIndex(5);
        form->meStartDate->SetText("2024/01/03");
        form->sePeriodHour->SetText("8");
        form->sePeriodMin->SetText("5");
        return form;
    }
};

TEST_F(BaseOptPeriodJob, APeriodicJobCarriesItsScheduleAndRules) {
    TOptForm* form = StartPeriodic();
    form->rbCycleRang_3->SetChecked(true);
    form->meEndDate->SetText("2024/06/30");
    // A failure may come without a dialog, so the message looks for one before it reads the first
    // text.
    ASSERT_TRUE(form->CollectResult()) << (Dialogs.Dialogs.empty() ? "" : Dialogs.Texts()[0]);
    const Variant& job = form->FResult;
    ASSERT_TRUE(vcl::VarIsArray(job));
    ASSERT_EQ(vcl::VarArrayLowBound(job, 1), 0);
    ASSERT_EQ(High(job), 4);

    // 0: a job at a given time, lower-case kind, the first run as its moment.
    const Variant& env = job[0];
    // Equal to the lower-case form and different from the upper-case one: together the two checks
    // also prove that the kind contains a letter, without which its case would say nothing.
    EXPECT_EQ(vcl::VarToStr(env[9]), vcl::LowerCase(form->FProgramKind));
    EXPECT_NE(vcl::VarToStr(env[9]), vcl::UpperCase(form->FProgramKind));
    EXPECT_EQ(env[10].AsInteger(), 2);
    // The first Friday on or after Wednesday 3 January is the 5th. An interval of 2 weeks moves
    // the first run one week further, to the 12th. The preview test on the periodic page leaves
    // the week count alone and gets the 5th.
    EXPECT_EQ(env[11].AsDate(), vcl::EncodeDate(2024, 1, 12) + vcl::EncodeTime(8, 5, 0, 0));
    EXPECT_EQ(vcl::VarToStr(env[12]), "");
    EXPECT_EQ(form->FFirstRunDate, "20240112");
    // The schedule is entered in hours and minutes, so the seconds are set to zero for the moment
    // in item 11.
    EXPECT_EQ(form->edSec->Text(), "00");

    // 1 and 2: the conditions, the values unmoved without rules.
    ASSERT_EQ(High(job[1]), 3);
    // The two conditions of the form's own take the places up to 2, and the print date follows
    // them at 3.
    EXPECT_EQ(vcl::VarToStr(job[1][2][1]), "ed2");
    EXPECT_EQ(vcl::VarToStr(job[1][3][1]), "edPrintDate");
    EXPECT_EQ(vcl::VarToStr(job[2][1]), "value1");
    EXPECT_EQ(vcl::VarToStr(job[2][2]), "value2");

    // 3: the schedule.
    const Variant& schedule = job[3];
    // Four elements: a mark, the time of day, the cycle and the range.
    ASSERT_EQ(High(schedule), 3);
    EXPECT_EQ(vcl::VarToStr(schedule[0]), "Y");
    // Hour 8 and minute 5 are padded to two digits each.
    EXPECT_EQ(vcl::VarToStr(schedule[1]), "08:05");
    // The cycle is a kind and its parameters. Weekly is kind 1, with the week count sent as the
    // text typed and the weekday as an integer index.
    EXPECT_EQ(schedule[2][0].AsInteger(), 1);
    EXPECT_EQ(vcl::VarToStr(schedule[2][1][0]), "2");
    EXPECT_EQ(schedule[2][1][1].AsInteger(), 5);
    const Variant& range = schedule[3];
    ASSERT_EQ(High(range), 2);
    // The range begins at the start date that was entered, 3 January, and not at the first run on
    // the 12th.
    EXPECT_EQ(vcl::VarToStr(range[0]), "20240103");
    EXPECT_EQ(range[1].Type(), vcl::varInteger);
    EXPECT_EQ(range[1].AsInteger(), 2);
    EXPECT_EQ(vcl::VarToStr(range[2]), "20240630");

    // 4: the date rules, none on this form.
    const Variant& rules = job[4];
    // Without rules the element is still an array, holding a single 0.
    ASSERT_EQ(High(rules), 0);
    EXPECT_EQ(rules[0].AsInteger(), 0);
}

TEST_F(BaseOptPeriodJob, TheRangeArrayFollowsTheChosenRange) {
    TOptForm* form = StartPeriodic();
    struct TCase {
        const char* Name;
        vcl::TButtonControl* Range;
        int Kind;
        const char* Third; // nullptr: two elements only
    };
    const TCase cases[] = {
        {"no end date", form->rbCycleRang_1, 0, nullptr},
        {"after repetitions", form->rbCycleRang_2, 1, "3"},
        {"end date", form->rbCycleRang_3, 2, "20240301"},
    };
    // Typing into either field also selects its range. Both are therefore filled before the loop,
    // where SetChecked has the last word.
    form->meCycleRang_2->SetText("3");
    form->meEndDate->SetText("2024/03/01");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Range->SetChecked(true);
        ASSERT_TRUE(form->CollectResult());
        const Variant range = form->FResult[3][3];
        // A range without an end has just start and kind, upper bound 1. The other two carry a
        // third element, upper bound 2.
        ASSERT_EQ(High(range), c.Third != nullptr ? 2 : 1);
        EXPECT_EQ(vcl::VarToStr(range[0]), "20240103");
        EXPECT_EQ(range[1].AsInteger(), c.Kind);
        if (c.Third != nullptr) {
            EXPECT_EQ(vcl::VarToStr(range[2]), c.Third);
        }
    }
}

TEST_F(BaseOptPeriodJob, AnHourlyJobRunsFromTheMomentOfSubmission) {
    TOptForm* form = StartPeriodic();
    form->rbEveryHour->Click();
    form->edEveryHour->SetText("2.5");
    // The moment is taken from the clock inside the call, so it can only be checked to lie between
    // two readings around it.
    const vcl::TDateTime before = vcl::Now();
    ASSERT_TRUE(form->CollectResult());
    const vcl::TDateTime after = vcl::Now();
    const Variant& job = form->FResult;
    EXPECT_EQ(job[0][10].AsInteger(), 2);
    EXPECT_GE(job[0][11].AsDate(), before);
    EXPECT_LE(job[0][11].AsDate(), after);
    // No first run is worked out for an hourly job, so the date stays empty.
    EXPECT_EQ(form->FFirstRunDate, "");
    EXPECT_EQ(job[3][2][0].AsInteger(), 3);
    // The hour count is sent as a number, unlike the day, week and month counts, which travel as
    // text.
    EXPECT_DOUBLE_EQ(job[3][2][1].AsDouble(), 2.5);

    // A count that is no number leaves the cycle's parameters unassigned.
    form->edEveryHour->SetText("x");
    // Called directly to rebuild the cycle alone. The kind is still written when the count cannot
    // be read.
    form->BuildCycleInfo();
    EXPECT_EQ(form->FCycleInfo[0].AsInteger(), 3);
    EXPECT_TRUE(vcl::VarIsEmpty(form->FCycleInfo[1]));
}

TEST_F(BaseOptPeriodJob, CycleDescriptorsOfTheOtherModes) {
    TOptForm* form = StartPeriodic();
    form->rdoEveryday->Click();
    form->meDay->SetText("4");
    // The kinds are 0 daily, 1 weekly, 2 monthly and 3 hourly. A daily cycle has a bare value as
    // its parameter and not an array.
    form->BuildCycleInfo();
    EXPECT_EQ(form->FCycleInfo[0].AsInteger(), 0);
    EXPECT_EQ(vcl::VarToStr(form->FCycleInfo[1]), "4");

    form->rdoEveryMonth->Click();
    form->meMonth_M1->SetText("2");
    form->meMonth_D->SetText("31");
    form->BuildCycleInfo();
    EXPECT_EQ(form->FCycleInfo[0].AsInteger(), 2);
    Variant params = form->FCycleInfo[1];
    ASSERT_EQ(High(params), 2);
    // The leading 0 marks the form by day of the month, followed by the month interval and the
    // day.
    EXPECT_EQ(params[0].AsInteger(), 0);
    EXPECT_EQ(vcl::VarToStr(params[1]), "2");
    EXPECT_EQ(vcl::VarToStr(params[2]), "31");

    form->rdomonth_2->Click();
    form->meMonth_M2->SetText("3");
    form->cbo1Month_M2->SetItemIndex(4);
    form->cbo2Month_M2->SetItemIndex(1);
    form->BuildCycleInfo();
    params = form->FCycleInfo[1];
    ASSERT_EQ(High(params), 3);
    // The leading 1 marks the weekday form, which needs one element more: the interval, then the
    // indexes of the two lists. Here 4 is the last such weekday of the month.
    EXPECT_EQ(params[0].AsInteger(), 1);
    EXPECT_EQ(vcl::VarToStr(params[1]), "3");
    EXPECT_EQ(params[2].AsInteger(), 4);
    EXPECT_EQ(params[3].AsInteger(), 1);
}

TEST_F(BaseOptPeriodJob, AStartDateThatIsNoDateRefusesTheJob) {
    TOptForm* form = StartPeriodic();
    // The rest of the schedule stays valid, so the refusal can only come from the start date.
    form->meStartDate->SetText("");
    EXPECT_FALSE(form->CollectResult());
    ASSERT_EQ(Dialogs.Dialogs.size(), 1u);
    // A search backwards from position 0 can match just at the start, so this checks that the text
    // begins with the message code.
    EXPECT_EQ(Dialogs.Texts()[0].rfind("E000005", 0), 0u) << Dialogs.Texts()[0];
}

TEST_F(BaseOptPeriodJob, AOneOffJobKeepsThreeElementsAndTheSubmissionSendsFive) {
    TOptForm* form = StartPeriodic();
    // Keeps the form open after OK, since the test goes on to use it.
    form->FCloseAfterSubmit = false;
    form->btnOk->Click();
    ASSERT_EQ(Log.Requests.size(), 1u);
    EXPECT_EQ(High(Log.Requests[0]), 4);
    EXPECT_EQ(form->FResultCode, 1);

    // The second click switches the option off. The queue mode 0 and the upper-case kind return,
    // and the record ends at element 2.
    form->btnPeriod->Click();
    ASSERT_FALSE(form->btnPeriod->Down());
    ASSERT_TRUE(form->CollectResult());
    EXPECT_EQ(High(form->FResult), 2);
    EXPECT_EQ(form->FResult[0][10].AsInteger(), 0);
    EXPECT_EQ(vcl::VarToStr(form->FResult[0][9]), vcl::UpperCase(form->FProgramKind));
}

} // namespace
