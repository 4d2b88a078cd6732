// TCanvas: drawing with a font, a brush and a pen on a picture.
//
// A canvas has no device handle: it draws through a render::TSurface on a
// render::TPixmap. The target is either a picture given to the canvas
// (AttachPixmap: a bitmap's pixels) or found by the canvas itself when it
// first draws (CreateHandle, overridden by the canvases of controls, which
// draw on their form's picture at the control's place). A canvas with no
// target still measures text; drawing raises EInvalidOperation "Canvas does
// not allow drawing".
//
// The canvas keeps its own state: Font, Brush and Pen (owned objects;
// assigning one copies it), CopyMode, the pen position, the origin and the
// clipping rectangle. That state is handed to the surface at every
// operation, so several canvases may share one surface (one per control on
// a form's picture) without disturbing each other.
//
// The platform's drawing rules hold: right and bottom edges are exclusive,
// a line leaves out its end point, text is drawn on the brush colour unless
// Brush.Style is bsClear, and the raster operation of CopyMode applies to
// pictures (Draw, StretchDraw, CopyRect).
#pragma once

#include "platform/classes/Events.h"
#include "platform/classes/Persistent.h"
#include "platform/classes/TypeInfo.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Pen.h"
#include "platform/render/DrawStyle.h"
#include "platform/render/FontDesc.h"
#include "platform/render/Geometry.h"
#include "platform/render/RasterOp.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

namespace vcl {

namespace render {
class TMonoMask;
class TPixmap;
class TSurface;
} // namespace render

class TGraphic;
class TBitmap;

// A raster operation (the platform's ternary codes); published with the
// identifiers below.
using TCopyMode = std::int32_t;
constexpr TCopyMode cmBlackness = render::BLACKNESS;
constexpr TCopyMode cmDstInvert = render::DSTINVERT;
constexpr TCopyMode cmMergeCopy = render::MERGECOPY;
constexpr TCopyMode cmMergePaint = 0x00BB0226; // ~S | D
constexpr TCopyMode cmNotSrcCopy = render::NOTSRCCOPY;
constexpr TCopyMode cmNotSrcErase = 0x001100A6; // ~(S | D)
constexpr TCopyMode cmPatCopy = render::PATCOPY;
constexpr TCopyMode cmPatInvert = render::PATINVERT;
constexpr TCopyMode cmPatPaint = 0x00FB0A09; // P | ~S | D
constexpr TCopyMode cmSrcAnd = render::SRCAND;
constexpr TCopyMode cmSrcCopy = render::SRCCOPY;
constexpr TCopyMode cmSrcErase = render::SRCERASE;
constexpr TCopyMode cmSrcInvert = render::SRCINVERT;
constexpr TCopyMode cmSrcPaint = render::SRCPAINT;
constexpr TCopyMode cmWhiteness = render::WHITENESS;

std::span<const TIdentMapEntry> CopyModeIdents();
// tkInteger "TCopyMode" with the identifier table.
const TTypeInfo& TypeInfoCopyMode();

// The DrawText formats, as the platform names them.
using render::DT_BOTTOM;
using render::DT_CALCRECT;
using render::DT_CENTER;
using render::DT_END_ELLIPSIS;
using render::DT_EXPANDTABS;
using render::DT_HIDEPREFIX;
using render::DT_LEFT;
using render::DT_NOCLIP;
using render::DT_NOPREFIX;
using render::DT_RIGHT;
using render::DT_SINGLELINE;
using render::DT_TOP;
using render::DT_VCENTER;
using render::DT_WORDBREAK;

// What a TFont draws with.
render::TFontDesc FontDescOf(const TFont& font);

class TCanvas : public TPersistent {
    VCL_CLASS(TCanvas, TPersistent)

public:
    TCanvas();
    // A canvas on target (see AttachPixmap).
    explicit TCanvas(render::TPixmap& target);
    ~TCanvas() override;

    // --- drawing objects; the setters copy (Assign)
    TFont* Font() const { return FFont; }
    void SetFont(TFont* font);
    TBrush* Brush() const { return FBrush; }
    void SetBrush(TBrush* brush);
    TPen* Pen() const { return FPen; }
    void SetPen(TPen* pen);
    TCopyMode CopyMode() const { return FCopyMode; }
    void SetCopyMode(TCopyMode mode);
    TPoint PenPos() const { return FPenPos; }
    void SetPenPos(TPoint pos) { FPenPos = pos; }

    // --- target
    // Draws on target from now on (nullptr: no target). The picture must
    // outlive the binding and keep its size while bound. Origin and clip
    // return to the whole picture.
    void AttachPixmap(render::TPixmap* target);
    // Forgets the target (a control canvas finds it again when it draws).
    void FreeHandle();
    bool HandleAllocated() const { return FSurface != nullptr; }
    // Finds the target when there is none yet (CreateHandle).
    void HandleNeeded();
    render::TPixmap* Target() const;

    // The clipping rectangle in the canvas's coordinates (finding the
    // target first); empty without one.
    TRect ClipRect();
    // Narrows the clip (as the platform's IntersectClipRect on the handle).
    void IntersectClipRect(const TRect& rect);

    // --- pixels (outside the target: clNone, writes ignored)
    TColor Pixels(int x, int y);
    void SetPixels(int x, int y, TColor color);

    // --- areas and lines
    void FillRect(const TRect& rect);
    void FrameRect(const TRect& rect);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const TRect& rect);
    // Top and left edges in one colour, bottom and right in the other, width
    // pixels thick; rect becomes the rectangle inside (as the platform's
    // Frame3D procedure).
    void Frame3D(TRect& rect, TColor topColor, TColor bottomColor, int width = 1);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    // MoveTo the first point, LineTo each further one.
    void Polyline(std::span<const TPoint> points);
    // Inverts every other pixel of the outline; twice restores the picture.
    void DrawFocusRect(const TRect& rect);

    // --- text ("&" is not special except in DrawText without DT_NOPREFIX)
    TSize TextExtent(std::string_view text) const;
    int TextWidth(std::string_view text) const { return TextExtent(text).cx; }
    int TextHeight(std::string_view text) const { return TextExtent(text).cy; }
    // Top-left of the text's cell at (x, y); the pen moves to its right end.
    void TextOut(int x, int y, std::string_view text);
    // Text at (x, y) clipped to rect; with a solid brush rect is filled first.
    void TextRect(const TRect& rect, int x, int y, std::string_view text);
    // The platform's DrawText (formats DT_*): alignment, vertical centring
    // of one line, word breaks, end ellipsis, "&" prefixes, clipping.
    // DT_CALCRECT measures only (also without a target) and sets rect's
    // right and bottom. Returns the height of the text.
    int DrawText(std::string_view text, TRect& rect, unsigned format);

    // --- pictures
    // The graphic at (x, y) in its own size.
    void Draw(int x, int y, const TGraphic* graphic);
    void StretchDraw(const TRect& rect, const TGraphic* graphic);
    // The part source of picture into dest (stretched when the sizes
    // differ), leaving out transparentColor unless it is clNone, else
    // combined through CopyMode.
    void DrawPicture(const TRect& dest, const render::TPixmap& picture, const TRect& source,
                     TColor transparentColor = clNone);
    // source of canvas's picture into dest through CopyMode.
    void CopyRect(const TRect& dest, TCanvas* canvas, const TRect& source);
    // source of bitmap into dest with its pixels of color replaced by the
    // brush colour (the platform's transparent copy).
    void BrushCopy(const TRect& dest, const TBitmap* bitmap, const TRect& source, TColor color);
    // A monochrome mask at (x, y) through rop: ink stands for inkColor,
    // clear pixels for clearColor, the brush is the pattern.
    void MaskDraw(int x, int y, const render::TMonoMask& mask, TCopyMode rop,
                  TColor inkColor = clWhite, TColor clearColor = clBlack);

    // Fired around every drawing operation.
    TNotifyEvent OnChanging;
    TNotifyEvent OnChange;

protected:
    // Finds a target when drawing needs one and none is bound; nothing here.
    virtual void CreateHandle();
    // Called before every operation that needs the target: binds it
    // (CreateHandle) when there is none. Overrides may also refresh where
    // the canvas draws.
    virtual void RequiredState();
    // Binds a surface the canvas does not own (shared with other canvases
    // on the same picture); nullptr forgets it.
    void SetSharedSurface(render::TSurface* surface);
    // Where logical (0, 0) lies on the picture, and the clip in picture
    // pixels; both are reset by binding a target.
    void SetDeviceOrigin(TPoint origin) { FOrigin = origin; }
    TPoint DeviceOrigin() const { return FOrigin; }
    void SetDeviceClip(const TRect& clip);
    TRect DeviceClip() const { return FDeviceClip; }

    virtual void Changing();
    virtual void Changed();

private:
    // The surface with this canvas's state; raises without a target.
    render::TSurface& Prepare();
    void ObjectChanged(TObject* sender);
    void FillHatched(render::TSurface& surface, const TRect& rect);
    void WithPenMode(render::TSurface& surface, const TRect& box,
                     const std::function<void(render::TSurface&)>& shape);
    void CombinePicture(render::TSurface& surface, const TRect& dest,
                        const render::TPixmap& picture, const TRect& source,
                        TColor transparentColor, TCopyMode rop);

    TFont* FFont;
    TBrush* FBrush;
    TPen* FPen;
    TCopyMode FCopyMode = cmSrcCopy;
    TPoint FPenPos;
    TPoint FOrigin;
    TRect FDeviceClip;
    mutable render::TFontDesc FFontDesc; // FFont as the backend takes it
    mutable bool FFontDescValid = false;
    std::unique_ptr<render::TSurface> FOwnSurface;
    render::TSurface* FSurface = nullptr;
};

} // namespace vcl
