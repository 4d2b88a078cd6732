// The moving date rules of a periodic job: the rule arithmetic and the
// condition values moved from the first run day.
#include "tests/scheduling/BaseOptTestSupport.h"

#include "controls/VkRadioButton.h"
#include "platform/classes/StringList.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/SpeedButton.h"

using namespace opt_test;

namespace {

using kqxr::TfrmBaseOpt;

// Items joined with #3.
std::string Rule(std::initializer_list<const char*> items) {
    std::string text;
    for (const char* item : items) text += (text.empty() ? "" : "\x03") + std::string(item);
    return text;
}

TEST(BaseOptPeriodRules, MoveDateByRule) {
    struct TCase {
        const char* Name;
        const char *Base, *N, *Unit, *Days, *Mode;
        const char* Moved;
    };
    const TCase cases[] = {
        {"first day of the previous month", "20240315", "-1", "1", "0", "1", "20240201"},
        {"last day of the previous month (leap)", "20240315", "-1", "1", "0", "2", "20240229"},
        {"last day of a common February", "20230315", "-1", "1", "0", "2", "20230228"},
        {"a month back from a month end", "20240331", "-1", "1", "0", "0", "20240229"},
        {"a month on, then days back", "20240315", "1", "1", "-5", "0", "20240410"},
        {"a year of months across the year end", "20241231", "12", "1", "1", "0", "20260101"},
        // 2024-01-03 is a Wednesday.
        {"Sunday of the week", "20240103", "0", "0", "0", "1", "20231231"},
        {"Saturday of the week", "20240103", "0", "0", "0", "2", "20240106"},
        {"Sunday of the week before", "20240103", "-1", "0", "0", "1", "20231224"},
        {"a week on, a day back", "20240103", "1", "0", "-1", "0", "20240109"},
        {"days only", "20240228", "0", "0", "2", "0", "20240301"},
        {"year and month back", "202401", "-1", "1", "9", "2", "202312"},
        {"year and month on", "202402", "1", "0", "0", "0", "202403"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TfrmBaseOpt::MoveDateByRule(c.Base, c.N, c.Unit, c.Days, c.Mode), c.Moved);
    }
    EXPECT_THROW(TfrmBaseOpt::MoveDateByRule("", "1", "1", "0", "0"), vcl::Exception);
    EXPECT_THROW(TfrmBaseOpt::MoveDateByRule("20240230", "1", "0", "0", "0"), vcl::Exception);
    EXPECT_THROW(TfrmBaseOpt::MoveDateByRule("20240101", "x", "0", "0", "0"), vcl::Exception);
}

class BaseOptPeriodRulesForm : public OptFixture {};

TEST_F(BaseOptPeriodRulesForm, RulesMoveTheConditionValuesFromTheRunDay) {
    TOptForm* form = Make();
    Variant values = vcl::VarArrayCreate({1, 4});
    values[1] = "20240101";
    values[2] = vcl::VarArrayOf({"\x04", "20230101", "20230131"});
    values[3] = "202301";
    values[4] = "20240105";
    Variant rules = vcl::VarArrayOf({
        4,
        // Single date, on: the last day of the month before the run.
        Rule({"1", "ed1", "Y", "-1", "1", "2", "0", "D", "1"}),
        // Range: begin on with all zero (the run day), end on: a week on.
        Rule({"0", "sp2", "Y", "0", "0", "0", "0", "Y", "1", "0", "0", "0", "D", "2"}),
        // Year and month, on: a month back.
        Rule({"1", "ed3", "Y", "-1", "1", "0", "0", "M", "3"}),
        // Off: the value stays.
        Rule({"1", "ed4", "N", "-1", "1", "2", "0", "D", "4"}),
    });
    const Variant moved = form->MoveConditionDates(values, rules, "20240112");
    EXPECT_EQ(vcl::VarToStr(moved[1]), "20231231");
    EXPECT_EQ(vcl::VarToStr(moved[2][0]), "\x04");
    EXPECT_EQ(vcl::VarToStr(moved[2][1]), "20240112");
    EXPECT_EQ(vcl::VarToStr(moved[2][2]), "20240119");
    EXPECT_EQ(vcl::VarToStr(moved[3]), "202312");
    EXPECT_EQ(vcl::VarToStr(moved[4]), "20240105");

    // A rule naming no condition refuses the move.
    rules = vcl::VarArrayOf({1, Rule({"1", "edX", "Y", "0", "0", "0", "0", "D", "0"})});
    EXPECT_THROW(form->MoveConditionDates(values, rules, "20240112"), vcl::Exception);
}

TEST_F(BaseOptPeriodRulesForm, APeriodicJobCarriesItsRulesWithTheConditionIndex) {
    TOptForm* form = Make();
    form->BaseCollect = true;
    form->OwnConditions = 2;
    ASSERT_TRUE(form->InitForm(framework_test::StandardParams()));
    form->btnPeriod->Click();
    form->meStartDate->SetText("2024/01/12");
    const std::string rule = Rule({"1", "ed2", "Y", "-1", "1", "1", "0", "D"});
    form->FPeriodDateRules->Add(rule);
    ASSERT_TRUE(form->CollectResult());
    const Variant& job = form->FResult;
    EXPECT_EQ(form->FFirstRunDate, "20240112");
    ASSERT_EQ(vcl::VarArrayHighBound(job[4], 1), 1);
    EXPECT_EQ(job[4][0].AsInteger(), 1);
    EXPECT_EQ(vcl::VarToStr(job[4][1]), rule + "\x03" "2");
    // The rule list itself is left as it was.
    EXPECT_EQ(form->FPeriodDateRules->Strings(0), rule);
    EXPECT_EQ(vcl::VarToStr(job[2][1]), "value1");
    EXPECT_EQ(vcl::VarToStr(job[2][2]), "20231201");

    // A rule whose field is no condition keeps the job from being sent.
    form->FPeriodDateRules->Add(Rule({"1", "edGhost", "Y", "0", "0", "0", "0", "D"}));
    EXPECT_FALSE(form->CollectResult());
}

} // namespace
