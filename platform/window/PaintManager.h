// TPaintManager: the rendering layer's connection to the controls.
//
// Started once (Start), it installs itself as the canvas provider and the
// invalidate hook of the UI core, and the text measurer of the standard
// controls (pango metrics instead of the headless rule). It owns one
// TFormPainter per top-level form that has been painted or drawn on, and
// one TControlCanvas per control that has asked for a canvas; both go when
// their form or control is destroyed.
//
// The font system must be configured first (render::TFontSystem); Start
// raises EInvalidOperation otherwise, as text would.
#pragma once

#include "platform/classes/Component.h"

#include <map>

namespace vcl {

class TCanvas;
class TControl;
class TControlCanvas;
class TCustomForm;
class TFormPainter;

class TPaintManager : public TComponent {
    VCL_CLASS(TPaintManager, TComponent)

public:
    // Installs the manager (once; later calls do nothing) and returns it.
    static TPaintManager& Start();
    static bool Started();
    // The manager; EInvalidOperation before Start.
    static TPaintManager& Instance();

    // The painter of form (a top-level form), made when create is set.
    TFormPainter* PainterFor(TCustomForm& form, bool create);
    // The painter of the form control is on; nullptr when it is on none.
    TFormPainter* PainterOf(const TControl& control, bool create);
    // The canvas of control (made on first use, owned by the manager).
    TControlCanvas& CanvasOf(TControl& control);

    // Changes whenever canvases must look up their placement again (a
    // paint cycle starts or ends, a picture is replaced).
    unsigned Generation() const { return FGeneration; }
    void NextGeneration() { ++FGeneration; }
    // Before form's picture is replaced: its canvases let go of it.
    void ReleaseCanvases(TCustomForm& form);

    ~TPaintManager() override;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    class TProvider;
    explicit TPaintManager(TComponent* owner);
    static void ControlInvalidated(TControl& control);
    void ReleaseCanvas(const TComponent* control);
    void ReleasePictureCanvases(TFormPainter& painter);

    std::map<const TCustomForm*, TFormPainter*> FPainters;
    // Keyed by the component, so that a control's canvas can be found
    // while it is being destroyed (its dynamic type is gone by then).
    std::map<const TComponent*, TControlCanvas*> FCanvases;
    unsigned FGeneration = 1;
};

} // namespace vcl
