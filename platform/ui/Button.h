// TButton: a push button. Clicking it sets its form's ModalResult to the
// button's ModalResult and runs OnClick. Enter presses
// the focused button, or the Default button when the focused control is not
// a button; Escape presses the Cancel button; Alt plus the caption's
// accelerator character presses it. The standard controls' TBitBtn
// derives from it.
#pragma once

#include "platform/ui/ModalResult.h"
#include "platform/ui/WinControl.h"

namespace vcl {

class TButton : public TWinControl {
    VCL_CLASS(TButton, TWinControl)

public:
    explicit TButton(TComponent* owner);
    ~TButton() override;

    bool Default() const { return FDefault; }
    void SetDefault(bool value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool value) { FCancel = value; }
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult result) { FModalResult = result; }

    // Sets the form's ModalResult (when the button has one), then OnClick.
    void Click() override;
    // True when Enter goes to this button now: it is focused, or it is the
    // Default button and the focused control is not a button.
    bool IsActiveForEnter() const;

protected:
    bool TakesFocusOnClick() const override { return true; }
    void WMGetDlgCode(TMessage& message) override;
    void CMDialogKey(TMessage& message) override;
    void CMDialogChar(TMessage& message) override;
    void CMFocusChanged(TMessage& message) override;
    void KeyUp(Word& key, TShiftState shift) override;

private:
    bool FDefault = false;
    bool FCancel = false;
    TModalResult FModalResult = mrNone;
};

} // namespace vcl
