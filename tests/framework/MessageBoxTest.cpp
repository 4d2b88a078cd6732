// The condition form's message dialog: dialog type and buttons by the type
// letter, localised captions by the user-interface code page, the silent
// mode of a page change, the button-up for the active control and the
// focus given back after an error.
#include "FrameworkTestSupport.h"

#include "framework/BaseGeneU.h"
#include "localization/CodeConverter.h"
#include "platform/stdctrls/BitBtn.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/PageControl.h"
#include "platform/stdctrls/TabSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/MessageForm.h"

using namespace framework_test;
using kqxr::TfrmBaseGene;

namespace {

// One dialog as the condition form showed it.
struct TShownDialog {
    // Keeps mtCustom when the shown form is not a message form.
    vcl::TMsgDlgType Type = vcl::mtCustom;
    std::vector<std::string> Buttons;  // component names, in creation order
    std::vector<std::string> Captions; // their captions
    std::string Caption;
};

// SetUp makes no form, because each test chooses its code page through Make. A test then holds the
// scope returned by Recorder while it shows messages, and reads the results from Shown.
class MessageBoxTest : public testing::Test {
protected:
    void SetUp() override { kqxr::RegisterFrameworkClasses(); }
    // Form is null if a test never called Make or has deleted the form itself.
    void TearDown() override {
        delete Form;
        vcl::ClearMessageQueue();
    }
    // A shown form with two edits on its first page, under a user interface
    // of that code page.
    void Make(const std::string& uiCodePage) {
        // The installation is in place before the form is created, so the form comes up under this
        // code page. Calling Make again overwrites Form, so the caller deletes the old form first.
        Install.emplace(uiCodePage);
        Form = vcl::CreateForm<TfrmBaseGene>(nullptr);
        Form->FHostObject = Variant(std::make_shared<THost>(Calls, THostOptions{}));
        First = AddEdit("edFirst", 0);
        Second = AddEdit("edSecond", 1);
        Form->Show();
        // Set after Show, so that nothing done while showing can replace it; the dialogs are
        // expected to carry this caption.
        Form->SetCaption("应收账款报表");
    }
    // The form owns the edit and frees it.
    vcl::TEdit* AddEdit(const char* name, int tabOrder) {
        auto* edit = new vcl::TEdit(Form);
        edit->SetName(name);
        edit->SetParent(Form->tsOption1);
        edit->SetTabOrder(tabOrder);
        return edit;
    }
    // Answers with the first of OK, Yes, Cancel and keeps what was shown.
    vcl::TModalResponderScope Recorder() {
        // The responder works as long as the returned scope lives, so the caller has to keep it in
        // a variable. It captures this fixture and must not outlive it.
        return vcl::TModalResponderScope([this](vcl::TCustomForm& form) {
            TShownDialog d;
            if (auto* message = dynamic_cast<vcl::TMessageForm*>(&form)) d.Type = message->DialogType();
            d.Caption = form.Caption();
            // Name and caption are appended together, so index i means the same button in both
            // lists.
            for (int i = 0; i < form.ComponentCount(); ++i)
                if (auto* button = dynamic_cast<vcl::TButton*>(form.Components(i))) {
                    d.Buttons.push_back(button->Name());
                    d.Captions.push_back(button->Caption());
                }
            // Stored before a button is pressed, so the record describes the dialog as it was
            // before any answer.
            Shown.push_back(d);
            for (const char* name : {"OK", "Yes", "Cancel"})
                if (vcl::PressButton(form, name)) return;
            // Reached when none of the three buttons exists, as with Retry and Ignore. A result is
            // still needed, or the modal dialog would not end.
            form.SetModalResult(vcl::mrCancel);
        });
    }
    // The message functions take the buttons as a bit mask, while the tests name them as a set.
    static vcl::Word Bits(vcl::TMsgDlgButtons buttons) { return static_cast<vcl::Word>(buttons.Bits()); }

    // Optional because the code page is known only when Make runs, and so that a test can drop one
    // installation before making the next.
    std::optional<TInstallation> Install;
    TCalls Calls;
    TfrmBaseGene* Form = nullptr;
    vcl::TEdit* First = nullptr;
    vcl::TEdit* Second = nullptr;
    std::vector<TShownDialog> Shown;
};

using Names = std::vector<std::string>;

// A mask of 0 takes the buttons that belong to the letter; another mask replaces them, so D offers
// Yes, No and Cancel by itself but just OK with mbOK. The result follows the order in Recorder: D
// has no OK, so Yes is pressed and mrYes comes back.
TEST_F(MessageBoxTest, TypeLetterGivesDialogTypeAndButtons) {
    Make("437");
    auto scope = Recorder();
    struct {
        const char* Letter;
        vcl::Word Buttons;
        vcl::TMsgDlgType Type;
        Names Expected;
        int Result;
    } cases[] = {
        {"C", 0, vcl::mtWarning, {"OK", "Cancel"}, vcl::mrOk},
        {"D", 0, vcl::mtWarning, {"Yes", "No", "Cancel"}, vcl::mrYes},
        {"D", Bits({vcl::mbOK}), vcl::mtWarning, {"OK"}, vcl::mrOk},
        {"E", 0, vcl::mtError, {"OK"}, vcl::mrOk},
        {"I", 0, vcl::mtInformation, {"OK"}, vcl::mrOk},
        {"Q", 0, vcl::mtConfirmation, {"OK", "Cancel"}, vcl::mrOk},
        {"W", 0, vcl::mtWarning, {"OK", "Cancel"}, vcl::mrOk},
        {"R", 0, vcl::mtCustom, {"OK"}, vcl::mrOk},
        {"R", Bits({vcl::mbRetry, vcl::mbIgnore}), vcl::mtCustom, {"Retry", "Ignore"}, vcl::mrCancel},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so that exactly one dialog per message can be asserted.
        Shown.clear();
        EXPECT_EQ(Form->ShowMsgFmt(c.Letter, "000001", c.Buttons, {std::string("x")}), c.Result)
            << c.Letter;
        ASSERT_EQ(Shown.size(), 1u) << c.Letter;
        EXPECT_EQ(Shown[0].Type, c.Type) << c.Letter;
        EXPECT_EQ(Shown[0].Buttons, c.Expected) << c.Letter;
        EXPECT_EQ(Shown[0].Caption, "应收账款报表");
    }
}

// The letter still decides the dialog type, here a warning for D, but not the buttons: the Yes, No
// and Cancel that ShowMsgFmt gives for D do not appear.
TEST_F(MessageBoxTest, ShowMsgOffersOnlyOkWhateverTheLetter) {
    Make("437");
    auto scope = Recorder();
    Form->ShowMsg("D;000002;x");
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Type, vcl::mtWarning);
    EXPECT_EQ(Shown[0].Buttons, Names{"OK"});
}

// D is used because it offers three buttons at once. Captions are compared in creation order,
// which is Yes, No, Cancel.
TEST_F(MessageBoxTest, ButtonCaptionsFollowTheUserInterfaceCodePage) {
    struct {
        const char* CodePage;
        Names Captions; // Yes, No, Cancel
    } cases[] = {
        {"437", {"&Yes", "&No", "Cancel"}},
        {"936", {"是(&Y)", "否(&N)", "取消"}},
        {"950", {"是(&Y)", "否(&N)", "取消"}},
    };
    for (const auto& c : cases) {
        Make(c.CodePage);
        auto scope = Recorder();
        Shown.clear();
        Form->ShowMsgFmt("D", "000001", 0, {std::string("x")});
        ASSERT_EQ(Shown.size(), 1u) << c.CodePage;
        EXPECT_EQ(Shown[0].Captions, c.Captions) << c.CodePage;
        // The form goes before the installation it was made under, and Form is cleared so that
        // neither the next round nor TearDown touches the deleted form.
        delete Form;
        Form = nullptr;
        Install.reset();
    }
}

TEST_F(MessageBoxTest, CaptionsGoThroughTheDesignToUserInterfaceConversion) {
    // Under a Big5 user interface the GB captions take the converter's
    // GB-to-Big5 path (whatever text that path gives).
    Make("950");
    // Without this mode the comparison below would not exercise the intended path.
    ASSERT_EQ(Form->GetUIConvertMode(), kqxr::cmGBToBig5);
    auto scope = Recorder();
    Form->ShowMsgFmt("E", "000001", 0, {std::string("x")});
    ASSERT_EQ(Shown.size(), 1u);
    // The expectation is computed with the form's own converter, so the test proves that the
    // caption passes through it without fixing the converted text.
    EXPECT_EQ(Shown[0].Captions, Names{vcl::VarToStr(Form->VkConverter->DesignToUI("确定"))});
}

// The lookup goes by exact, case-sensitive component name: "Yes" is translated while "yes" comes
// back unchanged, as do "Ok" and the empty name.
TEST(LocalButtonCaption, NamesOutsideTheTableKeepThemselves) {
    struct {
        const char* Name;
        const char* Caption;
    } cases[] = {
        {"Yes", "是(&Y)"},       {"No", "否(&N)"},          {"OK", "确定"},
        {"Cancel", "取消"},      {"Abort", "中断(&A)"},     {"Retry", "重试(&R)"},
        {"Ignore", "忽略(&I)"},  {"All", "全部(&A)"},       {"NoToAll", "全否(&o)"},
        {"YesToAll", "全是(&A)"}, {"Help", "帮助(&H)"},      {"yes", "yes"},
        {"Ok", "Ok"},            {"btnExtra", "btnExtra"}, {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(kqxr::GetLocalButtonCaption(c.Name), c.Caption) << c.Name;
}

// While FPageChanging is set, a message that is not an error returns 0 at once and shows nothing,
// whether it comes through ShowMessageBox or ShowMsgFmt. Callers must therefore expect 0, which is
// none of the button results.
TEST_F(MessageBoxTest, PageChangeShowsOnlyErrors) {
    Make("936");
    auto scope = Recorder();
    Form->FPageChanging = true;
    EXPECT_EQ(Form->ShowMessageBox("i", vcl::mtInformation, Bits({vcl::mbOK})), 0);
    EXPECT_EQ(Form->ShowMsgFmt("W", "000001", 0, {std::string("x")}), 0);
    EXPECT_TRUE(Shown.empty());
    EXPECT_EQ(Form->ShowMessageBox("e", vcl::mtError, Bits({vcl::mbOK})), vcl::mrOk);
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Type, vcl::mtError);
}

// Second has the focus while FLastFocused names First, so the two outcomes can be told apart.
TEST_F(MessageBoxTest, FocusReturnsAfterAnErrorOnly) {
    Make("936");
    auto scope = Recorder();
    struct {
        vcl::TMsgDlgType Type;
        bool BackToFirst;
    } cases[] = {{vcl::mtError, true}, {vcl::mtWarning, false}, {vcl::mtInformation, false}};
    for (const auto& c : cases) {
        // Set again in each round, because the error case moves the focus to First.
        Second->SetFocus();
        Form->FLastFocused = First;
        Form->ShowMessageBox("text", c.Type, Bits({vcl::mbOK}));
        EXPECT_EQ(First->Focused(), c.BackToFirst) << static_cast<int>(c.Type);
        EXPECT_EQ(Second->Focused(), !c.BackToFirst) << static_cast<int>(c.Type);
    }
}

// Covers both ways in which there is nowhere to return to: the remembered control is disabled, or
// none is remembered. In both, an error must leave the focus where it was.
TEST_F(MessageBoxTest, ErrorWithoutAFocusableLastControlLeavesTheFocus) {
    Make("936");
    auto scope = Recorder();
    Second->SetFocus();
    First->SetEnabled(false);
    Form->FLastFocused = First;
    Form->ShowMessageBox("text", vcl::mtError, Bits({vcl::mbOK}));
    EXPECT_TRUE(Second->Focused());
    Form->FLastFocused = nullptr;
    Form->ShowMessageBox("text", vcl::mtError, Bits({vcl::mbOK}));
    EXPECT_TRUE(Second->Focused());
}

TEST_F(MessageBoxTest, ActiveControlGetsAButtonUp) {
    Make("936");
    auto scope = Recorder();
    Second->SetFocus();
    // Setting the focus may have queued messages; clearing them here means that what is counted
    // below comes from the message box.
    vcl::ClearMessageQueue();
    Form->ShowMessageBox("text", vcl::mtWarning, Bits({vcl::mbOK}));
    int buttonUps = 0;
    vcl::TMsg msg;
    // Each message is removed as it is read, so the loop ends when the queue is empty. Other kinds
    // of message are passed over; the button-up must come exactly once and carry no key flags and
    // position 0, 0.
    while (vcl::PeekMessage(msg, true))
        if (msg.Message == vcl::WM_LBUTTONUP) {
            ++buttonUps;
            EXPECT_EQ(msg.Handle, Second->Handle());
            EXPECT_EQ(msg.WParam, 0u);
            EXPECT_EQ(msg.LParam, 0);
        }
    EXPECT_EQ(buttonUps, 1);
}

} // namespace
