/*
 * Keeps at most one button checked among siblings and reports a check through OnClick. Mouse
 * clicks and the accelerator both end in SetChecked, which updates the button, then unchecks its
 * siblings, then runs the event.
 */
#include "platform/stdctrls/RadioButton.h"

#include "platform/stdctrls/Publish.h"
#include "platform/ui/Keyboard.h"

namespace vcl {

const TClassInfo& TRadioButton::StaticClassInfo() {
    using C = TRadioButton;
    static const TClassInfo info = [] {
        TClassBuilder<C> b("TRadioButton");
        PublishGroups(b, pgWinControl | pgCaption);
        b.Property<&C::Alignment, &C::SetAlignment>("Alignment")
            .Property<&C::Checked, &C::SetChecked>("Checked")
            .Property<&C::WordWrap, &C::SetWordWrap>("WordWrap");
        return b.Build();
    }();
    return info;
}

TRadioButton::TRadioButton(TComponent* owner) : TButtonControl(owner) {
    SetControlStyle(TControlStyle{csSetCaption, csDoubleClicks, csCaptureMouse, csClickEvents});
    SetBounds(0, 0, 113, 17);
}

TRadioButton::~TRadioButton() = default;

void TRadioButton::SetChecked(bool value) {
    if (value == FChecked) return;
    FChecked = value;
    SetTabStop(value);
    Invalidate();
    if (!value) return;
    if (TWinControl* parent = Parent()) {
        // Walks a copy, so a change to the parent's list cannot upset the loop. Unchecking a
        // sibling returns before this point, so the calls do not spread further.
        for (TWinControl* sibling : std::vector<TWinControl*>(parent->WinControls()))
            if (sibling != this)
                if (auto* radio = dynamic_cast<TRadioButton*>(sibling)) radio->SetChecked(false);
    }
    // Calls the base class's Click: this class's own would come back to SetChecked, find the
    // button checked and return without the event.
    if (!ClicksDisabled()) TButtonControl::Click();
}

void TRadioButton::Click() { SetChecked(true); }

void TRadioButton::WMGetDlgCode(TMessage& message) { message.Result = DLGC_BUTTON | DLGC_RADIOBUTTON; }

void TRadioButton::CMDialogChar(TMessage& message) {
    if (IsAccel(static_cast<Word>(message.WParam), Caption()) && CanFocus()) {
        SetFocus();
        // Checks only if the focus really arrived; the key counts as handled either way.
        if (Focused()) SetChecked(true);
        message.Result = 1;
        return;
    }
    TButtonControl::CMDialogChar(message);
}

} // namespace vcl
