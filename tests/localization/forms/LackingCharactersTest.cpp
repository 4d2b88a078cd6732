// A traditional-Chinese user interface over a simplified database: texts
// of the database with characters Big5 lacks ("¥", "©") reach the form
// with those characters as they are and the rest converted.
#include "FormsTestSupport.h"

#include "controls/ExtPage.h"
#include "controls/SelectPnl.h"
#include "platform/stdctrls/ListItem.h"
#include "platform/stdctrls/ListItems.h"
#include "platform/ui/Keyboard.h"

using namespace forms_test;

namespace {

// Runs without the shipped language files, so the Big5 forms expected here come from conversion
// alone.
class LackingCharacters : public TFormUnderCodePage {
protected:
    LackingCharacters() : TFormUnderCodePage("950") {}
};

TEST_F(LackingCharacters, TheDefaultCurrencyWithAYenSignPassesItsCheck) {
    ASSERT_TRUE(Start());
    Form->Show();
    // Both directions of text, design to screen and database to screen, must be converting, or the
    // checks below would prove nothing.
    ASSERT_EQ(Form->GetUIConvertMode(), kqxr::cmGBToBig5);
    ASSERT_EQ(Form->GetDBConvertMode(), kqxr::cmGBToBig5);
    EXPECT_EQ(Form->ed04->Text(), "RMB");
    framework_test::TDialogRecorder dialogs;
    Form->pgOption->SetActivePage(Form->tsOption1);
    // Moving the focus from the currency field into another editor makes the form check the field
    // as it does for a user.
    Form->ed04->SetFocus();
    Form->sp05->BeginEdit()->SetFocus();
    // The streamed Texts()[0] is evaluated only on failure, when there is at least one text.
    EXPECT_TRUE(dialogs.Texts().empty()) << dialogs.Texts()[0];
    EXPECT_FALSE(Form->FCheckFailed);
    Variant record;
    ASSERT_TRUE(Form->CheckValue("CMSMF", "01", false, record, Variant("RMB")));
    EXPECT_EQ(vcl::VarToStr(record[1]), "人民幣");
    EXPECT_EQ(vcl::VarToStr(record[2]), "¥");
}

TEST_F(LackingCharacters, ALookupAnswerRowWithAYenSignIsAdded) {
    Masters.LookupAnswer = Records({{"D01", "东方业务部"}, {"D02", "¥ 结算部"}, {"D03", "円高商社"}});
    ASSERT_TRUE(Start());
    Form->Show();
    Form->pgOption->SetActivePage(Form->tsOption1);
    Form->F2KeyPressed(vcl::VK_F2, Form->sp02->ListView());
    std::vector<std::vector<std::string>> rows = kqxr52_test::ListRows(Form->sp02->RangeValue());
    // Only D02 mixes both cases: its sign stays while the characters after it are converted.
    const std::vector<std::vector<std::string>> expected{
        {"D01", "東方業務部"}, {"D02", "¥ 結算部"}, {"D03", "円高商社"}};
    EXPECT_EQ(rows, expected);
}

TEST_F(LackingCharacters, AFooterLineWithACopyrightSignDoesNotFailTheStart) {
    // Must be set before Start(), which already fills the fields from it. Entries 3 to 5 are the
    // footer lines and 9 to 11 the sign-off lines, so edSignIn3 shows entry 11.
    Masters.PrintSettings = {"N01", "Y", "", "© 2024 东方公司", "版权所有", "",
                             "S01", "Y", "", "制表", "审核", "签核"};
    // Created before Start() so that a dialog raised during initialisation is recorded.
    framework_test::TDialogRecorder dialogs;
    ASSERT_TRUE(Start());
    EXPECT_TRUE(dialogs.Texts().empty());
    EXPECT_EQ(Form->edNoteID->Text(), "N01");
    EXPECT_EQ(Form->edNote1->Text(), "© 2024 東方公司");
    EXPECT_EQ(Form->edNote2->Text(), "版權所有");
    EXPECT_EQ(Form->edSignIn3->Text(), "簽核");
}

} // namespace
