// The message record and the catalogue lookups of the condition form.
#include "FrameworkTestSupport.h"

#include "platform/stdctrls/BitBtn.h"

using namespace framework_test;
using kqxr::TfrmBaseGene;

namespace {

// Calls the message methods of the form directly and compares the two records they leave:
// FMessageSpecs holds the messages asked for, FMessageTexts the texts they came out as. Dialogs
// tells a message that was shown from one that was just recorded. The form has a host object but
// is not started with InitForm, so message lookups work from the host alone.
class MessagesTest : public testing::Test {
protected:
    void SetUp() override {
        kqxr::RegisterFrameworkClasses();
        Form = vcl::CreateForm<TfrmBaseGene>(nullptr);
        Form->FHostObject = Variant(std::make_shared<THost>(Calls, THostOptions{}));
    }
    void TearDown() override { delete Form; }
    TInstallation Install;
    TDialogRecorder Dialogs;
    TCalls Calls;
    TfrmBaseGene* Form = nullptr;
};

TEST_F(MessagesTest, NegativeNumbersAreRecordedWithoutADialog) {
    // The minus sign keeps the dialog away and is dropped from the text: type I, number 000004 and
    // argument JOB123 join to I000004JOB123.
    Form->ShowMsg("I;-000004;JOB123");
    EXPECT_TRUE(Dialogs.Dialogs.empty());
    EXPECT_EQ(Form->FMessageSpecs, "I;-000004;JOB123; ");
    EXPECT_EQ(Form->FMessageTexts, "I000004JOB123; ");
    Form->ShowMsg("I;000004;JOB123");
    EXPECT_EQ(Dialogs.Texts(), std::vector<std::string>{"I000004JOB123"});
    // The same text is held once, the message asked for twice.
    EXPECT_EQ(Form->FMessageTexts, "I000004JOB123; ");
    EXPECT_EQ(Form->FMessageSpecs, "I;-000004;JOB123; I;000004;JOB123; ");
    // An empty message clears both records.
    Form->ShowMsg("");
    EXPECT_EQ(Form->FMessageSpecs, "");
    EXPECT_EQ(Form->FMessageTexts, "");
}

TEST_F(MessagesTest, ReportErrorRecordsTheMarker) {
    // The text is trimmed before it is compared, so both calls yield one text, while the marker is
    // added each time.
    Form->ReportError("  磁盘已满  ");
    Form->ReportError("磁盘已满");
    EXPECT_EQ(Form->FMessageSpecs, "E;-1; E;-1; ");
    EXPECT_EQ(Form->FMessageTexts, "磁盘已满; ");
    EXPECT_TRUE(Dialogs.Dialogs.empty());
    // A blank text trims to nothing and clears the record, as ShowMsg does with an empty message.
    Form->ReportError(" ");
    EXPECT_EQ(Form->FMessageSpecs, "");
}

TEST_F(MessagesTest, ArgumentsBeyondTheTenthAreKeptWhole) {
    Form->ShowMsg("I;-000004;1;2;3;4;5;6;7;8;9;10;11");
    // More than ten arguments: the text after the number is one argument.
    EXPECT_EQ(Form->FMessageTexts, "I0000041;2;3;4;5;6;7;8;9;10;11; ");
}

TEST_F(MessagesTest, WithoutAHostTheFallbackNamesTypeAndNumber) {
    Form->FHostObject = vcl::Unassigned();
    EXPECT_EQ(Form->GetMessageText("E", "000005"), "Can not Get Message\rType= E, ID= 000005 ");
    Form->ShowMsg("E;000005");
    ASSERT_EQ(Dialogs.Dialogs.size(), 1u);
    EXPECT_EQ(Dialogs.Dialogs[0].Caption, Form->Caption());
}

TEST_F(MessagesTest, NothingIsReportedWhileCancelIsActive) {
    Form->Show();
    Form->btnCancel->SetFocus();
    Form->ShowMsg("E;000005");
    Form->ReportError("x");
    EXPECT_TRUE(Dialogs.Dialogs.empty());
    EXPECT_EQ(Form->FMessageSpecs, "");
}

TEST_F(MessagesTest, FormattedMessagesUseTheTypesButtons) {
    struct {
        const char* Type;
        // Zero leaves the buttons to the type, so D answers mrYes. With mbOK passed in, the same
        // type answers mrOk.
        vcl::Word Buttons;
        int Result; // what the recorder's first choice answers
    } cases[] = {
        {"E", 0, vcl::mrOk}, {"D", 0, vcl::mrYes}, {"Q", 0, vcl::mrOk},
        {"D", static_cast<vcl::Word>(vcl::TMsgDlgButtons{vcl::mbOK}.Bits()), vcl::mrOk},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Form->ShowMsgFmt(c.Type, "000001", c.Buttons, {std::string("x")}), c.Result)
            << c.Type;
    EXPECT_EQ(Dialogs.Texts().front(), "E000001x");
}

} // namespace
