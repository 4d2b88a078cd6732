// Footer and sign-off codes: validation, leaving the code edits, and the
// lookups.
#include "BaseRptTestSupport.h"

#include "controls/ExtPage.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/TabSheet.h"
#include "platform/ui/Keyboard.h"

#include <algorithm>

using namespace report_test;
using vcl::VarArrayOf;

namespace {

// Fixture with fake code records. The record key holds the kind and the code, kind 1 for footers
// and 2 for sign-offs; a validation is logged with an extra "01", so the record "CMSMS|1|F01"
// belongs to the check "CMSMS|01|1|F01".
class CodesTest : public ReportFormTest {
protected:
    void SetUp() override {
        ReportFormTest::SetUp();
        // A code record: code, three lines.
        Shell.Records["CMSMS|1|F01"] = {"F01", "第一行", "第二行", "第三行"};
        // Differs from F01 only in case, so a form that changed the case of a typed code would
        // show the wrong lines.
        Shell.Records["CMSMS|1|f01"] = {"f01", "小写一", "小写二", "小写三"};
        Shell.Records["CMSMS|2|S01"] = {"S01", "主管", "经理", "总经理"};
    }
    // Returns the code edit and then the three lines, the same order as in a record, so a block
    // can be compared with a record's fields directly.
    std::vector<std::string> Block(bool footer) const {
        if (footer)
            return {Form->edNoteID->Text(), Form->edNote1->Text(), Form->edNote2->Text(),
                    Form->edNote3->Text()};
        return {Form->edSignInID->Text(), Form->edSignIn1->Text(), Form->edSignIn2->Text(),
                Form->edSignIn3->Text()};
    }
    // Puts the same text in all four edits, so that a later check can tell cleared or refilled
    // edits from untouched ones.
    void FillBlock(bool footer, const std::string& text) {
        for (vcl::TEdit* e : footer ? std::vector<vcl::TEdit*>{Form->edNoteID, Form->edNote1,
                                                               Form->edNote2, Form->edNote3}
                                    : std::vector<vcl::TEdit*>{Form->edSignInID, Form->edSignIn1,
                                                               Form->edSignIn2, Form->edSignIn3})
            e->SetText(text);
    }
    int CodeChecks() const {
        // rfind with position 0 matches only at the start, so this counts the code validations and
        // leaves other logged checks out.
        return static_cast<int>(std::count_if(Shell.Checks.begin(), Shell.Checks.end(),
                                              [](const std::string& c) { return c.rfind("CMSMS|", 0) == 0; }));
    }
};

// One call of ValidateFooter or ValidateSignOff and what it must leave behind. Footer picks the
// method and the block, Report is passed on, and Result is the expected return value.
struct TValidateCase {
    const char* Name;
    bool Footer;
    std::string Code;
    bool Report;
    bool Result;
    std::vector<std::string> Block;   // code edit and lines afterwards
    std::vector<std::string> Dialogs;
    const char* Check;                // the validation asked, "" for none
};

class ValidateTest : public CodesTest, public testing::WithParamInterface<TValidateCase> {};

TEST_P(ValidateTest, CodeFillsOrClearsTheBlock) {
    const TValidateCase& c = GetParam();
    Start();
    ASSERT_TRUE(Started) << Form->FMessageSpecs;
    FillBlock(c.Footer, "旧");
    // Drops whatever was logged while the form started, so the log holds only the checks of the
    // call below.
    Shell.Checks.clear();
    bool result = c.Footer ? Form->ValidateFooter(c.Code, c.Report) : Form->ValidateSignOff(c.Code, c.Report);
    EXPECT_EQ(result, c.Result);
    EXPECT_EQ(Block(c.Footer), c.Block);
    EXPECT_EQ(Dialogs.Texts(), c.Dialogs);
    if (*c.Check == '\0')
        EXPECT_TRUE(Shell.Checks.empty());
    else
        EXPECT_EQ(Shell.Checks, std::vector<std::string>{c.Check});
}

// Four empty strings, one for the code edit and three for the lines: a cleared block as Block()
// returns it.
const std::vector<std::string> Cleared(4);

// F99 has no record. With Report it gives the warning and false, without Report no dialog and
// true, and the block is cleared both ways. S01 exists only under kind 2 and F01 only under kind
// 1, so each is unknown to the other method; this proves that the kind is part of the search.
// Footer warnings carry 100235, sign-off warnings 100236. The lambda turns Name into the test
// name, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Codes, ValidateTest,
    testing::Values(
        TValidateCase{"KnownFooter", true, "F01", true, true, {"F01", "第一行", "第二行", "第三行"}, {},
                      "CMSMS|01|1|F01"},
        TValidateCase{"FooterCodeLookedUpAsTyped", true, "f01", true, true,
                      {"f01", "小写一", "小写二", "小写三"}, {}, "CMSMS|01|1|f01"},
        TValidateCase{"EmptyFooterClears", true, "", true, true, Cleared, {}, ""},
        TValidateCase{"UnknownFooterWarns", true, "F99", true, false, Cleared, {"W000004R100235%s"},
                      "CMSMS|01|1|F99"},
        TValidateCase{"UnknownFooterSilentWithoutReport", true, "F99", false, true, Cleared, {},
                      "CMSMS|01|1|F99"},
        TValidateCase{"FooterCodeIsNoSignOffCode", true, "S01", true, false, Cleared,
                      {"W000004R100235%s"}, "CMSMS|01|1|S01"},
        TValidateCase{"KnownSignOff", false, "S01", true, true, {"S01", "主管", "经理", "总经理"}, {},
                      "CMSMS|01|2|S01"},
        TValidateCase{"UnknownSignOffWarns", false, "F01", true, false, Cleared, {"W000004R100236%s"},
                      "CMSMS|01|2|F01"},
        TValidateCase{"EmptySignOffClears", false, "", false, true, Cleared, {}, ""}),
    [](const testing::TestParamInfo<TValidateCase>& info) { return std::string(info.param.Name); });

// Leaving the code edits, with the form shown on its system page.
class LeaveCodeTest : public CodesTest {
protected:
    void Show() {
        Start();
        ASSERT_TRUE(Started) << Form->FMessageSpecs;
        Form->Show();
        // The code edits must be on the visible page before they can take the focus. The log is
        // emptied last, so that checks made while starting and showing do not count.
        Form->pgOption->SetActivePage(Form->tsOption2);
        Shell.Checks.clear();
    }
};

TEST_F(LeaveCodeTest, UnknownFooterCodeWarnsAndKeepsTheFocus) {
    Show();
    Form->edNoteID->SetFocus();
    Form->edNoteID->SetText("F99");
    // Moving the focus away is what triggers the check. The unknown code must bring the focus back
    // to the code edit and empty the whole block, the typed F99 included.
    Form->edNote1->SetFocus();
    EXPECT_EQ(Dialogs.Texts(), std::vector<std::string>{"W000004R100235%s"});
    EXPECT_EQ(Form->ActiveControl(), Form->edNoteID);
    EXPECT_EQ(Block(true), Cleared);
}

// Follows one count through three visits: entering F01 makes it 1, leaving again without a change
// keeps it at 1, and clearing the code is accepted without asking, so it is still 1 at the end.
TEST_F(LeaveCodeTest, ChangedCodeIsCheckedUnchangedIsNot) {
    Show();
    Form->edNoteID->SetFocus();
    Form->edNoteID->SetText("F01");
    Form->edNote1->SetFocus();
    EXPECT_EQ(Block(true), (std::vector<std::string>{"F01", "第一行", "第二行", "第三行"}));
    EXPECT_EQ(CodeChecks(), 1);
    // In and out again without a change: no second check.
    Form->edNoteID->SetFocus();
    Form->edNote1->SetFocus();
    EXPECT_EQ(CodeChecks(), 1);
    // Cleared: valid, and the lines go too.
    Form->edNoteID->SetFocus();
    Form->edNoteID->SetText("");
    Form->edNote1->SetFocus();
    EXPECT_EQ(Block(true), Cleared);
    EXPECT_EQ(CodeChecks(), 1);
    EXPECT_TRUE(Dialogs.Dialogs.empty());
}

TEST_F(LeaveCodeTest, SignOffCodeIsCheckedOnItsOwnKind) {
    Show();
    Form->edSignInID->SetFocus();
    Form->edSignInID->SetText("S01");
    Form->edSignIn1->SetFocus();
    // Compares the whole log, so a check on the footer kind or a second check would fail here too.
    EXPECT_EQ(Shell.Checks, std::vector<std::string>{"CMSMS|01|2|S01"});
    EXPECT_EQ(Block(false), (std::vector<std::string>{"S01", "主管", "经理", "总经理"}));
    // S99 has no record under kind 2, so the second visit must warn with the sign-off message and
    // return the focus.
    Form->edSignInID->SetFocus();
    Form->edSignInID->SetText("S99");
    Form->edSignIn1->SetFocus();
    EXPECT_EQ(Dialogs.Texts(), std::vector<std::string>{"W000004R100236%s"});
    EXPECT_EQ(Form->ActiveControl(), Form->edSignInID);
}

// The lookup answer is a list of records: code, name, three lines.
Variant LookupRecord(const char* code, const char* prefix) {
    // Builds a list with a single record. With "F07" and "页脚" the lines are 页脚1 to 页脚3; the name
    // in second place must not show up in the block.
    std::string p = prefix;
    return VarArrayOf({VarArrayOf({code, "名称", p + "1", p + "2", p + "3"})});
}

TEST_F(CodesTest, FooterLookupFillsTheBlockAndCountsAsEntered) {
    Start();
    ASSERT_TRUE(Started) << Form->FMessageSpecs;
    Form->LookupAnswer = LookupRecord("F07", "页脚");
    // Calls the key handler directly, so the form need not be shown. LookupAnswer has to be set
    // before, as it stands for the user's choice, and the request itself is recorded in Lookups.
    Form->F2KeyPressed(vcl::VK_F2, Form->edNoteID);
    ASSERT_EQ(Form->Lookups.size(), 1u);
    const TLookupCall& call = Form->Lookups[0];
    EXPECT_EQ(call.Table, "CMSMS");
    EXPECT_EQ(call.Kind, "01");
    EXPECT_EQ(call.Keys, "1");
    EXPECT_EQ(call.Extra, "");
    EXPECT_FALSE(call.Multi);
    EXPECT_EQ(Block(true), (std::vector<std::string>{"F07", "页脚1", "页脚2", "页脚3"}));
    // The looked-up code is the entered one: leaving does not check it.
    Shell.Checks.clear();
    // F07 has no record, so a check on leaving would be logged and find nothing. A count of 0
    // shows that the lookup also updated the code the form compares with.
    Form->edNoteIDExit(Form->edNoteID);
    EXPECT_EQ(CodeChecks(), 0);
}

TEST_F(CodesTest, SignOffLookupUsesItsKind) {
    Start();
    ASSERT_TRUE(Started) << Form->FMessageSpecs;
    Form->LookupAnswer = LookupRecord("S07", "签核");
    Form->F2KeyPressed(vcl::VK_F2, Form->edSignInID);
    ASSERT_EQ(Form->Lookups.size(), 1u);
    EXPECT_EQ(Form->Lookups[0].Keys, "2");
    EXPECT_EQ(Block(false), (std::vector<std::string>{"S07", "签核1", "签核2", "签核3"}));
    // The footer block must stay empty: a lookup fills only the block it was called from.
    EXPECT_EQ(Block(true), Cleared);
}

TEST_F(CodesTest, NoChoiceLeavesTheBlock) {
    Start();
    ASSERT_TRUE(Started) << Form->FMessageSpecs;
    FillBlock(true, "原");
    // An unassigned Variant and Null both mean that nothing was chosen. The block is filled
    // beforehand, so clearing it would be noticed, and the count of 2 shows that the lookup was
    // really asked both times.
    for (const Variant& answer : {Variant(), vcl::Null()}) {
        Form->LookupAnswer = answer;
        Form->F2KeyPressed(vcl::VK_F2, Form->edNoteID);
    }
    EXPECT_EQ(Form->Lookups.size(), 2u);
    EXPECT_EQ(Block(true), std::vector<std::string>(4, "原"));
}

TEST_F(CodesTest, FixedBlockIsNotChangedByALookup) {
    // Must be in place before Start(), which loads it into the form. The footer shows the first
    // field as its code and the fourth to sixth, 甲, 乙 and 丙, as its lines.
    Shell.Records["CMSMT|BASXR1"] = {"F01", "N", "", "甲", "乙", "丙", "", "Y", "", "", "", ""};
    Start();
    ASSERT_TRUE(Started) << Form->FMessageSpecs;
    Form->LookupAnswer = LookupRecord("F07", "页脚");
    Form->F2KeyPressed(vcl::VK_F2, Form->edNoteID);
    // The fixed footer must not even ask for a lookup, so the prepared F07 answer is never used.
    EXPECT_TRUE(Form->Lookups.empty());
    EXPECT_EQ(Block(true), (std::vector<std::string>{"F01", "甲", "乙", "丙"}));
    // The sign-off block of the same program is free.
    Form->LookupAnswer = LookupRecord("S07", "签核");
    Form->F2KeyPressed(vcl::VK_F2, Form->edSignInID);
    EXPECT_EQ(Block(false), (std::vector<std::string>{"S07", "签核1", "签核2", "签核3"}));
}

// F2 on an edit that holds no code must record no code lookup and leave the footer block empty.
TEST_F(CodesTest, OtherControlsGoToTheInheritedLookups) {
    Start();
    ASSERT_TRUE(Started) << Form->FMessageSpecs;
    Form->edPrintDate->SetText("2024/05/06");
    Form->F2KeyPressed(vcl::VK_F2, Form->edPrintDate);
    EXPECT_TRUE(Form->Lookups.empty());
    EXPECT_EQ(Block(true), Cleared);
}

} // namespace
