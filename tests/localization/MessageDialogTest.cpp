// The base form's message dialog: the owner restored from its minimised
// state, the font by the user-interface convert mode, type and buttons as
// asked.
#include "LocalizationTestSupport.h"

#include "localization/CodeConverter.h"
#include "localization/LocalizationClasses.h"
#include "localization/VKForm.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/FormCreation.h"
#include "platform/ui/MessageForm.h"
#include "platform/ui/ModalDriver.h"

using namespace localization_test;

namespace {

class MessageDialogTest : public testing::Test {
protected:
    // Registration runs before each test, so the form's classes are known by the time CreateForm
    // builds it.
    void SetUp() override { kqxr::RegisterLocalizationClasses(); }
};

TEST_F(MessageDialogTest, MinimisedOwnerIsRestoredBeforeTheDialog) {
    TInstallation install("936");
    std::unique_ptr<kqxr::TVKForm> form(vcl::CreateForm<kqxr::TVKForm>(nullptr));
    form->SetWindowState(vcl::wsMinimized);
    std::vector<vcl::TWindowState> ownerStates;
    // The responder runs for each modal dialog shown while the scope lives. It samples the owner's
    // state with the dialog still up, which a check after ShowMessageDialog returns could not do.
    vcl::TModalResponderScope scope([&](vcl::TCustomForm& dialog) {
        ownerStates.push_back(form->WindowState());
        vcl::PressButton(dialog, "OK");
    });
    EXPECT_EQ(form->ShowMessageDialog("完成", vcl::mtInformation, {vcl::mbOK}), vcl::mrOk);
    // Exactly one entry: one dialog was shown, and the owner was already normal at that moment.
    EXPECT_EQ(ownerStates, std::vector<vcl::TWindowState>{vcl::wsNormal});
    // Nothing shown: the owner stays as it is.
    form->SetWindowState(vcl::wsMinimized);
    // An empty text returns 0 without restoring the owner, so the minimised state set just above
    // must survive the call.
    EXPECT_EQ(form->ShowMessageDialog("", vcl::mtInformation, {vcl::mbOK}), 0);
    EXPECT_EQ(form->WindowState(), vcl::wsMinimized);
}

TEST_F(MessageDialogTest, FontAndButtonsFollowTheCall) {
    // The second row sets the user-interface page apart from the system page. A charset chosen by
    // the system page would give 134 there instead of 136.
    struct {
        const char* UI;
        const char* System;
        int Charset;
    } cases[] = {{"936", "936", 134}, {"950", "936", 136}};
    for (const auto& c : cases) {
        TInstallation install(c.UI, "936", c.System);
        std::unique_ptr<kqxr::TVKForm> form(vcl::CreateForm<kqxr::TVKForm>(nullptr));
        // Neither -1 nor mtCustom is an expected result, so a responder that never ran, or a
        // dialog that is no TMessageForm, fails the checks below.
        int charset = -1;
        vcl::TMsgDlgType type = vcl::mtCustom;
        std::vector<std::string> buttons;
        vcl::TModalResponderScope scope([&](vcl::TCustomForm& dialog) {
            charset = static_cast<int>(dialog.Font()->Charset());
            if (auto* message = dynamic_cast<vcl::TMessageForm*>(&dialog)) type = message->DialogType();
            // Buttons are gathered in component order, so the expected list fixes their order as
            // well as their names.
            for (int i = 0; i < dialog.ComponentCount(); ++i)
                if (auto* button = dynamic_cast<vcl::TButton*>(dialog.Components(i)))
                    buttons.push_back(button->Name());
            vcl::PressButton(dialog, "No");
        });
        EXPECT_EQ(form->ShowMessageDialog("保存?", vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}),
                  vcl::mrNo);
        EXPECT_EQ(charset, c.Charset) << c.UI;
        EXPECT_EQ(type, vcl::mtConfirmation);
        EXPECT_EQ(buttons, (std::vector<std::string>{"Yes", "No"}));
    }
}

} // namespace
