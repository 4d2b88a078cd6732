/*
 * Gives a control's canvas its drawing target on demand: RequiredState checks before drawing
 * whether the stored placement still matches the paint manager's generation, and CreateHandle
 * looks up surface, origin and clip again when it does not.
 */
#include "platform/window/ControlCanvas.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/ui/Control.h"
#include "platform/window/FormPainter.h"
#include "platform/window/PaintManager.h"

namespace vcl {

const TClassInfo& TControlCanvas::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TControlCanvas>("TControlCanvas").Build();
    return info;
}

TControlCanvas::TControlCanvas(TControl& control) : FControl(control) {}

TControlCanvas::~TControlCanvas() = default;

void TControlCanvas::CreateHandle() {
    TPaintManager& manager = TPaintManager::Instance();
    FGeneration = manager.Generation();
    if (FControl.ComponentState().Contains(csDestroying)) return;
    TFormPainter* painter = manager.PainterOf(FControl, true);
    if (painter == nullptr) return;
    // Surface comes first because it fits the picture to the form, and ClipFor measures against
    // that picture.
    SetSharedSurface(&painter->Surface());
    TPoint origin = painter->OriginOf(FControl);
    SetDeviceOrigin(origin);
    SetDeviceClip(painter->ClipFor(FControl));
}

void TControlCanvas::RequiredState() {
    if (HandleAllocated() && FGeneration == TPaintManager::Instance().Generation()) return;
    FreeHandle();
    CreateHandle();
}

} // namespace vcl
