// TCustomControl: a windowed control that paints itself (panels, grids, the
// suite's own controls): override Paint() and draw on Canvas().
#pragma once

#include "platform/ui/WinControl.h"

namespace vcl {

class TCanvas;

class TCustomControl : public TWinControl {
    VCL_CLASS(TCustomControl, TWinControl)

public:
    explicit TCustomControl(TComponent* owner);
    ~TCustomControl() override;

    // The canvas from the installed provider, made on first use; null
    // headless (nothing draws then).
    TCanvas* Canvas();

protected:
    // Draws the control on Canvas(); called only when there is a canvas.
    virtual void Paint();
    void WMPaint(TMessage& message) override;

private:
    TCanvas* FCanvas = nullptr;
};

} // namespace vcl
