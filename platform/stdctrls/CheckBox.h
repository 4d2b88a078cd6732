// TCheckBox: a box with a caption that is checked, unchecked or (with
// AllowGrayed) grayed. A click, the space key or the caption's accelerator
// toggles it: unchecked -> checked, or unchecked -> grayed when AllowGrayed;
// grayed -> checked; checked -> unchecked. Every change of State, by the
// user or by code, runs OnClick (as on the platform).
#pragma once

#include "platform/stdctrls/ButtonControl.h"

namespace vcl {

class TCheckBox : public TButtonControl {
    VCL_CLASS(TCheckBox, TButtonControl)

public:
    explicit TCheckBox(TComponent* owner);
    ~TCheckBox() override;

    bool Checked() const override { return FState == cbChecked; }
    void SetChecked(bool value) override { SetState(value ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const { return FState; }
    // cbGrayed is accepted from code whatever AllowGrayed says; the user
    // reaches it only with AllowGrayed.
    void SetState(TCheckBoxState state);
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool value);

    // The user's click: toggles (which runs OnClick).
    void Click() override;
    // Advances the state as a click does.
    virtual void Toggle();

protected:
    // Draws the control (rendering layer), then its windowless children.
    void WMPaint(TMessage& message) override;
    void WMGetDlgCode(TMessage& message) override;
    void KeyUp(Word& key, TShiftState shift) override;
    void CMDialogChar(TMessage& message) override;

private:
    TCheckBoxState FState = cbUnchecked;
    bool FAllowGrayed = false;
};

} // namespace vcl
