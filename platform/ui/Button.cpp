/*
 * Turns Enter, Escape, an accelerator key and the release of Space into a call of Click, which
 * hands the button's modal result to the form before the inherited click handling.
 * IsActiveForEnter serves both CMDialogKey and WMGetDlgCode, so the button that reports itself as
 * the default is also the one that Enter presses. Dialog keys and characters the button does not
 * take go on to the base class.
 */
#include "platform/ui/Button.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/ui/CustomForm.h"
#include "platform/ui/Keyboard.h"

namespace vcl {

const TClassInfo& TButton::StaticClassInfo() {
    using C = TButton;
    static const TClassInfo info =
        TClassBuilder<C>("TButton")
            .Property<&C::Anchors, &C::SetAnchors>("Anchors")
            .Property<&C::Cancel, &C::SetCancel>("Cancel")
            .Property<&C::Caption, &C::SetCaption>("Caption")
            .Property<&C::Default, &C::SetDefault>("Default")
            .Property<&C::Enabled, &C::SetEnabled>("Enabled")
            .Property<&C::Font, &C::SetFont>("Font")
            .Property<&C::ModalResult, &C::SetModalResult>("ModalResult", &TypeInfoModalResult)
            .Property<&C::ParentFont, &C::SetParentFont>("ParentFont")
            .Property<&C::ParentShowHint, &C::SetParentShowHint>("ParentShowHint")
            .Property<&C::PopupMenu, &C::SetPopupMenu>("PopupMenu")
            .Property<&C::ShowHint, &C::SetShowHint>("ShowHint")
            .Property<&C::TabOrder, &C::SetTabOrder>("TabOrder")
            .Property<&C::TabStop, &C::SetTabStop>("TabStop")
            .Property<&C::Visible, &C::SetVisible>("Visible")
            .Field<&C::OnClick>("OnClick")
            .Field<&C::OnEnter>("OnEnter")
            .Field<&C::OnExit>("OnExit")
            .Field<&C::OnKeyDown>("OnKeyDown")
            .Field<&C::OnKeyPress>("OnKeyPress")
            .Field<&C::OnKeyUp>("OnKeyUp")
            .Field<&C::OnMouseDown>("OnMouseDown")
            .Field<&C::OnMouseMove>("OnMouseMove")
            .Field<&C::OnMouseUp>("OnMouseUp")
            .Build();
    return info;
}

TButton::TButton(TComponent* owner) : TWinControl(owner) {
    // A double click on a push button is two clicks.
    SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csSetCaption});
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
}

TButton::~TButton() = default;

// Changes this button alone: another button with Default set keeps it.
void TButton::SetDefault(bool value) {
    if (value == FDefault) return;
    FDefault = value;
    Invalidate();
}

void TButton::Click() {
    // Set before the inherited Click, which runs OnClick, so that a handler can still change the
    // form's result, for example to keep a dialog open. A button outside a form just clicks.
    if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(FModalResult);
    TWinControl::Click();
}

bool TButton::IsActiveForEnter() const {
    TCustomForm* form = GetParentForm(this);
    if (form == nullptr) return false;
    TWinControl* focused = form->ActiveControl();
    if (focused == this) return true;
    // A focused button takes Enter from the default one. With OK as the default, Enter in an edit
    // field presses OK, but with the focus on Cancel it presses Cancel. With no active control the
    // cast gives nullptr, so the default button answers.
    return FDefault && dynamic_cast<TButton*>(focused) == nullptr;
}

void TButton::WMGetDlgCode(TMessage& message) {
    message.Result = DLGC_BUTTON | (IsActiveForEnter() ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

void TButton::CMDialogKey(TMessage& message) {
    Word key = static_cast<Word>(message.WParam);
    bool pressed = (key == VK_RETURN && IsActiveForEnter()) || (key == VK_ESCAPE && FCancel);
    // A key with Shift, Ctrl or Alt does not count, and a button that cannot take the focus, such
    // as a disabled one, does not answer. Escape needs only FCancel, wherever the focus is.
    if (pressed && KeyDataToShiftState(message.LParam).Empty() && CanFocus()) {
        // The result is stored before Click, as a handler may close the form; afterwards the
        // method returns without touching the button.
        message.Result = 1;
        Click();
        return;
    }
    TWinControl::CMDialogKey(message);
}

void TButton::CMDialogChar(TMessage& message) {
    // With the caption "&Save", the character S clicks the button without its having the focus.
    if (IsAccel(static_cast<Word>(message.WParam), Caption()) && CanFocus()) {
        message.Result = 1;
        Click();
        return;
    }
    TWinControl::CMDialogChar(message);
}

void TButton::CMFocusChanged(TMessage& message) {
    // The default look follows the focus (Enter goes elsewhere now).
    Invalidate();
    TWinControl::CMFocusChanged(message);
}

void TButton::KeyUp(Word& key, TShiftState shift) {
    // The base class goes first and gets key by reference, so a handler that sets it to 0 prevents
    // the click below.
    TWinControl::KeyUp(key, shift);
    // Space pressed on a focused button clicks it when released.
    if (key == VK_SPACE && shift.Empty()) Click();
}

} // namespace vcl
