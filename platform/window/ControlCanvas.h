// TControlCanvas: the canvas of a control, drawing on its form's picture.
//
// The canvas finds its target when it draws: the picture of the control's
// top-level form (TFormPainter), with (0, 0) at the control's top-left and
// the clip at the part of the control its parents leave visible, narrowed
// to the region being repainted while a paint cycle runs. The placement is
// looked up again whenever a paint cycle starts or ends or the picture is
// replaced, so a control that moved draws at its new place. A control that
// is on no form measures text but cannot draw.
#pragma once

#include "platform/graphics/Canvas.h"

namespace vcl {

class TControl;

class TControlCanvas : public TCanvas {
    VCL_CLASS(TControlCanvas, TCanvas)

public:
    explicit TControlCanvas(TControl& control);
    ~TControlCanvas() override;

    TControl& Control() const { return FControl; }

protected:
    void CreateHandle() override;
    void RequiredState() override;

private:
    TControl& FControl;
    unsigned FGeneration = 0;
};

} // namespace vcl
