// TGraphicControl: a control without a window (labels, speed buttons,
// bevels). It draws on its parent's window and gets its mouse messages
// from the parent.
#pragma once

#include "platform/ui/Control.h"

namespace vcl {

class TCanvas;

class TGraphicControl : public TControl {
    VCL_CLASS(TGraphicControl, TControl)

public:
    explicit TGraphicControl(TComponent* owner);
    ~TGraphicControl() override;

    // As TCustomControl::Canvas: null headless.
    TCanvas* Canvas();
    // Paints the control when there is a canvas (the parent's WM_PAINT
    // calls it for each visible windowless child).
    void PaintControl();

protected:
    virtual void Paint();

private:
    TCanvas* FCanvas = nullptr;
};

} // namespace vcl
