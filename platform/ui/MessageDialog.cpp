/*
 * Builds message dialogs from a text, a type and a set of buttons, and runs them modally.
 * CreateMessageDialog measures the text, sizes the form around the text, icon and button row, then
 * creates the child controls and hands the unshown form to its caller. MessageDlg adds the help
 * context, shows the form and frees it; ShowMessage is a shortcut to that. Names, captions and
 * results of the buttons come from one table indexed by TMsgDlgBtn.
 */
#include "platform/ui/MessageDialog.h"

#include "platform/rtl/Unicode.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/FormCreation.h"
#include "platform/ui/GraphicControl.h"
#include "platform/ui/MessageForm.h"
#include "platform/ui/Screen.h"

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

// The rows must stay in the order of TMsgDlgBtn, since the enum value is the index; a new button
// needs its row at the same position.
constexpr TButtonInfo kButtons[] = {
    {"Yes", "&Yes", mrYes},           {"No", "&No", mrNo},
    {"OK", "OK", mrOk},               {"Cancel", "Cancel", mrCancel},
    {"Abort", "&Abort", mrAbort},     {"Retry", "&Retry", mrRetry},
    {"Ignore", "&Ignore", mrIgnore},  {"All", "&All", mrAll},
    {"NoToAll", "N&o to All", mrNoToAll}, {"YesToAll", "Yes to &All", mrYesToAll},
    {"Help", "&Help", mrNone},
};

// Headless text metrics of the dialog font (8-point face at 96 pixels per
// inch): 6 pixels per narrow character, 12 per wide (CJK) one, 13 per
// line. The rendering layer measures real text.
constexpr int kCharWidth = 6;
constexpr int kWideCharWidth = 12;
constexpr int kLineHeight = 13;

bool IsWide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6);
}

// The size of text broken into lines of at most maxWidth pixels.
TSize MeasureText(const std::string& text, int maxWidth) {
    // Counting starts at one line, so an empty text measures 0 by 13. "AB", a line feed and "C"
    // give 12 by 26.
    int widest = 0, lines = 1, line = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t cp = 0;
        DecodeUtf8Char(text, pos, cp);
        // Carriage returns take no width, so CR LF counts as a single line break.
        if (cp == U'\r') continue;
        if (cp == U'\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
            continue;
        }
        int w = IsWide(cp) ? kWideCharWidth : kCharWidth;
        // Breaks between any two characters, not at words. The test on line keeps a character
        // wider than maxWidth from leaving an empty line before it.
        if (line + w > maxWidth && line > 0) {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
        }
        line += w;
    }
    widest = std::max(widest, line);
    return TSize{widest, lines * kLineHeight};
}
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
    // Reached for mtCustom, which has no caption of its own.
    return Application->Title();
}

TForm* CreateMessageDialog(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons) {
    // Dialog units of the dialog font: 4 per character width, 8 per line.
    constexpr int unitX = kCharWidth, unitY = kLineHeight;
    // Integer division rounds down, giving margins of 12 and 13 pixels, spacings of 15 and 16,
    // buttons of 75 by 23 (the + 4 is half the divisor, for rounding) and 6 between buttons.
    const int horzMargin = 8 * unitX / 4, vertMargin = 8 * unitY / 8;
    const int horzSpacing = 10 * unitX / 4, vertSpacing = 10 * unitY / 8;
    const int buttonWidth = 50 * unitX / 4, buttonHeight = (14 * unitY + 4) / 8;
    const int buttonSpacing = 4 * unitX / 4;

    TMessageForm* dialog = CreateForm<TMessageForm>(Application);
    // Destroys the half-built form if a later step throws; release at the end passes ownership to
    // the caller.
    std::unique_ptr<TMessageForm> guard(dialog);
    dialog->SetDialogType(type);
    dialog->SetBorderStyle(bsDialog);
    dialog->SetBorderIcons(TBorderIcons{biSystemMenu});
    dialog->SetPosition(poScreenCenter);
    dialog->SetCaption(MsgDlgCaption(type));

    TSize text = MeasureText(message, Screen->Width() / 2);
    int iconTextWidth = text.cx, iconTextHeight = text.cy;
    bool icon = type != mtCustom;
    if (icon) {
        // The icon and its gap add 47 pixels to the width, and the row is at least as high as the
        // icon.
        iconTextWidth += 32 + horzSpacing;
        iconTextHeight = std::max(iconTextHeight, 32);
    }
    std::vector<TMsgDlgBtn> shown;
    // Walking the enum fixes the button order, whatever order the caller listed them in.
    for (int b = mbYes; b <= mbHelp; ++b)
        if (buttons.Contains(static_cast<TMsgDlgBtn>(b))) shown.push_back(static_cast<TMsgDlgBtn>(b));
    int count = static_cast<int>(shown.size());
    // Three buttons take 75 * 3 + 6 * 2 = 237 pixels. The case for none avoids a negative gap of
    // -6.
    int groupWidth = count == 0 ? 0 : buttonWidth * count + buttonSpacing * (count - 1);
    dialog->SetClientWidth(std::max(iconTextWidth, groupWidth) + horzMargin * 2);
    // A one-line text with an icon gives 32 + 23 + 16 + 26 = 97 pixels.
    dialog->SetClientHeight(iconTextHeight + buttonHeight + vertSpacing + vertMargin * 2);

    if (icon) {
        auto* image = new TGraphicControl(dialog);
        image->SetName("Image");
        image->SetParent(dialog);
        image->SetBounds(horzMargin, vertMargin, 32, 32);
    }
    auto* label = new TGraphicControl(dialog);
    label->SetName("Message");
    label->SetParent(dialog);
    label->SetCaption(message);
    // The difference is the space taken by the icon: the text starts at 47 + 12 = 59 with one and
    // at 12 without.
    label->SetBounds(iconTextWidth - text.cx + horzMargin, vertMargin, text.cx, text.cy);

    // The last choice in each chain may not be among the shown buttons, and then no button gets
    // the role. Abort, Retry, Ignore has Retry as default and no cancel button; a lone OK is both.
    TMsgDlgBtn defaultButton = buttons.Contains(mbOK) ? mbOK : buttons.Contains(mbYes) ? mbYes : mbRetry;
    TMsgDlgBtn cancelButton = buttons.Contains(mbCancel) ? mbCancel : buttons.Contains(mbNo) ? mbNo : mbOK;
    // Centres the row, so a short row under a wide text gets equal space on both sides.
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
    // Owning the form here frees it after ShowModal returns or throws.
    std::unique_ptr<TForm> dialog(CreateMessageDialog(message, type, buttons));
    // The cast holds because CreateMessageDialog makes a TMessageForm and returns it as its base.
    static_cast<TMessageForm*>(dialog.get())->SetHelpContext(helpContext);
    return dialog->ShowModal();
}

void ShowMessage(const std::string& message) { MessageDlg(message, mtCustom, {mbOK}); }

} // namespace vcl
