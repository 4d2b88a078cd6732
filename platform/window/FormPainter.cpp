/*
 * Keeps a form's client picture up to date by repainting one dirty rectangle at a time. The
 * Invalidate methods grow FDirty; Paint takes it over as FPaintClip and walks the windowed
 * controls through PaintWindow. Control canvases fetch their origin and clip from here, and each
 * change of the manager's generation makes them fetch again. Picture, Surface and the paint calls
 * first fit the picture to the form through EnsureSize.
 */
#include "platform/window/FormPainter.h"

#include "platform/render/Surface.h"
#include "platform/stdctrls/BitBtn.h"
#include "platform/stdctrls/StdPaint.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/CustomForm.h"
#include "platform/ui/Messages.h"
#include "platform/window/ControlCanvas.h"
#include "platform/window/PaintManager.h"

namespace vcl {

TFormPainter::TFormPainter(TCustomForm& form) : FForm(form) { EnsureSize(); }

TFormPainter::~TFormPainter() = default;

void TFormPainter::EnsureSize() {
    TRect client = FForm.ClientRect();
    int w = std::max(0, client.Width()), h = std::max(0, client.Height());
    // The test for FSurface makes the first call build a surface even when the form's client area
    // is 0 x 0.
    if (FSurface && FPicture.Width() == w && FPicture.Height() == h) return;
    // The order matters: canvases let go of the shared surface before it is destroyed, and the
    // surface goes before the picture it was built on is replaced. The new generation then sends
    // canvases to the new surface, and the whole picture becomes dirty since it holds only the
    // form's colour.
    if (FSurface) TPaintManager::Instance().ReleaseCanvases(FForm);
    FSurface.reset();
    FPicture = render::TPixmap(w, h, FForm.Color());
    FSurface = std::make_unique<render::TSurface>(FPicture);
    TPaintManager::Instance().NextGeneration();
    FDirty = FPicture.Bounds();
}

const render::TPixmap& TFormPainter::Picture() {
    EnsureSize();
    return FPicture;
}

render::TSurface& TFormPainter::Surface() {
    EnsureSize();
    return *FSurface;
}

void TFormPainter::Invalidate(const TRect& rect) {
    TRect r = rect.Intersect(TRect{0, 0, FPicture.Width(), FPicture.Height()});
    if (r.IsEmpty()) return;
    // An empty FDirty must not enter the union, or its zero corner would stretch the result to the
    // top-left of the picture.
    if (FDirty.IsEmpty()) {
        FDirty = r;
        return;
    }
    // The union is the bounding box: {0, 0, 10, 10} and {20, 20, 30, 30} give {0, 0, 30, 30},
    // including the area between them.
    FDirty = TRect{std::min(FDirty.Left, r.Left), std::min(FDirty.Top, r.Top),
                   std::max(FDirty.Right, r.Right), std::max(FDirty.Bottom, r.Bottom)};
}

void TFormPainter::InvalidateControl(const TControl& control) {
    if (&control == &FForm) {
        InvalidateAll();
        return;
    }
    TPoint o = OriginOf(control);
    Invalidate(TRect::FromBounds(o.X, o.Y, control.Width(), control.Height()));
}

void TFormPainter::InvalidateAll() { FDirty = TRect{0, 0, FPicture.Width(), FPicture.Height()}; }

TPoint TFormPainter::OriginOf(const TControl& control) const {
    if (&control == &FForm) return {};
    // Screen positions of the client origins: a windowed control's client
    // area is the whole control here, a form's lies inside its frame.
    TPoint form = FForm.ClientOrigin();
    // For a control at Left 10 in a parent whose client origin is at screen X 130, on a form whose
    // client origin is at 100, X becomes 10 + 130 - 100 = 40.
    TPoint p{control.Left(), control.Top()};
    if (TWinControl* parent = control.Parent()) {
        TPoint o = parent->ClientOrigin();
        p.X += o.X;
        p.Y += o.Y;
    }
    return {p.X - form.X, p.Y - form.Y};
}

TRect TFormPainter::VisibleRect(const TControl& control) const {
    TRect bounds{0, 0, FPicture.Width(), FPicture.Height()};
    if (&control == &FForm) return bounds;
    TPoint o = OriginOf(control);
    TRect r = TRect::FromBounds(o.X, o.Y, control.Width(), control.Height()).Intersect(bounds);
    // Climbs from the control to the form, cutting r by each parent's client area. The form needs
    // no cut of its own, as r already lies within the picture. A chain that ends before reaching
    // the form gives an empty result.
    for (const TControl* c = &control; c != &FForm; c = c->Parent()) {
        if (c == nullptr || !c->Visible()) return {};
        const TWinControl* parent = c->Parent();
        if (parent == nullptr) return {};
        if (parent != &FForm) {
            TPoint po = OriginOf(*parent);
            TRect client = parent->ClientRect().Offset(po.X, po.Y);
            r = r.Intersect(client);
        }
        if (r.IsEmpty()) return {};
    }
    return r;
}

TRect TFormPainter::ClipFor(const TControl& control) const {
    TRect r = VisibleRect(control);
    return FPainting ? r.Intersect(FPaintClip) : r;
}

TRect TFormPainter::Paint() {
    EnsureSize();
    TRect clip = FDirty.Intersect(FPicture.Bounds());
    // Cleared before painting, so whatever is invalidated during the cycle stays marked for the
    // next one.
    FDirty = {};
    if (clip.IsEmpty()) return {};
    TPaintManager& manager = TPaintManager::Instance();
    FPainting = true;
    FPaintClip = clip;
    // Canvases may still hold the clip from before the cycle; the new generation makes them fetch
    // the narrowed one. The same step after the cycle, also on an exception, lifts that
    // restriction again.
    manager.NextGeneration();
    try {
        PaintWindow(FForm);
    } catch (...) {
        FPainting = false;
        manager.NextGeneration();
        throw;
    }
    FPainting = false;
    manager.NextGeneration();
    return clip;
}

void TFormPainter::PaintAll() {
    EnsureSize();
    InvalidateAll();
    Paint();
}

void TFormPainter::PaintWindow(TWinControl& control) {
    if (&control != &FForm && !control.Visible()) return;
    // An empty clip ends the whole branch, since the children are clipped to this control too.
    if (ClipFor(control).IsEmpty()) return;
    // Erase with the control's colour, as the platform's background erase.
    TControlCanvas& canvas = TPaintManager::Instance().CanvasOf(control);
    canvas.Brush()->SetColor(control.Color());
    canvas.Brush()->SetStyle(bsSolid);
    canvas.FillRect(control.ClientRect());
    try {
        // The UI core's push button has no painting of its own (its
        // descendants among the standard controls paint themselves).
        if (auto* button = dynamic_cast<TButton*>(&control); button != nullptr && !dynamic_cast<TBitBtn*>(button))
            PaintPushButton(*button, canvas);
        control.Perform(WM_PAINT);
    } catch (...) {
        // A failure in one control's painting is reported and the cycle goes on with its children
        // and siblings.
        Application->HandleException(&control);
    }
    // A copy: painting must not change the children, but be safe if it does.
    std::vector<TWinControl*> children = control.WinControls();
    for (TWinControl* child : children) PaintWindow(*child);
}

} // namespace vcl
