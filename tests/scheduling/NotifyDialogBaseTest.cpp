// The small-dialog base: the owner's caption, F2/F3/F4 and the three
// lookup messages, Enter moving on.
#include "tests/scheduling/NotifyTestSupport.h"

#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Memo.h"

namespace {

using namespace notify_test;

// A dialog with two edits and a memo that records its key operations
// (and still lets the base focus the control).
class TTestDialog : public kqxr::TfrmVKDialog {
public:
    using TfrmVKDialog::TfrmVKDialog;
    // One entry for each operation in the order of arrival, as "F2:ed1"; "-" stands for a call
    // without a control.
    std::vector<std::string> Calls;
    vcl::TEdit* ed1 = nullptr;
    vcl::TEdit* ed2 = nullptr;
    vcl::TMemo* memo = nullptr;

    // The base sets up the dialog first, then the controls are added. They exist as soon as
    // CreateForm returns, which SetUp needs in order to focus ed1.
    void FormCreate(vcl::TObject* Sender) override {
        TfrmVKDialog::FormCreate(Sender);
        ed1 = Add<vcl::TEdit>("ed1", 0);
        ed2 = Add<vcl::TEdit>("ed2", 30);
        memo = Add<vcl::TMemo>("memo", 60);
    }
    void DoF2Key(vcl::Word& Key, vcl::TControl* Control) override { Record("F2", Key, Control); }
    void DoF3Key(vcl::Word& Key, vcl::TControl* Control) override { Record("F3", Key, Control); }
    void DoF4Key(vcl::Word& Key, vcl::TControl* Control) override { Record("F4", Key, Control); }

private:
    template <class T> T* Add(const char* name, int top) {
        // The dialog owns the control and frees it, so the test keeps plain pointers.
        auto* control = new T(this);
        control->SetName(name);
        control->SetParent(this);
        control->SetBounds(8, top, 100, 24);
        return control;
    }
    void Record(const char* what, vcl::Word& Key, vcl::TControl* Control) {
        Calls.push_back(std::string(what) + ":" + (Control != nullptr ? Control->Name() : "-"));
        // The second character of the name picks the base operation: '2' for "F2". The calls are
        // qualified with the base class, since a plain virtual call would come back to the
        // override and recurse without end.
        if (what[1] == '2') TfrmVKDialog::DoF2Key(Key, Control);
        else if (what[1] == '3') TfrmVKDialog::DoF3Key(Key, Control);
        else TfrmVKDialog::DoF4Key(Key, Control);
    }
};

class NotifyDialogBase : public NotifyFixture {
protected:
    void SetUp() override {
        NotifyFixture::SetUp();
        Owner = vcl::CreateForm<vcl::TForm>(nullptr);
        // The caption is set before the dialog is created, and the dialog must then show the same
        // one.
        Owner->SetCaption("应收账款报表");
        Dlg = vcl::CreateForm<TTestDialog>(Owner);
        Dlg->Show();
        Dlg->ed1->SetFocus();
    }
    void TearDown() override {
        // The owner goes before the fixture is torn down. Dlg dangles from here on and must not be
        // deleted as well.
        delete Owner; // frees the dialog too
        NotifyFixture::TearDown();
    }
    vcl::TForm* Owner = nullptr;
    TTestDialog* Dlg = nullptr;
};

TEST_F(NotifyDialogBase, TakesTheOwnersCaptionAndFrame) {
    EXPECT_EQ(Dlg->Caption(), "应收账款报表");
    EXPECT_EQ(Dlg->BorderStyle(), vcl::bsDialog);
    EXPECT_TRUE(Dlg->KeyPreview());
}

TEST_F(NotifyDialogBase, FunctionKeysAndMessagesReachTheOperations) {
    // The function keys are passed on with the focused control, here ed1, as their target.
    vcl::SimulateKeyStroke(vcl::VK_F2);
    vcl::SimulateKeyStroke(vcl::VK_F3);
    vcl::SimulateKeyStroke(vcl::VK_F4);
    EXPECT_EQ(Dlg->ActiveControl(), Dlg->ed1);
    // A message names its control in the LParam, so the operation reaches ed2 while ed1 still has
    // the focus.
    Dlg->Perform(kqxr::WM_LOOKUPREQUEST3, 0, vcl::ObjectToLParam(Dlg->ed2));
    EXPECT_EQ(Dlg->ActiveControl(), Dlg->ed2); // the base focuses the control
    Dlg->Perform(kqxr::WM_LOOKUPREQUEST, 0, vcl::ObjectToLParam(Dlg->ed1));
    // A null control is allowed: the operation still runs, is recorded as "F4:-", and the focus
    // stays on ed1.
    Dlg->Perform(kqxr::WM_LOOKUPREQUEST4, 0, vcl::ObjectToLParam<vcl::TControl>(nullptr));
    EXPECT_EQ(Dlg->Calls, (std::vector<std::string>{"F2:ed1", "F3:ed1", "F4:ed1", "F3:ed2", "F2:ed1", "F4:-"}));
    EXPECT_EQ(Dlg->ActiveControl(), Dlg->ed1);
    // A control that cannot take the focus is left alone.
    Dlg->ed2->SetEnabled(false);
    Dlg->Perform(kqxr::WM_LOOKUPREQUEST, 0, vcl::ObjectToLParam(Dlg->ed2));
    EXPECT_EQ(Dlg->ActiveControl(), Dlg->ed1);
}

TEST_F(NotifyDialogBase, EnterMovesOnExceptInAMemo) {
    vcl::SimulateKeyStroke(vcl::VK_RETURN);
    EXPECT_EQ(Dlg->ActiveControl(), Dlg->ed2);
    Dlg->memo->SetFocus();
    // Enter belongs to the memo as a line break, so the dialog must not use it to move on.
    vcl::SimulateKeyStroke(vcl::VK_RETURN);
    EXPECT_EQ(Dlg->ActiveControl(), Dlg->memo);
}

} // namespace
