// The report options at start-up: counts and kind, the date styles, the
// program's print settings, the report font, and the output boxes.
#include "BaseRptTestSupport.h"

#include "controls/BtChkBox.h"
#include "controls/F2Button.h"
#include "platform/classes/StringList.h"
#include "platform/stdctrls/BitBtn.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"

using namespace report_test;
using vcl::VarArrayOf;
using vcl::VarToStr;

namespace {

// A print-settings record: footer code, may-change flag, (unused), three
// lines, then the same for the sign-off.
std::vector<Variant> PrintSettings(const char* footerFlag, const char* signOffFlag) {
    // The footer takes indexes 0 to 5 and the sign-off 6 to 11, which puts the two flags at 1 and
    // 7.
    return {"F01", footerFlag, "", "页脚甲", "页脚乙", "页脚丙",
            "S01", signOffFlag, "", "签核甲", "签核乙", "签核丙"};
}

TEST_F(ReportFormTest, StartUpSetsTheCountsKindOutputsAndWidth) {
    // The width before start-up is taken from a second form that is never started. It is destroyed
    // when the lambda returns, before the form under test exists.
    const int designWidth = [] {
        std::unique_ptr<TTestReportForm> plain(vcl::CreateForm<TTestReportForm>(nullptr));
        return plain->Width();
    }();
    Start();
    ASSERT_TRUE(Started) << Form->FMessageSpecs;
    EXPECT_EQ(Form->FEnvCount, 14);
    // Sign-off, footer, date type and print date make the four fixed conditions. The total is the
    // same because the form adds none of its own.
    EXPECT_EQ(Form->FFixedConditionCount, 4);
    EXPECT_EQ(Form->FConditionCount, 4);
    EXPECT_EQ(Form->FProgramKind, "R");
    EXPECT_EQ(Form->ReportOutputs(), 1);
    EXPECT_EQ(Form->ReportFormat(), "");
    EXPECT_EQ(Form->ReportFontSize(), 0);
    EXPECT_EQ(Form->ReportWidth(), 0);
    // Start-up widens the form by 80 pixels over the width it was created with.
    EXPECT_EQ(Form->Width(), designWidth + 80);
    EXPECT_TRUE(Form->btnQuery->Visible());
    for (vcl::TEdit* line : {Form->edNote1, Form->edNote2, Form->edNote3, Form->edSignIn1,
                             Form->edSignIn2, Form->edSignIn3})
        EXPECT_EQ(line->MaxLength(), 255) << line->Name();
    EXPECT_EQ(Form->edNoteID->MaxLength(), 6);
    EXPECT_EQ(Form->edSignInID->MaxLength(), 6);
    // The program asks for its own print settings.
    EXPECT_NE(std::find(Shell.Checks.begin(), Shell.Checks.end(), "CMSMT|01|BASXR1"),
              Shell.Checks.end());
    EXPECT_TRUE(Dialogs.Dialogs.empty());
}

TEST_F(ReportFormTest, FailedStartUpReadsNoPrintSettings) {
    // Built by hand because Start passes the standard parameters, and this case needs too few of
    // them. Keeping the form in the fixture's member lets TearDown delete it.
    Form = vcl::CreateForm<TTestReportForm>(nullptr);
    Form->SetModulePath("/opt/vkr/BASXR1C.so");
    Form->FHostObject = Variant(std::make_shared<TReportHost>(Shell));
    // The record exists and carries "N" flags, so reading it by mistake would show: the code would
    // become "F01" and the footer button would be disabled.
    Shell.Records["CMSMT|BASXR1"] = PrintSettings("N", "N");
    // Three parameters only: the start-up reports and fails.
    EXPECT_FALSE(Form->InitForm(VarArrayOf({"U01", "C01", "DB1"})));
    // rfind with start position 0 tests for a prefix: it returns 0 when the check begins with
    // "CMSMT" and npos otherwise.
    for (const std::string& check : Shell.Checks) EXPECT_EQ(check.rfind("CMSMT", 0), std::string::npos);
    EXPECT_EQ(Form->edNoteID->Text(), "");
    EXPECT_TRUE(Form->btnNote->Enabled());
}

TEST_F(ReportFormTest, FormPrintingProgramsGetThreeMoreItemsAndNoDirectQuery) {
    Start("F");
    ASSERT_TRUE(Started) << Form->FMessageSpecs;
    // The four usual conditions plus font, font size and printable width.
    EXPECT_EQ(Form->FFixedConditionCount, 7);
    EXPECT_EQ(Form->FConditionCount, 7);
    EXPECT_FALSE(Form->btnQuery->Visible());
}

// One start-up of the date-type list: the two system options that go in, then the items, the
// selection and the condition value that must come out.
struct TDateTypeCase {
    const char* Name;
    const char* Sys026;
    const char* DateStyle;
    std::vector<std::string> Items;
    // Counts from 0, with -1 for no selection. The value sent with the job is one higher, so no
    // selection becomes 0 with an empty text.
    int ItemIndex;
    int ValueIndex;          // first element of the date-type value
    const char* ValueText;   // second element
};

class DateTypeTest : public ReportFormTest, public testing::WithParamInterface<TDateTypeCase> {};

// The style code is the place in this list counted from 1, so "5" selects index 4. The two 民国年
// styles stand last, and dropping them leaves the places of the others unchanged.
const std::vector<std::string> AllStyles{"公历 YYYYMMDD", "公历 MMDDYYYY", "公历 DDMMYYYY",
                                         "民国年 YYMMDD", "民国年 YYYMMDD"};
const std::vector<std::string> WesternStyles{"公历 YYYYMMDD", "公历 MMDDYYYY", "公历 DDMMYYYY"};

TEST_P(DateTypeTest, ListAndSelectionFollowTheSystemOptions) {
    const TDateTypeCase& c = GetParam();
    Shell.SysOptions["Sys001"] = c.DateStyle;
    // An empty case value leaves the option out of the shell altogether instead of storing an
    // empty one. Both options have to be set before Start, because start-up fills the list from
    // them.
    if (*c.Sys026 != '\0') Shell.SysOptions["SYS026"] = c.Sys026;
    Start();
    ASSERT_TRUE(Started) << Form->FMessageSpecs;
    std::vector<std::string> items;
    for (int i = 0; i < Form->cboDateType->Items()->Count(); ++i)
        items.push_back(Form->cboDateType->Items()->Strings(i));
    EXPECT_EQ(items, c.Items);
    EXPECT_EQ(Form->cboDateType->ItemIndex(), c.ItemIndex);
    // With no program conditions the date type is item 3, and the fourth slot is the print date's.
    Variant values = Items(4);
    Form->PutReportValues(values, 0);
    EXPECT_EQ(values[3][0].AsInteger(), c.ValueIndex);
    EXPECT_EQ(VarToStr(values[3][1]), c.ValueText);
}

// With SYS026 at "2" three styles remain. Style "3" still finds index 2, but "4" would need index
// 3, which is past the end, so nothing is selected and the value is 0.
INSTANTIATE_TEST_SUITE_P(
    Styles, DateTypeTest,
    testing::Values(
        TDateTypeCase{"AllStylesSecondSelected", "", "2", AllStyles, 1, 2, "公历 MMDDYYYY"},
        TDateTypeCase{"RocStyleKeptWithoutSys026", "1", "5", AllStyles, 4, 5, "民国年 YYYMMDD"},
        TDateTypeCase{"Sys026DropsTheRocStyles", "2", "3", WesternStyles, 2, 3, "公历 DDMMYYYY"},
        TDateTypeCase{"Sys026WithRocStyleFourSelectsNothing", "2", "4", WesternStyles, -1, 0, ""},
        TDateTypeCase{"Sys026WithRocStyleFiveSelectsNothing", "2", "5", WesternStyles, -1, 0, ""},
        TDateTypeCase{"UnknownStyleSelectsNothing", "", "9", AllStyles, -1, 0, ""}),
    [](const testing::TestParamInfo<TDateTypeCase>& info) { return std::string(info.param.Name); });

// The flags are what the record holds; the two Fixed members say whether the block must then be
// closed to the user. HasRecord false means the flags are not used at all.
struct TPrintCase {
    const char* Name;
    bool HasRecord;
    const char* FooterFlag;
    const char* SignOffFlag;
    bool FooterFixed;
    bool SignOffFixed;
};

class PrintSettingsTest : public ReportFormTest, public testing::WithParamInterface<TPrintCase> {};

TEST_P(PrintSettingsTest, RecordFillsTheBlocksAndFlagsDecideWhoMayChangeThem) {
    const TPrintCase& c = GetParam();
    // Without a record the validator answers false and leaves its data argument alone, which
    // stands for a program with no print settings.
    if (c.HasRecord) Shell.Records["CMSMT|BASXR1"] = PrintSettings(c.FooterFlag, c.SignOffFlag);
    Start();
    ASSERT_TRUE(Started) << Form->FMessageSpecs;
    auto texts = [](std::initializer_list<vcl::TEdit*> edits) {
        std::vector<std::string> t;
        for (vcl::TEdit* e : edits) t.push_back(e->Text());
        return t;
    };
    std::vector<std::string> footer = texts({Form->edNoteID, Form->edNote1, Form->edNote2, Form->edNote3});
    std::vector<std::string> signOff =
        texts({Form->edSignInID, Form->edSignIn1, Form->edSignIn2, Form->edSignIn3});
    if (c.HasRecord) {
        EXPECT_EQ(footer, (std::vector<std::string>{"F01", "页脚甲", "页脚乙", "页脚丙"}));
        EXPECT_EQ(signOff, (std::vector<std::string>{"S01", "签核甲", "签核乙", "签核丙"}));
    } else {
        // A vector of four empty strings: the code and the three lines.
        EXPECT_EQ(footer, std::vector<std::string>(4));
        EXPECT_EQ(signOff, std::vector<std::string>(4));
    }
    // A fixed block is closed in two ways at once, with its lookup button disabled and its four
    // edits read-only. The blocks are checked separately because each follows its own flag.
    EXPECT_EQ(Form->btnNote->Enabled(), !c.FooterFixed);
    EXPECT_EQ(Form->btnSignIn->Enabled(), !c.SignOffFixed);
    for (vcl::TEdit* e : {Form->edNoteID, Form->edNote1, Form->edNote2, Form->edNote3})
        EXPECT_EQ(e->ReadOnly(), c.FooterFixed) << e->Name();
    for (vcl::TEdit* e : {Form->edSignInID, Form->edSignIn1, Form->edSignIn2, Form->edSignIn3})
        EXPECT_EQ(e->ReadOnly(), c.SignOffFixed) << e->Name();
}

// The last case shows how strict the flag is: lower-case "y" and an empty flag both fix their
// block, so anything meant to be editable needs a capital "Y".
INSTANTIATE_TEST_SUITE_P(
    Records, PrintSettingsTest,
    testing::Values(TPrintCase{"NoRecordLeavesBothEditableAndEmpty", false, "", "", false, false},
                    TPrintCase{"FooterFixed", true, "N", "Y", true, false},
                    TPrintCase{"SignOffFixed", true, "Y", "N", false, true},
                    TPrintCase{"OnlyYMeansEditable", true, "y", "", true, true}),
    [](const testing::TestParamInfo<TPrintCase>& info) { return std::string(info.param.Name); });

TEST_F(ReportFormTest, ShortPrintSettingsRecordFillsWhatItHas) {
    // Four elements reach as far as the first footer line. The remaining lines stay empty, and the
    // sign-off's flag at index 7 does not exist.
    Shell.Records["CMSMT|BASXR1"] = {"F02", "Y", "", "只有一行"};
    Start();
    ASSERT_TRUE(Started) << Form->FMessageSpecs;
    EXPECT_EQ(Form->edNoteID->Text(), "F02");
    EXPECT_EQ(Form->edNote1->Text(), "只有一行");
    EXPECT_EQ(Form->edNote2->Text(), "");
    EXPECT_TRUE(Form->btnNote->Enabled());
    // No flag for the sign-off: its block is fixed (and empty).
    EXPECT_FALSE(Form->btnSignIn->Enabled());
    EXPECT_TRUE(Form->edSignInID->ReadOnly());
}

// The report font by the user-interface and system code pages.
struct TFontCase {
    const char* Name;
    const char* UICodePage;
    const char* SystemCodePage;
    const char* Font;
};

// Each case needs its own installation and system code page, both in place before the form starts.
class ReportFontTest : public ReportFormTest, public testing::WithParamInterface<TFontCase> {};

TEST_P(ReportFontTest, FontFollowsTheConvertMode) {
    const TFontCase& c = GetParam();
    // The old installation is destroyed before the new one is built. Assigning directly would
    // construct the new one while the old still existed and destroy the old one afterwards.
    Install.reset();
    Install = std::make_unique<TInstallation>(c.UICodePage);
    // Holds the system code page for the rest of the test, so it has to be declared before Start
    // and stay in scope until the check.
    test_support::ScopedEnv acp("VKR_ACP", std::string(c.SystemCodePage));
    Start();
    ASSERT_TRUE(Started) << Form->FMessageSpecs;
    EXPECT_EQ(Form->ReportFontName(), c.Font);
}

// When both code pages agree the font has its native name, as in 细明体's traditional spelling for
// 950 on 950. When they differ the Latin name is used: 950 on 936 gives "MingLiU" and 936 on 950
// gives "SimSun".
INSTANTIATE_TEST_SUITE_P(
    CodePages, ReportFontTest,
    testing::Values(TFontCase{"SimplifiedOnSimplified", "936", "936", "宋体"},
                    TFontCase{"TraditionalOnSimplified", "950", "936", "MingLiU"},
                    TFontCase{"TraditionalOnTraditional", "950", "950", "細明體"},
                    TFontCase{"SimplifiedOnTraditional", "936", "950", "SimSun"},
                    TFontCase{"WesternAlsoSongti", "437", "437", "宋体"}),
    [](const testing::TestParamInfo<TFontCase>& info) { return std::string(info.param.Name); });

// Output boxes: clicks in order, the outputs after them, item 13, and
// whether the last box was refused.
struct TOutputCase {
    const char* Name;
    std::vector<std::string> Clicks;
    // A sum of flags: 1 for the report file, 2 for the web page and 4 for direct printing.
    int Outputs;
    bool Refused;
};

class OutputTest : public ReportFormTest, public testing::WithParamInterface<TOutputCase> {};

TEST_P(OutputTest, BoxesSetTheOutputsAndItem13) {
    const TOutputCase& c = GetParam();
    Start();
    ASSERT_TRUE(Started) << Form->FMessageSpecs;
    // The order matters, since each click toggles a box and the refusal depends on what is still
    // checked at that moment.
    for (const std::string& name : c.Clicks) {
        auto* box = dynamic_cast<kqxr::TBitCheckBox*>(Form->FindComponent(name));
        ASSERT_NE(box, nullptr) << name;
        box->Click();
    }
    // The form's own figure and environment item 13 must agree, because the job carries the
    // latter.
    EXPECT_EQ(Form->ReportOutputs(), c.Outputs);
    Variant env = Items(14);
    Form->GetEnvironment(env);
    EXPECT_EQ(env[13].AsInteger(), c.Outputs);
    if (c.Refused) {
        // Exactly one message is expected. Both boxes end up unchecked while the outputs keep
        // their last value, so read ReportOutputs and not the boxes to learn what will be
        // produced.
        EXPECT_EQ(Dialogs.Texts(), std::vector<std::string>{"I000005"});
        EXPECT_FALSE(Form->chkView->Checked() || Form->chkHTML->Checked());
    } else {
        EXPECT_TRUE(Dialogs.Dialogs.empty());
    }
}

// In the longest case the outputs go from 1 to 3 with the web page, to 2 when the report file is
// switched off, and stay at 2 when the last box is refused.
INSTANTIATE_TEST_SUITE_P(
    Clicks, OutputTest,
    testing::Values(TOutputCase{"ReportFileByDefault", {}, 1, false},
                    TOutputCase{"ReportFilePlusWebPage", {"chkHTML"}, 3, false},
                    TOutputCase{"WebPageOnly", {"chkHTML", "chkView"}, 2, false},
                    TOutputCase{"LastBoxUncheckedKeepsTheOutputs", {"chkView"}, 1, true},
                    TOutputCase{"LastWebBoxUncheckedKeepsWebPage", {"chkHTML", "chkView", "chkHTML"},
                                2, true}),
    [](const testing::TestParamInfo<TOutputCase>& info) { return std::string(info.param.Name); });

TEST_F(ReportFormTest, DefaultOptionClicksDirectPrint) {
    Start();
    ASSERT_TRUE(Started) << Form->FMessageSpecs;
    Form->chkDirectPrint->SetEnabled(true);
    // The default option acts like a click on the direct print box, so the outputs change along
    // with the check mark.
    Form->ToggleDefaultOption();
    EXPECT_TRUE(Form->chkDirectPrint->Checked());
    // Direct printing is added to the report file and does not replace it: 1 + 4 = 5.
    EXPECT_EQ(Form->ReportOutputs(), 1 + 4);
}

} // namespace
