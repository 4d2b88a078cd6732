// The sample form driven by keys and clicks, modally (through the
// responder) and as a plain shown form.
#include "tests/platform/ui/SampleForm.h"

#include "platform/ui/MessageForm.h"

#include <memory>

namespace ui_test {
namespace {

class SampleFormTest : public UiTest {};

TEST_F(SampleFormTest, AUserFillsTheFormWithKeysAndPressesOk) {
    std::unique_ptr<TfrmSample> form(CreateForm<TfrmSample>(nullptr));
    std::vector<std::string> dialogs;
    TModalResponderScope scope([&](TCustomForm& f) {
        if (&f != form.get()) { // the date check's error box
            dialogs.push_back(static_cast<TMessageForm&>(f).Message());
            SimulateKeyStroke(VK_RETURN);
            return;
        }
        EXPECT_EQ(f.Left(), (1024 - 509) / 2);
        EXPECT_TRUE(form->edFrom->Focused());
        SimulateKeyStroke(VK_F2); // lookup into edFrom
        SimulateKeyStroke(VK_RETURN); // Enter moves on
        SimulateText("C009");
        SimulateKeyStroke(VK_RETURN);
        EXPECT_TRUE(form->edDate->Focused());
        SimulateText("2024/1");
        SimulateClick(form->btnOk); // the check fails: the date keeps the focus
        EXPECT_TRUE(form->edDate->Focused());
        EXPECT_EQ(form->Result, "");
        form->edDate->SetText("");
        SimulateText("20240131");
        SimulateClick(form->btnOk);
    });
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_EQ(form->Result, "C001..C009@20240131");
    EXPECT_EQ(form->Lookups, (std::vector<std::string>{"edFrom"}));
    EXPECT_EQ(dialogs, (std::vector<std::string>{"日期错误"}));
    EXPECT_TRUE(Unanswered.empty());
    // The font given to the form reached its fields.
    EXPECT_EQ(form->edDate->Font()->Name(), "宋体");
}

TEST_F(SampleFormTest, EscapeAndCancelLeaveWithoutChecking) {
    std::unique_ptr<TfrmSample> form(CreateForm<TfrmSample>(nullptr));
    TModalResponderScope scope([&](TCustomForm&) {
        form->edDate->SetFocus();
        SimulateText("bad");
        SimulateClick(form->btnCancel); // no check on the way to Cancel
    });
    EXPECT_EQ(form->ShowModal(), mrCancel);
    EXPECT_TRUE(Unanswered.empty());
    TModalResponderScope escape([&](TCustomForm&) { SimulateKeyStroke(VK_ESCAPE); });
    EXPECT_EQ(form->ShowModal(), mrCancel);
    EXPECT_TRUE(Unanswered.empty());
}

TEST_F(SampleFormTest, ShownModelessEscapeClosesTheForm) {
    std::unique_ptr<TfrmSample> form(CreateForm<TfrmSample>(nullptr));
    form->Show();
    SimulateKeyStroke(VK_TAB);
    EXPECT_TRUE(form->edTo->Focused());
    // Escape goes to the Cancel button (a dialog key), whose handler closes.
    SimulateKeyStroke(VK_ESCAPE);
    EXPECT_FALSE(form->Visible());
    // Without a Cancel button the form's own key handler sees Escape.
    form->btnCancel->SetCancel(false);
    form->Show();
    SimulateKeyStroke(VK_ESCAPE);
    EXPECT_FALSE(form->Visible());
}

} // namespace
} // namespace ui_test
