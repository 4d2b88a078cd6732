// Where painting plugs in. Headless nothing is installed: controls have no
// canvas and Invalidate only marks them dirty. The rendering layer installs
// a provider (a canvas per painting control) and an invalidate hook (to
// schedule the repaint of the window).
#pragma once

namespace vcl {

class TCanvas;
class TControl;

class ICanvasProvider {
public:
    virtual ~ICanvasProvider() = default;
    // A canvas drawing on control (owned by the provider until released).
    virtual TCanvas* CreateControlCanvas(TControl& control) = 0;
    virtual void ReleaseControlCanvas(TControl& control, TCanvas* canvas) = 0;
};

// Returns the previous provider; nullptr removes it. Controls created
// before keep the canvas they have.
ICanvasProvider* SetCanvasProvider(ICanvasProvider* provider);
ICanvasProvider* CanvasProvider();

// Told of every Invalidate; nullptr removes it. Returns the previous hook.
using TInvalidateHook = void (*)(TControl& control);
TInvalidateHook SetInvalidateHook(TInvalidateHook hook);
TInvalidateHook InvalidateHook();

} // namespace vcl
