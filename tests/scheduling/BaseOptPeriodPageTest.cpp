// The periodic page: the toggle and the required controls it brings, the
// cycle and range choices, the corrections on leaving a field, the keys of
// the hour count, the end-date check and the preview on the system page.
#include "tests/scheduling/BaseOptTestSupport.h"

#include "controls/ExtPage.h"
#include "controls/VkRadioButton.h"
#include "controls/VkSpin.h"
#include "controls/VkrEdit.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Text.h"
#include "platform/rtl/Unicode.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/GroupBox.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/SpeedButton.h"
#include "platform/stdctrls/SpinEdit.h"
#include "platform/stdctrls/TabSheet.h"
#include "platform/ui/Messages.h"
#include "services/DateStyles.h"

#include <set>

using namespace opt_test;

namespace {

// The item names of a required list.
std::set<std::string> NamesOf(const std::string& spec) {
    // A set, so callers compare which controls are required and not their order or repetitions.
    // The list "meDay,edDate,edCust;N" gives meDay, edDate and edCust.
    std::set<std::string> names;
    size_t start = 0;
    // Position equal to the size is allowed: it is reached for an empty list or after a trailing
    // comma, and yields an empty item that is removed at the end.
    while (start <= spec.size()) {
        size_t comma = spec.find(',', start);
        std::string item = spec.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // Cuts off the flags behind the first semicolon. An item without one is taken whole.
        names.insert(vcl::Trim(item.substr(0, item.find(';'))));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    names.erase("");
    return names;
}

// Today's date in the style the date boxes display, so it can be compared with their text
// directly.
std::string Today() { return kqxr::FormatDateByStyle(1, "/", vcl::Date()); }

class BaseOptPeriod : public OptFixture {
protected:
    // A required condition control on the first page, filled in.
    TOptForm* StartWithCondition() {
        TOptForm* form = Start();
        auto* cust = new vcl::TEdit(form);
        cust->SetName("edCust");
        cust->SetParent(form->tsOption1);
        cust->SetText("C001");
        // Given before the periodic option is first switched on, because that is when the list is
        // kept as FRequiredBase.
        form->SetRequiredControls("edCust;N;1");
        return form;
    }
    // Leaving a field runs its OnExit as the form file binds it.
    void Exit(vcl::TWinControl* control) { control->OnExit(control); }
};

TEST_F(BaseOptPeriod, SwitchingOnShowsThePageAndRequiresTheScheduleFields) {
    TOptForm* form = StartWithCondition();
    form->btnPeriod->Click();
    ASSERT_TRUE(form->btnPeriod->Down());
    EXPECT_TRUE(form->tsPeriodOption->TabVisible());
    EXPECT_EQ(form->pgOption->ActivePage(), form->tsPeriodOption);
    // The user can no longer choose a generation time here: the schedule decides it, and the form
    // selects the given-time mode itself.
    EXPECT_FALSE(form->grpGenTime->Enabled());
    EXPECT_TRUE(form->rdoExceptTime->Checked());
    EXPECT_TRUE(form->pnlTime->Enabled());
    // Defaults of the first use, the start date today, copied to the system page.
    EXPECT_FALSE(form->FPeriodFirstUse);
    EXPECT_EQ(form->meDay->Text(), "1");
    EXPECT_EQ(form->meMonth_D->Text(), "1");
    EXPECT_EQ(form->cboDayofWeek->ItemIndex(), 0);
    EXPECT_EQ(form->cbo1Month_M2->ItemIndex(), 0);
    EXPECT_EQ(form->meStartDate->Text(), Today());
    EXPECT_EQ(form->edDate->Text(), Today());
    // The rules object exists from the first use, yet its group stays disabled, since the one
    // condition here is a plain text box.
    ASSERT_NE(form->FPeriodDateRules, nullptr);
    EXPECT_FALSE(form->gbDynamicFields->Enabled());
    // The condition page's share stays (flag kept), the schedule's joins.
    EXPECT_EQ(form->FRequiredBase, "edCust;N;1");
    // The order is cycle fields, range fields, edDate, then the base list. No range field appears
    // because the range without an end needs none. The third part of the edCust entry is dropped
    // here but kept in FRequiredBase.
    EXPECT_EQ(form->FRequiredSpec, "meDay,meStartDate,edDate,edCust;N");
    EXPECT_FALSE(form->FBuildingRequired);

    // Another cycle mode replaces the cycle's fields only.
    form->rdoEveryWeek->Click();
    // meDay has given way to meWeek, while the start date, edDate and the condition stay.
    EXPECT_EQ(NamesOf(form->FRequiredSpec),
              (std::set<std::string>{"edCust", "meWeek", "meStartDate", "edDate"}));

    // Off: the job queue again, the page's fields leave the list.
    form->btnPeriod->Click();
    ASSERT_FALSE(form->btnPeriod->Down());
    EXPECT_FALSE(form->tsPeriodOption->TabVisible());
    // The hidden periodic page cannot remain the active one, so the first page takes over.
    EXPECT_EQ(form->pgOption->ActivePage(), form->pgOption->Pages(0));
    EXPECT_TRUE(form->grpGenTime->Enabled());
    EXPECT_TRUE(form->rdoQueue->Checked());
    EXPECT_FALSE(form->pnlTime->Enabled());
    // The time fields are emptied with the option. Otherwise edDate would remain required for a
    // job that goes to the queue.
    EXPECT_EQ(form->FTimeFields, "");
    EXPECT_EQ(form->FRequiredSpec, "edCust;N");
}

TEST_F(BaseOptPeriod, OnScreenTheToggleTakesTheFocusToTheBottomPanel) {
    TOptForm* form = Start();
    // A control can take the focus only on a visible form, so this part of the toggle needs the
    // form on screen.
    form->Show();
    form->btnPeriod->Click();
    EXPECT_EQ(form->ActiveControl(), form->Panel1);
    EXPECT_EQ(form->pgOption->ActivePage(), form->tsPeriodOption);
    EXPECT_TRUE(form->tsPeriodOption->Visible());
    // Lower limits and not exact sizes, because the periodic page enlarges a form that is too
    // small and leaves a larger one alone.
    EXPECT_GE(form->Height(), 424);
    EXPECT_GE(form->Width(), 538);
    EXPECT_EQ(form->edDate->Text(), Today());
}

TEST_F(BaseOptPeriod, SwitchingOnAgainResetsTheStartDateButKeepsTheCycle) {
    TOptForm* form = StartWithCondition();
    form->btnPeriod->Click();
    form->rdoEveryWeek->Click();
    form->cboDayofWeek->SetItemIndex(5);
    // A date that is plainly not today, so that the reset at the next switch-on can be seen.
    form->meStartDate->SetText("2020/01/01");
    form->btnPeriod->Click();
    // The list is changed while the option is off. The next switch-on must not take it over as its
    // base, which is why the flag N, and not Y, is expected below.
    form->SetRequiredControls("edCust;Y");
    form->btnPeriod->Click();
    ASSERT_TRUE(form->btnPeriod->Down());
    EXPECT_EQ(form->meStartDate->Text(), Today());
    EXPECT_TRUE(form->rdoEveryWeek->Checked());
    EXPECT_TRUE(form->pnWeek->Visible());
    EXPECT_FALSE(form->pnDay->Visible());
    // The defaults would have set this to 0. They are filled on the first use only, so the user's
    // Friday survives.
    EXPECT_EQ(form->cboDayofWeek->ItemIndex(), 5);
    EXPECT_EQ(form->FCycleFields, "meWeek,meStartDate");
    // The base list is the one of the first switch-on.
    EXPECT_EQ(form->FRequiredBase, "edCust;N;1");
    EXPECT_EQ(NamesOf(form->FRequiredSpec),
              (std::set<std::string>{"edCust", "meWeek", "meStartDate", "edDate"}));
}

TEST_F(BaseOptPeriod, TheHourlyModeStaysInForceAcrossASwitchOffAndOn) {
    TOptForm* form = Start();
    form->btnPeriod->Click();
    form->rbEveryHour->Click();
    // Off and on again. Switching off must not fall back to the daily cycle, or the panel and the
    // required fields would no longer match the chosen mode.
    form->btnPeriod->Click();
    form->btnPeriod->Click();
    EXPECT_TRUE(form->pnEveryHour->Visible());
    EXPECT_EQ(form->FCycleFields, "edEveryHour,meStartDate");
    // This form has no required condition, so just the schedule's own fields are listed.
    EXPECT_EQ(NamesOf(form->FRequiredSpec),
              (std::set<std::string>{"edEveryHour", "meStartDate", "edDate"}));
}

TEST_F(BaseOptPeriod, CycleAndRangeChoicesSetTheirPanelsAndFields) {
    TOptForm* form = Start();
    form->btnPeriod->Click();
    struct TCase {
        const char* Name;
        vcl::TButtonControl* Choice;
        vcl::TPanel* Shown; // null: none of day, week, month
        bool Hourly;
        const char* CycleFields;
    };
    const TCase cases[] = {
        {"weekly", form->rdoEveryWeek, form->pnWeek, false, "meWeek,meStartDate"},
        {"monthly", form->rdoEveryMonth, form->pnMonth, false, "meMonth_M1,meMonth_D,meStartDate"},
        {"monthly weekday form", form->rdomonth_2, form->pnMonth, false, "meMonth_M2,meStartDate"},
        {"monthly day form", form->rdomonth_1, form->pnMonth, false, "meMonth_M1,meMonth_D,meStartDate"},
        {"hourly", form->rbEveryHour, nullptr, true, "edEveryHour,meStartDate"},
        {"daily after hourly", form->rdoEveryday, form->pnDay, false, "meDay,meStartDate"},
    };
    // The cases share one form and run in the order listed, so a case starts from the choice made
    // by the one before. The last proves that daily takes over from hourly, and leaves daily in
    // force for the range checks below.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Choice->Click();
        // Comparing with the expected panel covers the hourly case too: against null no panel
        // matches, so all three must be hidden.
        for (vcl::TPanel* panel : {form->pnDay, form->pnWeek, form->pnMonth})
            EXPECT_EQ(panel->Visible(), panel == c.Shown) << panel->Name();
        if (c.Shown != nullptr) {
            // The three panels are moved to the same spot, which works because no two of them are
            // visible together.
            EXPECT_EQ(c.Shown->Left(), 110);
            EXPECT_EQ(c.Shown->Top(), 13);
        }
        EXPECT_EQ(form->pnEveryHour->Visible(), c.Hourly);
        EXPECT_EQ(form->FCycleFields, c.CycleFields);
        EXPECT_EQ(form->FRequiredSpec, std::string(c.CycleFields) + ",edDate");
    }
    EXPECT_EQ(form->pnEveryHour->Left(), 103);
    EXPECT_EQ(form->pnEveryHour->Top(), 70);

    // Ranges: a repetition count or an end date typed in chooses its range.
    form->meCycleRang_2->SetText("3");
    // Setting the text is enough to select the range, without a click on its button.
    EXPECT_TRUE(form->rbCycleRang_2->Checked());
    // The range's field is placed between the cycle's fields and edDate.
    EXPECT_EQ(form->FRequiredSpec, "meDay,meStartDate,meCycleRang_2,edDate");
    form->meEndDate->SetText("2024/12/31");
    EXPECT_TRUE(form->rbCycleRang_3->Checked());
    // The end date replaces the repetition count, so a range that is no longer chosen cannot block
    // the job with an empty required field.
    EXPECT_EQ(form->FRequiredSpec, "meDay,meStartDate,meEndDate,edDate");
    form->rbCycleRang_1->Click();
    EXPECT_EQ(form->FRangeFields, "");
    EXPECT_EQ(form->FRequiredSpec, "meDay,meStartDate,edDate");
}

TEST_F(BaseOptPeriod, CountsAreCorrectedOnLeavingThem) {
    TOptForm* form = Start();
    struct TCase {
        vcl::TWinControl* Field;
        const char* Typed;
        const char* Left;
    };
    // Empty, unreadable and zero counts become 1, while the hour and minute of the run fall back
    // to 0, which is a valid time. The day of the month also has an upper limit, so 45 becomes 31.
    // The hour count is judged by its value, not its text: 0.0 counts as zero and 1.5 is kept.
    const TCase cases[] = {
        {form->meDay, "0", "1"},          {form->meDay, "", "1"},
        {form->meDay, "abc", "1"},        {form->meDay, "12", "12"},
        {form->meWeek, "", "1"},          {form->meMonth_M1, "0", "1"},
        {form->meMonth_M2, "", "1"},      {form->meCycleRang_2, "0", "1"},
        {form->meMonth_D, "45", "31"},    {form->meMonth_D, "32", "31"},
        {form->meMonth_D, "", "1"},       {form->meMonth_D, "31", "31"},
        {form->meMonth_D, "7", "7"},      {form->sePeriodHour, "", "0"},
        {form->sePeriodHour, "x", "0"},   {form->sePeriodMin, "", "0"},
        {form->sePeriodHour, "8", "8"},   {form->edEveryHour, "", "1"},
        {form->edEveryHour, "0", "1"},    {form->edEveryHour, "0.0", "1"},
        {form->edEveryHour, "abc", "1"},  {form->edEveryHour, "1.5", "1.5"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Field->Name() + " '" + c.Typed + "'");
        // SetText alone corrects nothing. The correction is made on leaving the field, in the call
        // that follows.
        c.Field->SetText(c.Typed);
        Exit(c.Field);
        EXPECT_EQ(c.Field->Text(), c.Left);
    }
}

TEST_F(BaseOptPeriod, TheHourCountTakesDigitsAndOnePointAfterADigit) {
    TOptForm* form = Start();
    // Sends the keys one by one as character messages, so they pass the key filter. SetText would
    // put the whole text in without it.
    auto type = [form](const std::u16string& keys) {
        for (char16_t key : keys) form->edEveryHour->Perform(vcl::WM_CHAR, key);
    };
    struct TCase {
        std::u16string Keys;
        const char* Text;
    };
    // A point needs a digit before it and no other point in the text. In ".5" the point is refused
    // and the 5 stays. Deleting the point in "1." makes room for a new one, so the result is "1."
    // again. After "10" is deleted completely, a point is refused once more.
    const TCase cases[] = {
        {u".5", "5"},       {u"1.5", "1.5"},   {u"1.5.", "1.5"},
        {u"2a", "2"},       {u"12-", "12"},    {u"1.\b.", "1."},
        {u"10\b\b.", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(vcl::WideToUtf8(c.Keys));
        form->edEveryHour->SetText("");
        type(c.Keys);
        EXPECT_EQ(form->edEveryHour->Text(), c.Text);
    }
}

TEST_F(BaseOptPeriod, AnEndDateBeforeTheStartIsRefused) {
    TOptForm* form = Start();
    // The form must be visible, because a refusal is expected to put the focus back on the end
    // date.
    form->Show();
    form->btnPeriod->Click();
    form->meStartDate->SetText("2024/03/10");
    struct TCase {
        const char* Name;
        bool EndDateRange;
        const char* End;
        bool Refused;
    };
    // The start day itself is allowed, as is an empty end date, so a user can leave the field
    // before filling it. With another range chosen the end date is not compared at all.
    const TCase cases[] = {
        {"the day before", true, "2024/03/09", true},
        {"a year before", true, "2023/12/31", true},
        {"the start day", true, "2024/03/10", false},
        {"after", true, "2024/04/01", false},
        {"not given yet", true, "", false},
        {"another range", false, "2024/03/09", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The recorder keeps adding dialogs, so it is emptied to let the count of 1 below refer to
        // this case.
        Dialogs.Dialogs.clear();
        // The text goes in before the range is chosen, because typing an end date selects the
        // end-date range. In the other order the last case would not test a different range.
        form->meEndDate->SetText(c.End);
        (c.EndDateRange ? form->rbCycleRang_3 : form->rbCycleRang_1)->SetChecked(true);
        form->meEndDateExit(form->meEndDate);
        // The refused cases come first, so the later ones also show that a successful check resets
        // the flag.
        EXPECT_EQ(form->FCheckFailed, c.Refused)
            << form->meStartDate->Text() << "|" << form->meEndDate->Text() << "|"
            << form->DisplayToDate8(form->meEndDate->Text());
        if (c.Refused) {
            EXPECT_TRUE(form->meEndDate->Focused());
            ASSERT_EQ(Dialogs.Dialogs.size(), 1u);
            EXPECT_EQ(Dialogs.Texts()[0].rfind("E100082", 0), 0u) << Dialogs.Texts()[0];
            // The message names the range by its caption, so the user can tell which field is
            // meant.
            EXPECT_NE(Dialogs.Texts()[0].find(form->rbCycleRang_3->Caption()), std::string::npos);
        } else {
            EXPECT_TRUE(Dialogs.Dialogs.empty());
        }
    }
    // Bound to the end date's exit (behind the date check).
    form->rbCycleRang_3->SetChecked(true);
    form->meEndDate->SetText("2024/03/01");
    // The loop called the handler directly. This goes through the event, to prove that the handler
    // is really attached to it.
    Exit(form->meEndDate);
    EXPECT_TRUE(form->FCheckFailed);
}

TEST_F(BaseOptPeriod, TheSystemPagePreviewsTheFirstRun) {
    TOptForm* form = Start();
    form->Show();
    form->btnPeriod->Click();
    form->rdoEveryWeek->Click();
    form->cboDayofWeek->SetItemIndex(5); // Friday
    form->meStartDate->SetText("2024/01/03");
    form->sePeriodHour->SetText("8");
    form->sePeriodMin->SetText("5");
    form->pgOption->SetActivePage(form->tsOption2);
    // As the page control reports the change (the form file's binding).
    form->pgOption->OnChange(form->pgOption);
    // 3 January 2024 is a Wednesday, so the first Friday from there is the 5th.
    EXPECT_EQ(form->edDate->Text(), "2024/01/05");
    // Hour and minute are copied as typed. The padded form 08:05 appears only in the job record.
    EXPECT_EQ(form->edHour->Text(), "8");
    EXPECT_EQ(form->edMin->Text(), "5");

    // Hourly: today and the current hour and minute.
    form->rbEveryHour->Click();
    form->edEveryHour->SetText("2");
    // The preview reads the clock itself, so its hour and minute may match the reading before or
    // the one after, should the minute change in between.
    const vcl::TDateTime before = vcl::Now();
    form->pgOptionChange(form->pgOption);
    const vcl::TDateTime after = vcl::Now();
    EXPECT_EQ(form->edDate->Text(), Today());
    const std::string hour = form->edHour->Text(), minute = form->edMin->Text();
    EXPECT_TRUE(hour == vcl::FormatDateTime("hh", before) || hour == vcl::FormatDateTime("hh", after)) << hour;
    // In this format language "nn" stands for minutes, since "mm" means the month.
    EXPECT_TRUE(minute == vcl::FormatDateTime("nn", before) || minute == vcl::FormatDateTime("nn", after))
        << minute;

    // Without the periodic option the page change previews nothing.
    form->btnPeriod->Click();
    // A date no preview would produce, so finding it unchanged shows that the page change wrote
    // nothing.
    form->edDate->SetText("2000/01/01");
    form->pgOptionChange(form->pgOption);
    EXPECT_EQ(form->edDate->Text(), "2000/01/01");
}

// At least 538 by 424, and tall enough for the preview of the next runs
// under the rules; a larger form stays as it is.
TEST_F(BaseOptPeriod, ThePeriodicPageEnlargesTheForm) {
    TOptForm* form = Start();
    auto* preview = dynamic_cast<vcl::TControl*>(form->FindComponent("gbNextRuns"));
    ASSERT_NE(preview, nullptr);
    form->SetBounds(form->Left(), form->Top(), 300, 200);
    form->tsPeriodOption->OnShow(form->tsPeriodOption);
    EXPECT_EQ(form->Width(), 538);
    EXPECT_GE(form->Height(), preview->Top() + preview->Height() + 100);
    const int fitted = form->Height();
    form->SetBounds(form->Left(), form->Top(), 600, fitted + 50);
    form->tsPeriodOptionShow(form->tsPeriodOption);
    EXPECT_EQ(form->Height(), fitted + 50);
    EXPECT_EQ(form->Width(), 600);
}

} // namespace
