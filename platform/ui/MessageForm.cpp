#include "platform/ui/MessageForm.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/MessageText.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <vector>

namespace vcl {

const TClassInfo& TMessageForm::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TMessageForm>("TMessageForm")
                                       .Method<&TMessageForm::HelpButtonClick>("HelpButtonClick")
                                       .Build();
    return info;
}

TMessageForm::TMessageForm(TComponent* owner) : TForm(owner) {}

TMessageForm::~TMessageForm() = default;

std::string TMessageForm::Message() const {
    // Without a component of that name, or when it is no TControl, the text is empty.
    auto* text = dynamic_cast<TControl*>(FindComponent("Message"));
    return text != nullptr ? text->Caption() : std::string();
}

void TMessageForm::HelpButtonClick(TObject*) { Application->HelpContext(FHelpContext); }

namespace {
// The dialog units follow the dialog font's headless metrics (8-point face
// at 96 pixels per inch: 6 pixels per character, 13 per line), so buttons
// and margins keep the platform's sizes whatever face shows the text.
constexpr int kUnitX = 6, kUnitY = 13;
constexpr int kHorzMargin = 8 * kUnitX / 4, kVertMargin = 8 * kUnitY / 8;
constexpr int kHorzSpacing = 10 * kUnitX / 4, kVertSpacing = 10 * kUnitY / 8;
constexpr int kButtonWidth = 50 * kUnitX / 4, kButtonHeight = (14 * kUnitY + 4) / 8;
constexpr int kButtonSpacing = 4 * kUnitX / 4;
constexpr int kIconSize = 32;
} // namespace

void TMessageForm::ArrangeControls() {
    auto* text = dynamic_cast<TMessageText*>(FindComponent("Message"));
    if (text == nullptr || ComponentState().Contains(csDestroying)) return;
    auto* icon = dynamic_cast<TControl*>(FindComponent("Image"));
    std::vector<TButton*> buttons;
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* button = dynamic_cast<TButton*>(Components(i))) buttons.push_back(button);

    // Lines of at most half the work area, and never so long that the
    // dialog with its frame, margins and icon would leave the work area.
    const int work = Screen->WorkAreaRect().Width();
    const int frame = Width() - ClientWidth();
    const int iconWidth = icon != nullptr ? kIconSize + kHorzSpacing : 0;
    const int wrap = std::max(1, std::min(work / 2, work - frame - 2 * kHorzMargin - iconWidth));
    text->SetLines(MessageLines(*text->Font(), text->Caption(), wrap));
    const TSize lines = text->LinesExtent();

    const int count = static_cast<int>(buttons.size());
    const int groupWidth = count == 0 ? 0 : kButtonWidth * count + kButtonSpacing * (count - 1);
    const int iconTextWidth = lines.cx + iconWidth;
    const int iconTextHeight = icon != nullptr ? std::max(lines.cy, kIconSize) : lines.cy;
    SetClientWidth(std::max(iconTextWidth, groupWidth) + kHorzMargin * 2);
    SetClientHeight(iconTextHeight + kButtonHeight + kVertSpacing + kVertMargin * 2);

    if (icon != nullptr) icon->SetBounds(kHorzMargin, kVertMargin, kIconSize, kIconSize);
    text->SetBounds(iconWidth + kHorzMargin, kVertMargin, lines.cx, lines.cy);
    int x = (ClientWidth() - groupWidth) / 2;
    const int y = iconTextHeight + kVertMargin + kVertSpacing;
    for (TButton* button : buttons) {
        button->SetBounds(x, y, kButtonWidth, kButtonHeight);
        x += kButtonWidth + kButtonSpacing;
    }
}

void TMessageForm::CMFontChanged(TMessage& message) {
    TForm::CMFontChanged(message); // the controls take the font first
    ArrangeControls();
}

} // namespace vcl
