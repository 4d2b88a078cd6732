/*
 * Draws a windowless control on a canvas that the canvas provider makes on first use and takes
 * back on destruction.
 */
#include "platform/ui/GraphicControl.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/ui/CanvasProvider.h"

namespace vcl {

const TClassInfo& TGraphicControl::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TGraphicControl>("TGraphicControl").Build();
    return info;
}

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner) {}

TGraphicControl::~TGraphicControl() {
    if (FCanvas != nullptr)
        if (ICanvasProvider* provider = CanvasProvider()) provider->ReleaseControlCanvas(*this, FCanvas);
}

TCanvas* TGraphicControl::Canvas() {
    // Without a provider the field stays null, so a later call tries again.
    if (FCanvas == nullptr)
        if (ICanvasProvider* provider = CanvasProvider()) FCanvas = provider->CreateControlCanvas(*this);
    return FCanvas;
}

void TGraphicControl::PaintControl() {
    if (Canvas() != nullptr) Paint();
    // Runs even when there was no canvas and Paint was skipped.
    RepaintDone();
}

void TGraphicControl::Paint() {}

} // namespace vcl
