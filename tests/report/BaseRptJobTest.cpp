// What the report options add to the job and to a saved scheme: the
// condition items before the print date, environment items 13 and 14, the
// report format code, the scheme fields.
#include "BaseRptTestSupport.h"

#include "controls/BtChkBox.h"
#include "controls/DBLabel.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/GroupBox.h"
#include "platform/stdctrls/TabSheet.h"

using namespace report_test;
using vcl::VarToStr;

namespace {

// Reads the bounds from the array itself, so it serves any one-dimensional array whatever its
// lower bound. VarToStr drops the element type, so a Boolean comes back as "True" or "False"; the
// tests check Type() separately where it matters.
std::vector<std::string> TextsOf(const Variant& array) {
    std::vector<std::string> texts;
    for (int i = vcl::VarArrayLowBound(array, 1); i <= vcl::VarArrayHighBound(array, 1); ++i)
        texts.push_back(VarToStr(array[i]));
    return texts;
}

class JobTest : public ReportFormTest {
protected:
    // Gives the two blocks different data so that a swap would show: the sign-off has a gap in its
    // second line and its box checked, the footer has a gap in its third line and its box left as
    // start-up set it. Call it after Start, since it needs the form.
    void Fill() {
        Form->edSignInID->SetText("S01");
        Form->edSignIn1->SetText("主管");
        Form->edSignIn2->SetText("");
        Form->edSignIn3->SetText("总经理");
        Form->chkSignInEPPrint->SetChecked(true);
        Form->edNoteID->SetText("F01");
        Form->edNote1->SetText("页脚一行");
        Form->edNote2->SetText("页脚二行");
        Form->edNote3->SetText("");
        Form->cboDateType->SetItemIndex(0);
    }
};

TEST_F(JobTest, ReportItemsStandBeforeThePrintDate) {
    Start();
    ASSERT_TRUE(Started) << Form->FMessageSpecs;
    Fill();
    // A program with ten conditions of its own.
    const int n = 10;
    // Items arrays start at 1. With n = 10 the program owns 1 to 10, the report adds 11, 12 and
    // 13, and the print date belongs at 14.
    Variant texts = Items(n + 4), values = Items(n + 4);
    Form->PutReportTexts(texts, n);
    Form->PutReportValues(values, n);

    EXPECT_EQ(TextsOf(texts[11]), (std::vector<std::string>{"签核", "grpSignIn"}));
    EXPECT_EQ(TextsOf(texts[12]), (std::vector<std::string>{"页脚", "grpNote"}));
    EXPECT_EQ(TextsOf(texts[13]), (std::vector<std::string>{"日期类型", "cboDateType"}));

    // A block's value holds the box's text, its checked state, the code and then three lines. An
    // empty line keeps its slot, so "总经理" stays at element 5 although the line before it is blank.
    EXPECT_EQ(TextsOf(values[11]),
              (std::vector<std::string>{"每页打印签核", "True", "S01", "主管", "", "总经理"}));
    // The text comparison would also pass with the string "True", so the Boolean type is pinned
    // here.
    EXPECT_EQ(values[11][1].Type(), vcl::varBoolean);
    EXPECT_EQ(TextsOf(values[12]),
              (std::vector<std::string>{"每页打印页脚", "False", "F01", "页脚一行", "页脚二行", ""}));
    EXPECT_EQ(values[12][1].Type(), vcl::varBoolean);
    // The first element is the list index plus one: Fill selects index 0, so the value is the
    // integer 1, followed by the item's text.
    EXPECT_EQ(values[13][0].Type(), vcl::varInteger);
    EXPECT_EQ(TextsOf(values[13]), (std::vector<std::string>{"1", "公历 YYYYMMDD"}));
    // The print date's place and the program's own items are not touched.
    for (int i : {1, 10, 14}) {
        // Start and end of the program's range (1 and 10) and the print date's slot (14) must
        // still be empty after both calls.
        EXPECT_TRUE(vcl::VarIsEmpty(texts[i])) << i;
        EXPECT_TRUE(vcl::VarIsEmpty(values[i])) << i;
    }
}

TEST_F(JobTest, FormPrintingProgramsAddFontSizeAndWidthFirst) {
    // Kind "F" puts three items ahead of the usual ones. With n = 2 the font is at 3, the size at
    // 4, the width at 5, the sign-off, footer and date type at 6 to 8, and the print date at 9.
    Start("F");
    ASSERT_TRUE(Started) << Form->FMessageSpecs;
    Fill();
    const int n = 2;
    Variant texts = Items(n + 7), values = Items(n + 7);
    Form->PutReportTexts(texts, n);
    Form->PutReportValues(values, n);
    EXPECT_EQ(TextsOf(texts[3]), (std::vector<std::string>{"字型", ""}));
    EXPECT_EQ(TextsOf(texts[4]), (std::vector<std::string>{"字型大小", ""}));
    EXPECT_EQ(TextsOf(texts[5]), (std::vector<std::string>{"报表可印宽度", ""}));
    // These three values are plain scalars, not arrays like the block values, so they are read
    // without a second index.
    EXPECT_EQ(VarToStr(values[3]), "宋体");
    EXPECT_EQ(values[4].Type(), vcl::varInteger);
    EXPECT_EQ(values[4].AsInteger(), 0);
    EXPECT_EQ(values[5].AsInteger(), 0);
    EXPECT_EQ(TextsOf(texts[6]), (std::vector<std::string>{"签核", "grpSignIn"}));
    EXPECT_EQ(TextsOf(texts[8]), (std::vector<std::string>{"日期类型", "cboDateType"}));
    EXPECT_TRUE(vcl::VarIsEmpty(texts[9]));
}

TEST_F(JobTest, CollectedJobCarriesTheReportItemsAndOutputs) {
    Start();
    ASSERT_TRUE(Started) << Form->FMessageSpecs;
    Fill();
    // The report file output (1) is on from start-up and this click adds the web page (2), which
    // gives the 3 expected in environment item 13.
    Form->chkHTML->Click();
    Form->SetReportFormat("b");
    // CollectResult runs the whole assembly, inherited part included. FResult then holds the
    // environment at 0, the condition texts at 1 and the condition values at 2.
    ASSERT_TRUE(Form->CollectResult()) << Form->FMessageSpecs;
    const Variant& job = Form->FResult;
    ASSERT_EQ(vcl::VarArrayHighBound(job[0], 1), 14);
    EXPECT_EQ(job[0][13].AsInteger(), 3);
    EXPECT_EQ(VarToStr(job[0][14]), "B");
    // The form has no conditions of its own, so the three report items take 1 to 3 and the print
    // date closes the list at 4.
    ASSERT_EQ(vcl::VarArrayHighBound(job[1], 1), 4);
    EXPECT_EQ(VarToStr(job[1][1][1]), "grpSignIn");
    EXPECT_EQ(VarToStr(job[1][2][1]), "grpNote");
    EXPECT_EQ(VarToStr(job[1][3][1]), "cboDateType");
    EXPECT_EQ(VarToStr(job[1][4][1]), "edPrintDate");
    // The indexes read as values, item, element: element 2 of the sign-off is its code, and
    // element 3 of the footer is its first line.
    EXPECT_EQ(VarToStr(job[2][1][2]), "S01");
    EXPECT_EQ(VarToStr(job[2][2][3]), "页脚一行");
    EXPECT_EQ(job[2][3][0].AsInteger(), 1);
    EXPECT_TRUE(Dialogs.Dialogs.empty());
}

TEST_F(JobTest, FailedInheritedItemsStopBeforeTheReportItems) {
    Start();
    ASSERT_TRUE(Started) << Form->FMessageSpecs;
    // Too short for the print date at item 4: the inherited part fails.
    Variant texts = Items(3), values = Items(3);
    // With no conditions before them the report items would fit in slots 1 to 3, so finding those
    // slots empty afterwards shows that the inherited part runs first and that its failure ends
    // the call.
    EXPECT_FALSE(Form->GetConditionTexts(texts, 0));
    EXPECT_FALSE(Form->GetConditionValues(values, 0));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(vcl::VarIsEmpty(texts[i])) << i;
        EXPECT_TRUE(vcl::VarIsEmpty(values[i])) << i;
    }
}

// The report format code as the program sets it and item 14 carries it.
struct TFormatCase {
    // Becomes the test name's suffix, so it has to be unique in the list and made of letters,
    // digits or underscores.
    const char* Name;
    const char* Code;
    const char* Stored;
};

class ReportFormatTest : public ReportFormTest, public testing::WithParamInterface<TFormatCase> {};

TEST_P(ReportFormatTest, CodeIsTrimmedUpperCasedAndCut) {
    const TFormatCase& c = GetParam();
    Start();
    ASSERT_TRUE(Started) << Form->FMessageSpecs;
    // A first code is set so that the empty case proves a replacement: "Z" has to be gone
    // afterwards, not merely never set.
    Form->SetReportFormat("Z");
    Form->SetReportFormat(c.Code);
    EXPECT_EQ(Form->ReportFormat(), c.Stored);
    Variant env = Items(14);
    Form->GetEnvironment(env);
    EXPECT_EQ(VarToStr(env[14]), c.Stored);
    EXPECT_EQ(env[13].AsInteger(), 1);
}

// The last case fixes the order of the steps. Trimming "  0123456789xyz" first leaves 13
// characters, cut to "0123456789"; cutting to ten first would keep the two blanks and end in
// "01234567".
INSTANTIATE_TEST_SUITE_P(
    Codes, ReportFormatTest,
    testing::Values(TFormatCase{"A", "A", "A"}, TFormatCase{"LowerB", "b", "B"},
                    TFormatCase{"PaddedC", "  c ", "C"}, TFormatCase{"Empty", "", ""},
                    TFormatCase{"LongerThanTen", "abcdefghijkl", "ABCDEFGHIJ"},
                    TFormatCase{"CutAfterTrimming", "  0123456789xyz", "0123456789"}),
    [](const testing::TestParamInfo<TFormatCase>& info) { return std::string(info.param.Name); });

TEST_F(JobTest, SchemeFieldsEndWithTheFooterThenTheSignOffBlock) {
    Start();
    ASSERT_TRUE(Started) << Form->FMessageSpecs;
    Form->BuildSchemeFieldList();
    const std::string blocks =
        "edNoteID.text;edNote1.text;edNote2.text;edNote3.text;chkNoteEPPrint.checked;"
        "edSignInID.text;edSignIn1.text;edSignIn2.text;edSignIn3.text;chkSignInEPPrint.checked;";
    // Guards the subtraction below: with a shorter list the unsigned result would wrap round and
    // substr would throw.
    ASSERT_GE(Form->FSchemeFields.size(), blocks.size()) << Form->FSchemeFields;
    EXPECT_EQ(Form->FSchemeFields.substr(Form->FSchemeFields.size() - blocks.size()), blocks);
    // Nothing else of the system page is stored.
    EXPECT_EQ(Form->FSchemeFields.find("cboDateType"), std::string::npos);
    EXPECT_EQ(Form->FSchemeFields.find("chkView"), std::string::npos);
    // A second build does not repeat the blocks.
    Form->BuildSchemeFieldList();
    // Equal first and last positions mean the blocks do not occur twice.
    EXPECT_EQ(Form->FSchemeFields.find(blocks), Form->FSchemeFields.rfind(blocks));
}

TEST_F(JobTest, SchemeFieldsTakeEditsAndCheckBoxesOfTheGroupOnly) {
    Start();
    ASSERT_TRUE(Started) << Form->FMessageSpecs;
    // A group the form does not know, with an edit, a label and a box.
    auto* group = new vcl::TGroupBox(Form);
    // The group needs no name, because it is passed to AppendGroupSchemeFields directly. The form
    // owns every control made here and frees them with itself.
    group->SetParent(Form->tsOption2);
    auto* edit = new vcl::TEdit(Form);
    edit->SetName("edExtra");
    edit->SetParent(group);
    auto* label = new kqxr::TDBLabel(Form);
    label->SetName("lblExtra");
    label->SetParent(group);
    auto* box = new kqxr::TBitCheckBox(Form);
    box->SetName("chkExtra");
    box->SetParent(group);
    auto* combo = new vcl::TComboBox(Form);
    combo->SetName("cboExtra");
    combo->SetParent(group);
    // The seed text shows that the method appends to the list and does not start it afresh.
    Form->FSchemeFields = "x;";
    Form->AppendGroupSchemeFields(group);
    // Edits are stored by text and check boxes by checked state, in the order they were put into
    // the group; the label and the combo box leave no entry.
    EXPECT_EQ(Form->FSchemeFields, "x;edExtra.text;chkExtra.checked;");
}

} // namespace
