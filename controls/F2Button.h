// TF2Button: a lookup button bound to one control (F2Control). It sits
// right of the control (AutoAlign, Gap); a click focuses the control and,
// when the control has the focus then, sends WM_LOOKUPREQUEST (WM_USER + 10)
// with the control in LParam to the control's form. A second TF2Button
// bound to the same control in the same parent is refused with a message.
#pragma once

#include "controls/GSpdBtn.h"

namespace vcl {
class TWinControl;
}

namespace kqxr {

class TF2Button : public TGSpeedButton {
    VCL_CLASS(TF2Button, TGSpeedButton)

public:
    explicit TF2Button(vcl::TComponent* owner);
    ~TF2Button() override;

    bool AutoAlign() const { return FAutoAlign; }
    void SetAutoAlign(bool value);
    vcl::TWinControl* F2Control() const { return FF2Control; }
    void SetF2Control(vcl::TWinControl* control);
    vcl::Byte Gap() const { return FGap; }
    void SetGap(vcl::Byte value);

    // Square, as high as the control, Gap pixels right of it.
    void UpdatePlacement();

    void Click() override;
    void Loaded() override;

protected:
    void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

private:
    bool FAutoAlign = true;
    vcl::TWinControl* FF2Control = nullptr;
    vcl::Byte FGap = 2;
};

} // namespace kqxr
