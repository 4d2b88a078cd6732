// TRadioButton: one choice of several. Checking it unchecks every other
// TRadioButton with the same parent and runs OnClick; unchecking runs
// nothing. A checked button is a tab stop, an unchecked one is not (the
// arrows move between the buttons of a group). A click or the caption's
// accelerator checks it.
#pragma once

#include "platform/stdctrls/ButtonControl.h"

namespace vcl {

class TRadioButton : public TButtonControl {
    VCL_CLASS(TRadioButton, TButtonControl)

public:
    explicit TRadioButton(TComponent* owner);
    ~TRadioButton() override;

    bool Checked() const override { return FChecked; }
    void SetChecked(bool value) override;

    // The user's click: checks the button.
    void Click() override;

protected:
    // Draws the control (rendering layer), then its windowless children.
    void WMPaint(TMessage& message) override;
    void WMGetDlgCode(TMessage& message) override;
    void CMDialogChar(TMessage& message) override;

private:
    bool FChecked = false;
};

} // namespace vcl
