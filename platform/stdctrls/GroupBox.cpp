/*
 * Keeps the children of a group inside its frame and below its caption. AdjustClientRect computes
 * the space left for them from the font, and a change of font or caption calls Realign so that
 * they are placed anew. The caption's accelerator is handled here too, by passing the focus into
 * the group.
 */
#include "platform/stdctrls/GroupBox.h"

#include "platform/stdctrls/Publish.h"
#include "platform/stdctrls/TextMeasure.h"
#include "platform/ui/Keyboard.h"

namespace vcl {

const TClassInfo& TGroupBox::StaticClassInfo() {
    static const TClassInfo info = [] {
        TClassBuilder<TGroupBox> b("TGroupBox");
        PublishGroups(b, pgWinControl | pgCaption);
        return b.Build();
    }();
    return info;
}

TGroupBox::TGroupBox(TComponent* owner) : TCustomControl(owner) {
    SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption,
                                  csDoubleClicks, csReplicatable});
    SetBounds(0, 0, 185, 105);
}

TGroupBox::~TGroupBox() = default;

void TGroupBox::AdjustClientRect(TRect& rect) const {
    // With a text height of 13, a 185x105 box leaves its children the area from (2, 15) to (183,
    // 103).
    rect.Top += vcl::TextHeight(*Font());
    rect = rect.Inflate(-2, -2);
}

void TGroupBox::CMDialogChar(TMessage& message) {
    // A box that cannot take the focus leaves the character to the inherited handler.
    if (IsAccel(static_cast<Word>(message.WParam), Caption()) && CanFocus()) {
        SelectFirst();
        message.Result = 1;
        return;
    }
    TCustomControl::CMDialogChar(message);
}

void TGroupBox::CMTextChanged(TMessage& message) {
    TCustomControl::CMTextChanged(message);
    Realign();
}

void TGroupBox::CMFontChanged(TMessage& message) {
    TCustomControl::CMFontChanged(message);
    Realign();
}

} // namespace vcl
