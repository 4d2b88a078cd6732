/*
 * Builds a message box as a form from a dialog type and a set of buttons, and can run it modally.
 * One table supplies the name, caption and modal result of each button, both to the lookup
 * functions and to CreateMessageDialog. MessageDlg deletes the dialog it shows, while a direct
 * caller of CreateMessageDialog receives the form to show and delete.
 */
#include "platform/ui/MessageDialog.h"

#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/FormCreation.h"
#include "platform/ui/MessageForm.h"
#include "platform/ui/MessageText.h"

#include <memory>

namespace vcl {

namespace {
struct TButtonInfo {
    const char* Name;
    const char* Caption;
    TModalResult Result;
};

// Indexed by TMsgDlgBtn value, so the rows must keep the order of that enumeration. Help carries
// mrNone, which leaves the modal loop running.
constexpr TButtonInfo kButtons[] = {
    {"Yes", "&Yes", mrYes},           {"No", "&No", mrNo},
    {"OK", "OK", mrOk},               {"Cancel", "Cancel", mrCancel},
    {"Abort", "&Abort", mrAbort},     {"Retry", "&Retry", mrRetry},
    {"Ignore", "&Ignore", mrIgnore},  {"All", "&All", mrAll},
    {"NoToAll", "N&o to All", mrNoToAll}, {"YesToAll", "Yes to &All", mrYesToAll},
    {"Help", "&Help", mrNone},
};

} // namespace

std::string MsgDlgButtonName(TMsgDlgBtn button) { return kButtons[button].Name; }

std::string MsgDlgButtonCaption(TMsgDlgBtn button) { return kButtons[button].Caption; }

TModalResult MsgDlgButtonResult(TMsgDlgBtn button) { return kButtons[button].Result; }

std::string MsgDlgCaption(TMsgDlgType type) {
    switch (type) {
    case mtWarning: return "Warning";
    case mtError: return "Error";
    case mtInformation: return "Information";
    case mtConfirmation: return "Confirm";
    case mtCustom: break;
    }
    return Application->Title();
}

TForm* CreateMessageDialog(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons) {
    TMessageForm* dialog = CreateForm<TMessageForm>(Application);
    // Deletes the half-built dialog if a later step throws; release at the end hands it to the
    // caller.
    std::unique_ptr<TMessageForm> guard(dialog);
    dialog->SetDialogType(type);
    dialog->SetBorderStyle(bsDialog);
    dialog->SetBorderIcons(TBorderIcons{biSystemMenu});
    dialog->SetPosition(poScreenCenter);
    dialog->SetCaption(MsgDlgCaption(type));

    if (type != mtCustom) {
        auto* image = new TMessageIcon(dialog);
        image->SetName("Image");
        image->SetKind(type);
        image->SetParent(dialog);
    }
    auto* label = new TMessageText(dialog);
    label->SetName("Message");
    label->SetParent(dialog);
    label->SetCaption(message);

    // With Yes, No and Cancel, the default is Yes and the cancel button is Cancel; with OK alone,
    // OK is both. With only Abort and Ignore, the fallbacks Retry and OK are not in the set, so no
    // button gets either role.
    TMsgDlgBtn defaultButton = buttons.Contains(mbOK) ? mbOK : buttons.Contains(mbYes) ? mbYes : mbRetry;
    TMsgDlgBtn cancelButton = buttons.Contains(mbCancel) ? mbCancel : buttons.Contains(mbNo) ? mbNo : mbOK;
    // Buttons are created in enumeration order, whatever order the caller listed them in.
    for (int i = mbYes; i <= mbHelp; ++i) {
        auto b = static_cast<TMsgDlgBtn>(i);
        if (!buttons.Contains(b)) continue;
        auto* button = new TButton(dialog);
        button->SetName(kButtons[b].Name);
        // The parent comes before SetActiveControl below, which accepts only a control of this
        // form.
        button->SetParent(dialog);
        button->SetCaption(kButtons[b].Caption);
        button->SetModalResult(kButtons[b].Result);
        if (b == defaultButton) {
            button->SetDefault(true);
            // The default button has the focus, as in the system's message
            // box, so that Enter answers with it.
            dialog->SetActiveControl(button);
        }
        if (b == cancelButton) button->SetCancel(true);
        if (b == mbHelp) button->OnClick = MakeEvent<&TMessageForm::HelpButtonClick>(dialog);
    }
    dialog->ArrangeControls();
    return guard.release();
}

TModalResult MessageDlg(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons,
                        int helpContext) {
    std::unique_ptr<TForm> dialog(CreateMessageDialog(message, type, buttons));
    // The cast holds because CreateMessageDialog always creates a TMessageForm.
    static_cast<TMessageForm*>(dialog.get())->SetHelpContext(helpContext);
    return dialog->ShowModal();
}

// mtCustom gives a box without an icon, titled with the application's title.
void ShowMessage(const std::string& message) { MessageDlg(message, mtCustom, {mbOK}); }

} // namespace vcl
