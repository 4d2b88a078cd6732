// TFormPainter: the picture of one top-level form's client area and the
// paint cycle that fills it.
//
// Invalidation marks dirty regions (one rectangle, the union, in client
// pixels). Paint repaints the dirty region: the form and its windowed
// controls in z-order, each first erased with its Color and then sent
// WM_PAINT, which runs its Paint (TCustomControl) and paints its windowless
// children (TGraphicControl) in their z-order; windowed children follow, so
// they cover windowless siblings as on the platform. Every control draws
// through its TControlCanvas, offset to its origin and clipped to its
// visible part and to the dirty region.
#pragma once

#include "platform/render/Geometry.h"
#include "platform/render/Pixmap.h"

#include <memory>

namespace vcl {

namespace render {
class TSurface;
}

class TControl;
class TCustomForm;
class TWinControl;

class TFormPainter {
public:
    explicit TFormPainter(TCustomForm& form);
    ~TFormPainter();
    TFormPainter(const TFormPainter&) = delete;
    TFormPainter& operator=(const TFormPainter&) = delete;

    TCustomForm& Form() const { return FForm; }
    // The client picture at the form's current client size.
    const render::TPixmap& Picture();
    render::TSurface& Surface();
    // The picture as it is, without following the form's size (safe while
    // the form is being destroyed).
    const render::TPixmap& CurrentPicture() const { return FPicture; }

    // Dirty regions, in client pixels.
    void Invalidate(const TRect& rect);
    void InvalidateControl(const TControl& control);
    void InvalidateAll();
    bool Dirty() const { return !FDirty.IsEmpty(); }
    TRect DirtyRect() const { return FDirty; }

    // Repaints the dirty region; returns it (empty when nothing was dirty).
    TRect Paint();
    // Repaints everything.
    void PaintAll();

    bool Painting() const { return FPainting; }
    // Where control's (0, 0) lies in the client picture.
    TPoint OriginOf(const TControl& control) const;
    // The part of control its parents leave visible, in client pixels;
    // empty when it or a parent is hidden.
    TRect VisibleRect(const TControl& control) const;
    // VisibleRect narrowed to the region being repainted during a cycle.
    TRect ClipFor(const TControl& control) const;

private:
    void EnsureSize();
    void PaintWindow(TWinControl& control);

    TCustomForm& FForm;
    render::TPixmap FPicture;
    std::unique_ptr<render::TSurface> FSurface;
    TRect FDirty;
    TRect FPaintClip;
    bool FPainting = false;
};

} // namespace vcl
