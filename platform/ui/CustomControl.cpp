/*
 * Gives a windowed control a drawing surface: the canvas is requested from the installed provider
 * on first use, is required before the paint method runs, and goes back to the provider on
 * destruction.
 */
#include "platform/ui/CustomControl.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/ui/CanvasProvider.h"

namespace vcl {

const TClassInfo& TCustomControl::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TCustomControl>("TCustomControl").Build();
    return info;
}

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner) {}

TCustomControl::~TCustomControl() {
    if (FCanvas != nullptr)
        if (ICanvasProvider* provider = CanvasProvider()) provider->ReleaseControlCanvas(*this, FCanvas);
}

TCanvas* TCustomControl::Canvas() {
    // While no provider is installed the field stays null, so the next call asks again.
    if (FCanvas == nullptr)
        if (ICanvasProvider* provider = CanvasProvider()) FCanvas = provider->CreateControlCanvas(*this);
    return FCanvas;
}

void TCustomControl::Paint() {}

void TCustomControl::WMPaint(TMessage& message) {
    if (Canvas() != nullptr) Paint();
    TWinControl::WMPaint(message);
}

} // namespace vcl
