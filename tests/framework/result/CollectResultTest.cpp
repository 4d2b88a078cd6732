// The job record: its layout, the refusals with the item numbers, the print
// date's value, and the range and list shapes put for the subclasses.
#include "tests/framework/result/ResultTestSupport.h"

#include "controls/ExtPage.h"
#include "controls/SelectPnl.h"
#include "controls/SelectPnlListView.h"
#include "platform/stdctrls/ListItem.h"
#include "platform/stdctrls/ListItems.h"
#include "platform/stdctrls/TabSheet.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateTime.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/ui/Input.h"
#include "platform/variant/Variant.h"
#include "tests/support/TestClock.h"

#include <chrono>
#include <cmath>
#include <functional>

using namespace result_test;
using vcl::VarArrayOf;
using vcl::VarToStr;

namespace {

// The first item of a stored value tells its shape: \x04 is followed by a from and a to text, \x05
// by one row per list item.
const std::string Mark4(1, '\x04');
const std::string Mark5(1, '\x05');

// The outer record counts from 0 and the arrays inside it from 1, so the tests check both bounds
// and not just a length.
int Low(const Variant& v) { return vcl::VarArrayLowBound(v, 1); }
int High(const Variant& v) { return vcl::VarArrayHighBound(v, 1); }

// The form has two conditions of its own with the print date after them, so the print date is item
// 3 unless a test changes OwnCount.
class CollectResultTest : public ResultFixture {
protected:
    // Clears the print date's mask so that any text can be typed.
    void TypePrintDate(const std::string& text) {
        Form->edPrintDate->SetEditMask("");
        Form->edPrintDate->SetText(text);
    }
};

TEST_F(CollectResultTest, TheRecordHoldsEnvironmentTextsAndValuesInTheirLayout) {
    Start("1", "/");
    Form->FProgramCode = "basxr1";
    Form->FProgramKind = "r";
    // Starts as false so that the check after CollectResult proves it was switched on.
    Form->FDirectRun = false;
    TypePrintDate("2024/05/06");
    Form->FMessageSpecs = "I;-000001; ";
    const vcl::TDateTime before = vcl::Now();
    ASSERT_TRUE(Form->CollectResult());
    EXPECT_TRUE(Texts().empty());
    // The operations end by clearing the message record.
    EXPECT_EQ(Form->FMessageSpecs, "");
    EXPECT_TRUE(Form->FDirectRun);

    const Variant& r = Form->FResult;
    ASSERT_EQ(Low(r), 0);
    ASSERT_EQ(High(r), 2);
    const Variant env = r[0], texts = r[1], values = r[2];
    ASSERT_EQ(Low(env), 1);
    ASSERT_EQ(High(env), 9);
    // Program code and kind are stored in upper case: basxr1 becomes BASXR1 here, and r becomes R
    // in item 9.
    EXPECT_EQ(VarToStr(env[1]), "BASXR1");
    EXPECT_EQ(env[2].Type(), vcl::varInteger);
    // Equals the upper bound of this array. Item 3 is the number of conditions, two of the form's
    // own plus the print date.
    EXPECT_EQ(env[2].AsInteger(), 9);
    EXPECT_EQ(env[3].AsInteger(), 3);
    EXPECT_EQ(VarToStr(env[4]), "C01");
    EXPECT_EQ(VarToStr(env[5]), "U01");
    EXPECT_EQ(VarToStr(env[6]), "DB1");
    EXPECT_EQ(env[7].Type(), vcl::varDate);
    // A TDateTime counts days, so 1.0 / 86400 is one second of tolerance on either side of the
    // run.
    EXPECT_GE(env[7].AsDate(), before - 1.0 / 86400);
    EXPECT_LE(env[7].AsDate(), vcl::Now() + 1.0 / 86400);
    EXPECT_EQ(VarToStr(env[8]), Form->FServerClass);
    EXPECT_FALSE(Form->FServerClass.empty());
    EXPECT_EQ(VarToStr(env[9]), "R");

    ASSERT_EQ(Low(texts), 1);
    ASSERT_EQ(High(texts), 3);
    EXPECT_EQ(texts[1], VarArrayOf({"Caption1", "ed1"}));
    EXPECT_EQ(texts[2], VarArrayOf({"Caption2", "ed2"}));
    EXPECT_EQ(texts[3], VarArrayOf({Variant(Form->lblToday->Caption()), "edPrintDate"}));
    // Without this check, two empty captions would satisfy the comparison above.
    EXPECT_FALSE(Form->lblToday->Caption().empty());

    ASSERT_EQ(Low(values), 1);
    ASSERT_EQ(High(values), 3);
    EXPECT_EQ(VarToStr(values[1]), "value1");
    EXPECT_EQ(VarToStr(values[2]), "value2");
    EXPECT_EQ(VarToStr(values[3]), "20240506");
}

TEST_F(CollectResultTest, RefusalsNameTheArrayAndTheItem) {
    struct TCase {
        const char* Name;
        // OwnCount has to be set here, because the start-up reads it in InitProgramInfo. FEnvCount
        // and FConditionCount are changed in After, on the started form.
        std::function<void(TResultForm&)> Before; // before the start-up
        std::function<void(TResultForm&)> After;  // after it
        std::string Dialog;
    } cases[] = {
        {"no environment", {}, [](TResultForm& f) { f.FEnvCount = 0; }, "I000003"},
        {"no conditions, no automatic run", {}, [](TResultForm& f) { f.FConditionCount = 0; },
         "I000003"},
        {"condition 2 of 5 without text", [](TResultForm& f) {
             // Four own conditions and the print date make five, so the warning shows the array's
             // name, its size 5 and the unfilled item 2.
             f.OwnCount = 4, f.Unfilled = 2, f.LeaveTextUnfilled = true;
         }, {}, "W000003[选择条件文字|5|2]"},
        {"condition 2 of 5 without value", [](TResultForm& f) {
             f.OwnCount = 4, f.Unfilled = 2, f.LeaveValueUnfilled = true;
         }, {}, "W000003[选择条件信息|5|2]"},
        {"text array one short", [](TResultForm& f) {
             // Hands back four texts where five are needed. W000002 shows the expected size 5 and
             // then the size found, 4.
             f.OwnCount = 4;
             Variant four = vcl::VarArrayCreate({1, 4});
             for (int i = 1; i <= 4; ++i) four[i] = "t";
             f.ReplaceTexts = four;
         }, {}, "W000002[选择条件文字|5|4]"},
        {"environment item 10 not filled", {}, [](TResultForm& f) { f.FEnvCount = 10; },
         "W000003[环境设置|10|10]"},
        {"environment item 4 cleared", [](TResultForm& f) { f.EnvUnfilled = 4; }, {},
         "W000003[环境设置|9|4]"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        delete Form;
        // Null until Start assigns a new form, so TearDown cannot delete the old one again if
        // Start fails early.
        Form = nullptr;
        Dialogs.Dialogs.clear();
        Start("1", "/", [&](TResultForm& f) {
            // Calling an empty std::function throws, so cases that give {} are passed over here
            // and after the start-up.
            if (c.Before) c.Before(f);
        });
        if (c.After) c.After(*Form);
        EXPECT_FALSE(Form->CollectResult());
        EXPECT_EQ(Texts(), std::vector<std::string>{c.Dialog});
        // A refusal leaves the result unassigned; no partly filled record stays behind.
        EXPECT_TRUE(vcl::VarIsEmpty(Form->FResult));
    }
}

TEST_F(CollectResultTest, AnAutomaticRunWithoutConditionsSendsEmptyArrays) {
    Start();
    Form->FConditionCount = 0;
    Form->FFixedConditionCount = 0;
    Form->OwnCount = 0;
    // This is what lets zero conditions pass; without it the same count is refused with I000003.
    Form->FAutoRun = true;
    ASSERT_TRUE(Form->CollectResult());
    EXPECT_TRUE(Texts().empty());
    const Variant texts = Form->FResult[1], values = Form->FResult[2];
    EXPECT_EQ(Low(texts), 1);
    // Bounds 1 to 0 make an array without items, which is still an array and not an unassigned
    // value.
    EXPECT_EQ(High(texts), 0);
    EXPECT_EQ(Low(values), 1);
    EXPECT_EQ(High(values), 0);
    EXPECT_EQ(Form->FResult[0][3].AsInteger(), 0);
}

TEST_F(CollectResultTest, PrintDateValueInEveryShape) {
    // The value is year, month and day in eight digits whatever the style. Style 4 counts years
    // from 1911, so 113 gives 2024. A blank mask or a missing year or day gives an empty value,
    // and CollectResult still succeeds without a message.
    struct TCase {
        const char* Style;
        const char* Separator;
        const char* Typed;
        const char* Value;
    } cases[] = {
        {"1", "/", "2024/05/06", "20240506"},
        {"1", "/", "  2024/05/06 ", "20240506"},
        {"1", "/", "", ""},
        {"1", "/", "    /  /  ", ""},
        {"1", "/", "/05/06", ""},
        {"1", "/", "2024/05/", ""},
        {"2", "-", "05-06-2024", "20240506"},
        {"3", ".", "06.05.2024", "20240506"},
        {"4", "/", "113/05/06", "20240506"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Style) + " '" + c.Typed + "'");
        delete Form;
        Form = nullptr;
        Start(c.Style, c.Separator);
        TypePrintDate(c.Typed);
        ASSERT_TRUE(Form->CollectResult());
        EXPECT_EQ(VarToStr(Form->FResult[2][3]), c.Value);
    }
    EXPECT_TRUE(Texts().empty());
}

// Style 4 from 2011 on: the print date's field has room for a three-digit
// Republic-of-China year, what the user types there is read as typed, and
// the job record holds that day.
TEST_F(CollectResultTest, StyleFourDatesTypedFrom2011OnReachTheRecord) {
    // Holds today at 1 June 2024, later than each date typed below, so the result does not depend
    // on the day of the run.
    test_support::ScopedTestClock clock(test_support::LocalMoment(2024, 6, 1));
    // Adding 1911 turns 099 into 2010 and 100 into 2011. The first two cases are neighbouring days
    // on both sides of the step to a three-digit year.
    struct {
        const char* Typed;
        const char* Shown;
        const char* Value;
    } cases[] = {
        {"0991231", "099/12/31", "20101231"},
        {"1000101", "100/01/01", "20110101"},
        {"1130506", "113/05/06", "20240506"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        delete Form;
        Form = nullptr;
        Start("4", "/");
        Form->Show();
        Form->pgOption->SetActivePage(Form->tsOption2);
        // The simulated keys go to the focused control, and the edit can take the focus only once
        // its page is active.
        Form->edPrintDate->SetFocus();
        ASSERT_TRUE(Form->edPrintDate->Focused());
        // Three places for the year; the 1 keeps the slashes in the text, and the blank stands for
        // places not yet filled.
        EXPECT_EQ(Form->edPrintDate->EditMask(), "999/99/99;1; ");
        // From the first place the seven digits run through the whole mask and step over the
        // slashes: 1130506 becomes 113/05/06.
        Form->edPrintDate->SetSelStart(0);
        vcl::SimulateText(c.Typed);
        EXPECT_EQ(Form->edPrintDate->Text(), c.Shown);
        EXPECT_TRUE(Form->CheckDateControl(Form->edPrintDate, false));
        ASSERT_TRUE(Form->CollectResult());
        EXPECT_EQ(VarToStr(Form->FResult[2][3]), c.Value);
    }
    EXPECT_TRUE(Texts().empty());
}

TEST_F(CollectResultTest, ItemsThatCannotBeStoredAreReportedAsE000030) {
    Start();
    // A text has no items, so storing one fails in the base class, and the test form's override
    // returns before it puts its own.
    Variant notAnArray = "x";
    EXPECT_FALSE(Form->GetConditionTexts(notAnArray, 2));
    EXPECT_EQ(Form->FMessageSpecs, "E;000030;I000011%s; ");
    // Message specs add up, so the first one is removed before the second call is checked.
    Form->FMessageSpecs.clear();
    EXPECT_FALSE(Form->GetConditionValues(notAnArray, 2));
    EXPECT_EQ(Form->FMessageSpecs, "E;000030; ");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"E000030I000011%s", "E000030"}));
}

class RangeValueTest : public CollectResultTest {
protected:
    // The panel is owned by Form and freed with it, so Start has to run before this.
    kqxr::TSelectPanel* AddPanel() {
        auto* panel = new kqxr::TSelectPanel(Form);
        panel->SetName("spTest");
        panel->SetParent(Form->tsOption1);
        return panel;
    }
};

TEST_F(RangeValueTest, RangeModeStoresTheTwoEditTexts) {
    Start();
    kqxr::TSelectPanel* panel = AddPanel();
    // Two settings lead to range mode: the range style, or the user-choice style with the choice
    // switched on. Both must store the same value.
    struct TCase {
        const char* Name;
        kqxr::TSelectStyle Style;
        bool UserChoice;
    } cases[] = {{"range style", kqxr::sp_Range, false},
                 {"user choice on", kqxr::sp_UserChoice, true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        panel->SetStyle(c.Style);
        panel->SetUserChoice(c.UserChoice);
        panel->BeginEdit()->SetText("A01");
        panel->EndEdit()->SetText("A09");
        // The target is the middle of three items, so a write to a neighbour would show.
        Variant values = vcl::VarArrayCreate({1, 3});
        Form->PutRangeValue(panel, values, 2);
        EXPECT_EQ(values[2], VarArrayOf({Mark4, "A01", "A09"}));
        EXPECT_TRUE(vcl::VarIsEmpty(values[1]));
        EXPECT_TRUE(vcl::VarIsEmpty(values[3]));
        // A range has no whole-value form: a negative index is out of bounds.
        EXPECT_THROW(Form->PutRangeValue(panel, values, -1), vcl::EVariantError);
    }
    Variant values = vcl::VarArrayCreate({1, 1});
    // A missing panel raises an exception instead of leaving the item quietly unfilled.
    EXPECT_THROW(Form->PutRangeValue(nullptr, values, 1), vcl::EInvalidOperation);
}

TEST_F(RangeValueTest, ListModeStoresOneRowPerItemWithItsSubItems) {
    Start();
    kqxr::TSelectPanel* panel = AddPanel();
    panel->SetStyle(kqxr::sp_UserChoice);
    // The same style as in the range test, but with the choice off it stores the list and not the
    // edits.
    panel->SetUserChoice(false);
    vcl::TListItem* a = panel->Items()->Add();
    a->SetCaption("A");
    a->SubItems()->Add("x");
    panel->Items()->Add()->SetCaption("B");
    // Each row is an array even without sub-items, so B is stored as {"B"} and not as a plain
    // text.
    const Variant list = VarArrayOf({Mark5, VarArrayOf({"A", "x"}), VarArrayOf({"B"})});

    Variant values = vcl::VarArrayCreate({1, 2});
    Form->PutRangeValue(panel, values, 1);
    EXPECT_EQ(values[1], list);
    EXPECT_TRUE(vcl::VarIsEmpty(values[2]));

    // A negative index makes the list the whole value.
    Variant whole = "before";
    Form->PutRangeValue(panel, whole, -1);
    EXPECT_EQ(whole, list);

    // An empty list is the marker alone.
    panel->Items()->Clear();
    Form->PutRangeValue(panel, values, 2);
    EXPECT_EQ(values[2], VarArrayOf({Mark5}));
}

TEST_F(RangeValueTest, DateRangesAreStoredAsDateTextsInOrder) {
    // Two filled ends are put in order, so 2024/12/31 to 2024/01/01 is stored as 20240101,
    // 20241231. An open end keeps its place: in the last case a swap would turn the lower limit
    // into an upper one.
    struct TCase {
        const char* From;
        const char* To;
        Variant Want;
    } cases[] = {
        {"2024/12/31", "2024/01/01", VarArrayOf({Mark4, "20240101", "20241231"})},
        {"2024/01/01", "2024/12/31", VarArrayOf({Mark4, "20240101", "20241231"})},
        {"", "2024/01/01", VarArrayOf({Mark4, "", "20240101"})},
        {"2024/12/31", "", VarArrayOf({Mark4, "20241231", ""})},
    };
    // One form serves all cases, because PutDateRange takes both texts as arguments; they are
    // written in the style and separator set here.
    Start("1", "/");
    for (const TCase& c : cases) {
        Variant values = vcl::VarArrayCreate({1, 3});
        Form->PutDateRange(c.From, c.To, 3, values);
        EXPECT_EQ(values[3], c.Want) << c.From << " - " << c.To;
    }
}

} // namespace
