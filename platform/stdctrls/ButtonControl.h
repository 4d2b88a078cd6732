// TButtonControl: the base of check boxes and radio buttons (and of the
// suite's own radio buttons): a windowed control with a checked state whose
// changes can run OnClick, and a switch to change the state without that.
#pragma once

#include "platform/stdctrls/StdEnums.h"
#include "platform/ui/WinControl.h"

namespace vcl {

class TButtonControl : public TWinControl {
    VCL_CLASS(TButtonControl, TWinControl)

public:
    explicit TButtonControl(TComponent* owner);
    ~TButtonControl() override;

    virtual bool Checked() const { return false; }
    virtual void SetChecked(bool value) {}

    // Caption left (taLeftJustify) or right (taRightJustify) of the box;
    // taCenter is refused (EInvalidOperation).
    TLeftRight Alignment() const { return FAlignment; }
    void SetAlignment(TLeftRight value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);

protected:
    // While set, state changes do not run OnClick.
    bool ClicksDisabled() const { return FClicksDisabled; }
    void SetClicksDisabled(bool value) { FClicksDisabled = value; }
    bool TakesFocusOnClick() const override { return true; }

private:
    TLeftRight FAlignment = taRightJustify;
    bool FWordWrap = false;
    bool FClicksDisabled = false;
};

} // namespace vcl
