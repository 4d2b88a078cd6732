/*
 * Keeps a two- or three-state box whose every change goes through SetState, which repaints and
 * then runs the click event. Clicks, the release of the space key and the caption's accelerator
 * all lead to Toggle, which picks the next state from the current one and AllowGrayed.
 */
#include "platform/stdctrls/CheckBox.h"

#include "platform/stdctrls/Publish.h"
#include "platform/ui/Keyboard.h"

namespace vcl {

const TClassInfo& TCheckBox::StaticClassInfo() {
    using C = TCheckBox;
    static const TClassInfo info = [] {
        TClassBuilder<C> b("TCheckBox");
        PublishGroups(b, pgWinControl | pgCaption);
        b.Property<&C::Alignment, &C::SetAlignment>("Alignment")
            .Property<&C::AllowGrayed, &C::SetAllowGrayed>("AllowGrayed")
            .Property<&C::Checked, &C::SetChecked>("Checked")
            .Property<&C::State, &C::SetState>("State")
            .Property<&C::WordWrap, &C::SetWordWrap>("WordWrap");
        return b.Build();
    }();
    return info;
}

TCheckBox::TCheckBox(TComponent* owner) : TButtonControl(owner) {
    SetControlStyle(TControlStyle{csSetCaption, csDoubleClicks, csCaptureMouse, csClickEvents});
    SetBounds(0, 0, 97, 17);
    SetTabStop(true);
}

TCheckBox::~TCheckBox() = default;

void TCheckBox::SetState(TCheckBoxState state) {
    if (state == FState) return;
    FState = state;
    Invalidate();
    // Names the base class on purpose: this class's Click toggles, so a virtual call would come
    // back here with a new state each time and never end.
    if (!ClicksDisabled()) TButtonControl::Click();
}

void TCheckBox::SetAllowGrayed(bool value) {
    if (value == FAllowGrayed) return;
    // A box that is already grayed stays so when this is turned off; its next toggle checks it.
    FAllowGrayed = value;
    Invalidate();
}

void TCheckBox::Click() { Toggle(); }

void TCheckBox::Toggle() {
    switch (FState) {
    case cbUnchecked: SetState(FAllowGrayed ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
    }
}

void TCheckBox::WMGetDlgCode(TMessage& message) { message.Result = DLGC_BUTTON; }

void TCheckBox::KeyUp(Word& key, TShiftState shift) {
    TButtonControl::KeyUp(key, shift);
    // The key is passed by reference, so this tests what the inherited call left in it. Space with
    // a modifier key does not toggle.
    if (key == VK_SPACE && shift.Empty()) Toggle();
}

void TCheckBox::CMDialogChar(TMessage& message) {
    if (IsAccel(static_cast<Word>(message.WParam), Caption()) && CanFocus()) {
        SetFocus();
        // Toggles only if the focus really arrived; the accelerator counts as handled either way.
        if (Focused()) Toggle();
        message.Result = 1;
        return;
    }
    TButtonControl::CMDialogChar(message);
}

} // namespace vcl
