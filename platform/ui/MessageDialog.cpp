#include "platform/ui/MessageDialog.h"

#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/FormCreation.h"
#include "platform/graphics/Font.h"
#include "platform/ui/MessageForm.h"
#include "platform/ui/MessageText.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMeasure.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace vcl {

namespace {
struct TButtonInfo {
    const char* Name;
    const char* Caption;
    TModalResult Result;
};

constexpr TButtonInfo kButtons[] = {
    {"Yes", "&Yes", mrYes},           {"No", "&No", mrNo},
    {"OK", "OK", mrOk},               {"Cancel", "Cancel", mrCancel},
    {"Abort", "&Abort", mrAbort},     {"Retry", "&Retry", mrRetry},
    {"Ignore", "&Ignore", mrIgnore},  {"All", "&All", mrAll},
    {"NoToAll", "N&o to All", mrNoToAll}, {"YesToAll", "Yes to &All", mrYesToAll},
    {"Help", "&Help", mrNone},
};

// The dialog units follow the dialog font's headless metrics (8-point face
// at 96 pixels per inch: 6 pixels per character, 13 per line), so buttons
// and margins keep the platform's sizes; the text itself is measured by the
// installed measurer (pango on a display).
constexpr int kCharWidth = 6;
constexpr int kLineHeight = 13;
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
    // Dialog units of the dialog font: 4 per character width, 8 per line.
    constexpr int unitX = kCharWidth, unitY = kLineHeight;
    const int horzMargin = 8 * unitX / 4, vertMargin = 8 * unitY / 8;
    const int horzSpacing = 10 * unitX / 4, vertSpacing = 10 * unitY / 8;
    const int buttonWidth = 50 * unitX / 4, buttonHeight = (14 * unitY + 4) / 8;
    const int buttonSpacing = 4 * unitX / 4;

    TMessageForm* dialog = CreateForm<TMessageForm>(Application);
    std::unique_ptr<TMessageForm> guard(dialog);
    dialog->SetDialogType(type);
    dialog->SetBorderStyle(bsDialog);
    dialog->SetBorderIcons(TBorderIcons{biSystemMenu});
    dialog->SetPosition(poScreenCenter);
    dialog->SetCaption(MsgDlgCaption(type));

    std::vector<std::string> lines = MessageLines(*dialog->Font(), message, Screen->Width() / 2);
    TSize text{0, TextHeight(*dialog->Font()) * static_cast<int>(lines.size())};
    for (const std::string& line : lines) text.cx = std::max(text.cx, TextWidth(*dialog->Font(), line));
    int iconTextWidth = text.cx, iconTextHeight = text.cy;
    bool icon = type != mtCustom;
    if (icon) {
        iconTextWidth += 32 + horzSpacing;
        iconTextHeight = std::max(iconTextHeight, 32);
    }
    std::vector<TMsgDlgBtn> shown;
    for (int b = mbYes; b <= mbHelp; ++b)
        if (buttons.Contains(static_cast<TMsgDlgBtn>(b))) shown.push_back(static_cast<TMsgDlgBtn>(b));
    int count = static_cast<int>(shown.size());
    int groupWidth = count == 0 ? 0 : buttonWidth * count + buttonSpacing * (count - 1);
    dialog->SetClientWidth(std::max(iconTextWidth, groupWidth) + horzMargin * 2);
    dialog->SetClientHeight(iconTextHeight + buttonHeight + vertSpacing + vertMargin * 2);

    if (icon) {
        auto* image = new TMessageIcon(dialog);
        image->SetName("Image");
        image->SetKind(type);
        image->SetParent(dialog);
        image->SetBounds(horzMargin, vertMargin, 32, 32);
    }
    auto* label = new TMessageText(dialog);
    label->SetName("Message");
    label->SetParent(dialog);
    label->SetCaption(message);
    label->SetLines(std::move(lines));
    label->SetBounds(iconTextWidth - text.cx + horzMargin, vertMargin, text.cx, text.cy);

    TMsgDlgBtn defaultButton = buttons.Contains(mbOK) ? mbOK : buttons.Contains(mbYes) ? mbYes : mbRetry;
    TMsgDlgBtn cancelButton = buttons.Contains(mbCancel) ? mbCancel : buttons.Contains(mbNo) ? mbNo : mbOK;
    int x = (dialog->ClientWidth() - groupWidth) / 2;
    for (TMsgDlgBtn b : shown) {
        auto* button = new TButton(dialog);
        button->SetName(kButtons[b].Name);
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
        button->SetBounds(x, iconTextHeight + vertMargin + vertSpacing, buttonWidth, buttonHeight);
        x += buttonWidth + buttonSpacing;
        if (b == mbHelp) button->OnClick = MakeEvent<&TMessageForm::HelpButtonClick>(dialog);
    }
    return guard.release();
}

TModalResult MessageDlg(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons,
                        int helpContext) {
    std::unique_ptr<TForm> dialog(CreateMessageDialog(message, type, buttons));
    static_cast<TMessageForm*>(dialog.get())->SetHelpContext(helpContext);
    return dialog->ShowModal();
}

void ShowMessage(const std::string& message) { MessageDlg(message, mtCustom, {mbOK}); }

} // namespace vcl
