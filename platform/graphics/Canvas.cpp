/*
 * Turns drawing calls in canvas coordinates into work on a render surface over a pixmap. A drawing
 * method announces the change, calls Prepare to obtain a surface and load pen, brush, font, clip
 * and origin into it, draws, and then reports the change. FOrigin shifts canvas coordinates to
 * target pixels, and FDeviceClip is kept in target pixels. Hatched fills and pen modes other than
 * pmCopy are done here directly on the pixels, so those paths do their own clipping. Measuring
 * text needs no target.
 */
#include "platform/graphics/Canvas.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Graphic.h"
#include "platform/render/Color.h"
#include "platform/render/MonoMask.h"
#include "platform/render/Pixmap.h"
#include "platform/render/Surface.h"
#include "platform/render/TextLayout.h"
#include "platform/rtl/Exception.h"

#include <algorithm>

namespace vcl {

namespace {

constexpr TIdentMapEntry kCopyModes[] = {
    {cmBlackness, "cmBlackness"},     {cmDstInvert, "cmDstInvert"},
    {cmMergeCopy, "cmMergeCopy"},     {cmMergePaint, "cmMergePaint"},
    {cmNotSrcCopy, "cmNotSrcCopy"},   {cmNotSrcErase, "cmNotSrcErase"},
    {cmPatCopy, "cmPatCopy"},         {cmPatInvert, "cmPatInvert"},
    {cmPatPaint, "cmPatPaint"},       {cmSrcAnd, "cmSrcAnd"},
    {cmSrcCopy, "cmSrcCopy"},         {cmSrcErase, "cmSrcErase"},
    {cmSrcInvert, "cmSrcInvert"},     {cmSrcPaint, "cmSrcPaint"},
    {cmWhiteness, "cmWhiteness"},
};

// The pen modes work on the colour bits alone; this puts the opaque top byte back when a pixel is
// stored.
constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr std::uint32_t kRgb = 0x00FFFFFFu;

// The pen modes as functions of the pen colour P and the destination D
// (0x00RRGGBB each).
std::uint32_t ApplyPenMode(TPenMode mode, std::uint32_t p, std::uint32_t d) {
    // Complements set the top byte, hence the masks. With p 0x0000FF and d 0x00FF00, pmMergePenNot
    // gives 0xFF00FF and pmXor gives 0x00FFFF. Applying pmXor twice with the same pen restores the
    // destination.
    switch (mode) {
    case pmBlack: return 0;
    case pmWhite: return kRgb;
    case pmNop: return d;
    case pmNot: return ~d & kRgb;
    case pmCopy: return p;
    case pmNotCopy: return ~p & kRgb;
    case pmMergePenNot: return (p | ~d) & kRgb;
    case pmMaskPenNot: return p & ~d & kRgb;
    case pmMergeNotPen: return (~p | d) & kRgb;
    case pmMaskNotPen: return ~p & d & kRgb;
    case pmMerge: return p | d;
    case pmNotMerge: return ~(p | d) & kRgb;
    case pmMask: return p & d;
    case pmNotMask: return ~(p & d) & kRgb;
    case pmXor: return p ^ d;
    case pmNotXor: return ~(p ^ d) & kRgb;
    }
    return p;
}

// Hatch patterns repeat every 8 picture pixels, as the platform's do.
bool HatchPixel(TBrushStyle style, int x, int y) {
    // Masking with 7 also works for negative differences: at x 3, y 11, x - y is -8 and the
    // forward diagonal is hit, while x + y is 14 and the backward one is not.
    bool horizontal = (y & 7) == 0, vertical = (x & 7) == 0;
    bool forward = ((x - y) & 7) == 0, backward = ((x + y) & 7) == 0;
    switch (style) {
    case bsHorizontal: return horizontal;
    case bsVertical: return vertical;
    case bsFDiagonal: return forward;
    case bsBDiagonal: return backward;
    case bsCross: return horizontal || vertical;
    case bsDiagCross: return forward || backward;
    default: return true;
    }
}

bool IsHatched(TBrushStyle style) { return style != bsSolid && style != bsClear; }

// For measuring with DT_CALCRECT on a canvas without a target.
render::TSurface& MeasuringSurface() {
    // One surface serves every canvas and keeps the last font, so a caller must set Font before
    // measuring. The picture is declared first because the surface refers to it and must be
    // destroyed before it.
    static render::TPixmap picture(1, 1);
    static render::TSurface surface(picture);
    return surface;
}

} // namespace

std::span<const TIdentMapEntry> CopyModeIdents() { return kCopyModes; }

const TTypeInfo& TypeInfoCopyMode() {
    // Starts from the integer type and adds names, so a value is still handled as a number where
    // no name matches. The table has static storage and outlives the info.
    static const TTypeInfo info = [] {
        TTypeInfo t = TypeInfoInteger();
        t.Name = "TCopyMode";
        t.Idents = kCopyModes;
        return t;
    }();
    return info;
}

// The toolkit's style sets and pen styles are the backend's bits and order.
static_assert(render::fsBold == 1u << fsBold && render::fsItalic == 1u << fsItalic &&
              render::fsUnderline == 1u << fsUnderline && render::fsStrikeOut == 1u << fsStrikeOut);
// Prepare casts the pen style directly and FontDescOf passes the style bits through unchanged; a
// reordering on either side should fail here at compile time.
static_assert(static_cast<int>(render::TPenStyle::psClear) == psClear &&
              static_cast<int>(render::TPenStyle::psInsideFrame) == psInsideFrame &&
              static_cast<int>(render::TPenStyle::psDashDotDot) == psDashDotDot);

render::TFontDesc FontDescOf(const TFont& font) {
    render::TFontDesc spec;
    spec.Name = font.Name();
    spec.Height = font.Height();
    spec.Style = font.Style().Bits();
    spec.Charset = font.Charset();
    spec.Color = font.Color();
    spec.PixelsPerInch = font.PixelsPerInch();
    return spec;
}

const TClassInfo& TCanvas::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TCanvas>("TCanvas")
            .Property<&TCanvas::Brush, &TCanvas::SetBrush>("Brush")
            .Property<&TCanvas::CopyMode, &TCanvas::SetCopyMode>("CopyMode", &TypeInfoCopyMode)
            .Property<&TCanvas::Font, &TCanvas::SetFont>("Font")
            .Property<&TCanvas::Pen, &TCanvas::SetPen>("Pen")
            .Build();
    return info;
}

// Only the font reports back, because only its description is cached. Pen and brush are read again
// at each Prepare.
TCanvas::TCanvas() : FFont(new TFont), FBrush(new TBrush), FPen(new TPen) {
    FFont->OnChange = MakeEvent<&TCanvas::ObjectChanged>(this);
}

// The pixmap is not copied and must outlive its use by this canvas.
TCanvas::TCanvas(render::TPixmap& target) : TCanvas() { AttachPixmap(&target); }

TCanvas::~TCanvas() {
    FreeHandle();
    delete FFont;
    delete FBrush;
    delete FPen;
}

void TCanvas::ObjectChanged(TObject* sender) {
    // Only marks the description stale; the next drawing, TextExtent or DT_CALCRECT call rebuilds
    // it.
    if (sender == FFont) FFontDescValid = false;
}

// These setters copy attributes into the canvas's own objects. The caller keeps ownership of what
// it passes, and the canvas's pointers never change.
void TCanvas::SetFont(TFont* font) { FFont->Assign(font); }
void TCanvas::SetBrush(TBrush* brush) { FBrush->Assign(brush); }
void TCanvas::SetPen(TPen* pen) { FPen->Assign(pen); }

void TCanvas::SetCopyMode(TCopyMode mode) {
    if (mode == FCopyMode) return;
    FCopyMode = mode;
}

// ---------------------------------------------------------------- target

void TCanvas::AttachPixmap(render::TPixmap* target) {
    // Attaching starts afresh: an earlier origin and clip are discarded. A null target only
    // detaches.
    FreeHandle();
    if (target == nullptr) return;
    FOwnSurface = std::make_unique<render::TSurface>(*target);
    FSurface = FOwnSurface.get();
    FOrigin = {};
    FDeviceClip = target->Bounds();
}

void TCanvas::SetSharedSurface(render::TSurface* surface) {
    // A surface set this way is not owned, so it must stay alive until it is replaced or
    // FreeHandle is called.
    FOwnSurface.reset();
    FSurface = surface;
    FOrigin = {};
    FDeviceClip = surface ? surface->Target().Bounds() : TRect{};
}

void TCanvas::FreeHandle() {
    // Cleared before the owned surface is destroyed, so FSurface does not point at a dead object.
    // This is what makes the next RequiredState call CreateHandle again.
    FSurface = nullptr;
    FOwnSurface.reset();
}

void TCanvas::HandleNeeded() { RequiredState(); }

// Does not create a surface; call HandleNeeded first when one may still have to be attached, as
// CopyRect does.
render::TPixmap* TCanvas::Target() const { return FSurface ? &FSurface->Target() : nullptr; }

// The base canvas has nothing to attach to, so it stays without a target unless given one.
// Descendants such as the bitmap's canvas attach here.
void TCanvas::CreateHandle() {}

void TCanvas::RequiredState() {
    if (FSurface == nullptr) CreateHandle();
}

// The clip is in target pixels, not canvas coordinates, and is limited to the target when there is
// one.
void TCanvas::SetDeviceClip(const TRect& clip) {
    FDeviceClip = FSurface ? clip.Intersect(FSurface->Target().Bounds()) : clip;
}

TRect TCanvas::ClipRect() {
    RequiredState();
    if (FSurface == nullptr) return {};
    // Target pixels back to canvas coordinates: with origin (10, 20), a clip of (10, 20, 110, 70)
    // is reported as (0, 0, 100, 50).
    return FDeviceClip.Offset(-FOrigin.X, -FOrigin.Y);
}

void TCanvas::IntersectClipRect(const TRect& rect) {
    RequiredState();
    // The opposite shift from ClipRect. The result can only shrink; SetDeviceClip is the way to
    // widen it.
    FDeviceClip = FDeviceClip.Intersect(rect.Offset(FOrigin.X, FOrigin.Y));
}

// Reloads the surface's state on each call, since a surface set from outside or an earlier method
// may have left other settings. Methods may therefore alter the returned surface for one drawing
// without restoring it. Throws when no target can be attached.
render::TSurface& TCanvas::Prepare() {
    RequiredState();
    if (FSurface == nullptr) throw EInvalidOperation("Canvas does not allow drawing");
    render::TSurface& s = *FSurface;
    s.SetOrigin(FOrigin.X, FOrigin.Y);
    s.SetClipRect(FDeviceClip.Offset(-FOrigin.X, -FOrigin.Y));
    s.Pen.Color = FPen->Color();
    // A width of 0 or less draws as one pixel.
    s.Pen.Width = std::max(1, FPen->Width());
    s.Pen.Style = static_cast<render::TPenStyle>(FPen->Style());
    s.Brush.Color = FBrush->Color();
    // The surface is told only solid or clear; hatch patterns reach the pixels through
    // FillHatched.
    s.Brush.Style = FBrush->Style() == bsClear ? render::TBrushStyle::bsClear
                                               : render::TBrushStyle::bsSolid;
    if (!FFontDescValid) {
        FFontDesc = FontDescOf(*FFont);
        FFontDescValid = true;
    }
    if (!(s.Font == FFontDesc)) s.Font = FFontDesc;
    // Text is drawn on the brush colour only with a solid brush, as the
    // platform's opaque background mode.
    s.TextBackground = FBrush->Style() == bsSolid ? FBrush->Color() : clNone;
    // FPenPos is the lasting pen position. A method that moves the surface's pen must store the
    // new position there, or the next Prepare undoes the move.
    s.MoveTo(FPenPos.X, FPenPos.Y);
    return s;
}

void TCanvas::Changing() {
    if (OnChanging) OnChanging(this);
}

void TCanvas::Changed() {
    if (OnChange) OnChange(this);
}

// ---------------------------------------------------------------- pixels

TColor TCanvas::Pixels(int x, int y) { return Prepare().Pixel(x, y); }

void TCanvas::SetPixels(int x, int y, TColor color) {
    Changing();
    Prepare().SetPixel(x, y, color);
    Changed();
}

// ---------------------------------------------------------------- areas

void TCanvas::FillHatched(render::TSurface& s, const TRect& rect) {
    render::TPixmap& target = s.Target();
    // The pixels are written directly, past the surface's own clipping, so this intersection is
    // what keeps the row index inside the buffer. A rect from 5 to 200 with origin 10 covers 15 to
    // 210, cut to 15 to 100 on a target 100 wide.
    TRect d = rect.Offset(FOrigin.X, FOrigin.Y).Intersect(FDeviceClip).Intersect(target.Bounds());
    std::uint32_t argb = render::ColorToArgb(FBrush->Color());
    TBrushStyle style = FBrush->Style();
    for (int y = d.Top; y < d.Bottom; ++y) {
        std::uint32_t* row = target.Data() + std::ptrdiff_t(y) * target.Width();
        // Coordinates are target pixels, so neighbouring fills line up whatever their origin.
        // Pixels between the hatch lines keep their old colour.
        for (int x = d.Left; x < d.Right; ++x)
            if (HatchPixel(style, x, y)) row[x] = argb;
    }
}

void TCanvas::FillRect(const TRect& rect) {
    Changing();
    render::TSurface& s = Prepare();
    if (IsHatched(FBrush->Style())) FillHatched(s, rect);
    else s.FillRect(rect);
    Changed();
}

void TCanvas::FrameRect(const TRect& rect) {
    Changing();
    Prepare().FrameRect(rect);
    Changed();
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) { Rectangle(TRect{x1, y1, x2, y2}); }

void TCanvas::Rectangle(const TRect& rect) {
    Changing();
    render::TSurface& s = Prepare();
    bool hatched = IsHatched(FBrush->Style());
    // The surface can do a plain fill with a copying pen in one call; the split below is only for
    // hatches and other pen modes.
    if (!hatched && FPen->Mode() == pmCopy) {
        s.Rectangle(rect);
        Changed();
        return;
    }
    // The inside first, as the backend would fill it, then the outline.
    bool outline = FPen->Style() != psClear;
    int w = s.Pen.Width;
    // An outline of width w takes w pixels from each side: a 0 to 10 box with a one-pixel pen
    // fills 1 to 9. Without an outline the last column and row are still left out, giving 0 to 9.
    TRect inside = outline ? rect.Inflate(-w, -w) : TRect{rect.Left, rect.Top, rect.Right - 1, rect.Bottom - 1};
    if (hatched) FillHatched(s, inside);
    else s.FillRect(inside);
    if (outline) {
        WithPenMode(s, rect, [&](render::TSurface& m) {
            // The inside is already painted. A solid brush would also cover the scratch picture's
            // interior, and the pen mode would then be applied there.
            m.Brush.Style = render::TBrushStyle::bsClear;
            m.Rectangle(rect);
        });
    }
    Changed();
}

void TCanvas::Frame3D(TRect& rect, TColor topColor, TColor bottomColor, int width) {
    Changing();
    // The returned rectangle replaces the caller's, so a further call carries on from it.
    rect = Prepare().Frame3D(rect, topColor, bottomColor, width);
    Changed();
}

void TCanvas::DrawFocusRect(const TRect& rect) {
    Changing();
    Prepare().DrawFocusRect(rect);
    Changed();
}

// ---------------------------------------------------------------- lines

// Draws with a pen mode other than pmCopy: the shape is drawn in white on a
// black scratch picture of the box, then every covered pixel of the target
// is combined with the pen colour by the mode.
void TCanvas::WithPenMode(render::TSurface& s, const TRect& box,
                          const std::function<void(render::TSurface&)>& shape) {
    TPenMode mode = FPen->Mode();
    if (mode == pmCopy) {
        shape(s);
        return;
    }
    int w = s.Pen.Width;
    render::TPixmap& target = s.Target();
    // The margin leaves room for wide pens: with width 3, a box from 10 to 21 grows to 6 to 25.
    // Anything the shape draws beyond this area is lost, so the box must enclose its path.
    TRect d = box.Inflate(w + 1, w + 1)
                  .Offset(FOrigin.X, FOrigin.Y)
                  .Intersect(FDeviceClip)
                  .Intersect(target.Bounds());
    if (d.IsEmpty()) return;
    render::TPixmap scratch(d.Width(), d.Height(), clBlack);
    render::TSurface m(scratch);
    // Maps the area's corner to scratch pixel 0: with origin 10 and d.Left 16 the scratch origin
    // is -6, so canvas x 6 is target pixel 16 and scratch pixel 0.
    m.SetOrigin(FOrigin.X - d.Left, FOrigin.Y - d.Top);
    m.Pen = s.Pen;
    // Set after copying the pen, whose real colour may be black and would leave no trace on the
    // black scratch.
    m.Pen.Color = clWhite;
    // A line shape starts from its surface's pen position, which the new scratch surface does not
    // have yet.
    m.MoveTo(FPenPos.X, FPenPos.Y);
    shape(m);
    std::uint32_t p = render::ColorToArgb(FPen->Color()) & kRgb;
    for (int y = 0; y < d.Height(); ++y) {
        const std::uint32_t* sp = scratch.Data() + std::ptrdiff_t(y) * scratch.Width();
        std::uint32_t* dp = target.Data() + std::ptrdiff_t(d.Top + y) * target.Width() + d.Left;
        // The scratch only records coverage, so a pixel the shape crosses twice is combined once;
        // with pmXor it would otherwise cancel itself.
        for (int x = 0; x < d.Width(); ++x)
            if ((sp[x] & kRgb) != 0) dp[x] = kOpaque | ApplyPenMode(mode, p, dp[x] & kRgb);
    }
}

// Needs no target; the position is handed to the surface by the next Prepare.
void TCanvas::MoveTo(int x, int y) { FPenPos = {x, y}; }

void TCanvas::LineTo(int x, int y) {
    Changing();
    render::TSurface& s = Prepare();
    // Right and bottom are exclusive, hence the 1: a line from (5, 7) to (2, 7) has the box (2, 7,
    // 6, 8), which is not empty.
    TRect box{std::min(FPenPos.X, x), std::min(FPenPos.Y, y), std::max(FPenPos.X, x) + 1,
              std::max(FPenPos.Y, y) + 1};
    WithPenMode(s, box, [&](render::TSurface& m) { m.LineTo(x, y); });
    // Stored from the arguments because in other pen modes the scratch surface's pen moved, not
    // the one of s.
    FPenPos = {x, y};
    Changed();
}

void TCanvas::Polyline(std::span<const TPoint> points) {
    if (points.empty()) return;
    // The platform's polyline leaves the pen position alone.
    TPoint saved = FPenPos;
    FPenPos = points[0];
    // Each segment is a complete LineTo with its own OnChanging and OnChange: four points give
    // three pairs, a single point gives none.
    for (std::size_t i = 1; i < points.size(); ++i) LineTo(points[i].X, points[i].Y);
    FPenPos = saved;
}

// ---------------------------------------------------------------- text

TSize TCanvas::TextExtent(std::string_view text) const {
    // Refreshes the cached description itself, since measuring does not go through Prepare and
    // must work without a target.
    if (!FFontDescValid) {
        FFontDesc = FontDescOf(*FFont);
        FFontDescValid = true;
    }
    return render::TTextLayout(FFontDesc, text, render::toSingleLine).Extent();
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
    Changing();
    render::TSurface& s = Prepare();
    s.TextOut(x, y, text);
    // Text output may move the surface's pen; reading it back makes a following LineTo start
    // there.
    FPenPos = s.PenPos();
    Changed();
}

void TCanvas::TextRect(const TRect& rect, int x, int y, std::string_view text) {
    Changing();
    render::TSurface& s = Prepare();
    if (FBrush->Style() == bsSolid) s.FillRect(rect);
    // With a solid brush the whole rectangle is already filled, so the text must not paint its own
    // background. This has to follow Prepare, which sets the background from the brush.
    s.TextBackground = clNone;
    s.TextRect(rect, x, y, text);
    Changed();
}

int TCanvas::DrawText(std::string_view text, TRect& rect, unsigned format) {
    // Measuring only: rect is passed on for the result, nothing is drawn on a target, and neither
    // OnChanging nor OnChange fires.
    if (format & DT_CALCRECT) {
        render::TSurface& m = MeasuringSurface();
        if (!FFontDescValid) {
            FFontDesc = FontDescOf(*FFont);
            FFontDescValid = true;
        }
        m.Font = FFontDesc;
        return m.DrawText(text, rect, format);
    }
    Changing();
    int height = Prepare().DrawText(text, rect, format);
    Changed();
    return height;
}

// ---------------------------------------------------------------- pictures

void TCanvas::Draw(int x, int y, const TGraphic* graphic) {
    // Nothing to draw means no notification either, and no target is asked for.
    if (graphic == nullptr || graphic->Empty()) return;
    graphic->Draw(*this, TRect::FromBounds(x, y, graphic->Width(), graphic->Height()));
}

void TCanvas::StretchDraw(const TRect& rect, const TGraphic* graphic) {
    if (graphic == nullptr || graphic->Empty()) return;
    graphic->Draw(*this, rect);
}

void TCanvas::CombinePicture(render::TSurface& s, const TRect& dest,
                             const render::TPixmap& picture, const TRect& source,
                             TColor transparentColor, TCopyMode rop) {
    TRect src = source.Intersect(picture.Bounds());
    if (dest.IsEmpty() || src.IsEmpty()) return;
    if (dest.Width() != src.Width() || dest.Height() != src.Height()) {
        // Nearest-pixel scaling keeps the transparent colour exact.
        render::TPixmap part = picture.Copy(src);
        render::TPixmap scaled(dest.Width(), dest.Height());
        render::TSurface(scaled).StretchDraw(scaled.Bounds(), part);
        // The scaled copy has exactly the destination's size, so this second call skips the
        // scaling branch and goes on to draw.
        CombinePicture(s, dest, scaled, scaled.Bounds(), transparentColor, rop);
        return;
    }
    // A colour key takes precedence: the raster operation is then not used.
    if (transparentColor != clNone)
        s.DrawTransparent(dest.Left, dest.Top, picture, src, transparentColor);
    else if (rop == cmSrcCopy)
        s.Draw(dest.Left, dest.Top, picture, src);
    else
        s.BitBlt(dest.Left, dest.Top, src.Width(), src.Height(), picture, src.Left, src.Top,
                 static_cast<render::TRop>(rop));
}

void TCanvas::DrawPicture(const TRect& dest, const render::TPixmap& picture, const TRect& source,
                          TColor transparentColor) {
    Changing();
    CombinePicture(Prepare(), dest, picture, source, transparentColor, FCopyMode);
    Changed();
}

void TCanvas::CopyRect(const TRect& dest, TCanvas* canvas, const TRect& source) {
    if (canvas == nullptr) return;
    // Target does not attach anything by itself, so a bitmap canvas that has not been drawn on yet
    // would otherwise look as if it had no picture.
    canvas->HandleNeeded();
    render::TPixmap* from = canvas->Target();
    if (from == nullptr) throw EInvalidOperation("Canvas does not allow drawing");
    // The source rectangle is in the other canvas's coordinates and is shifted by that canvas's
    // origin; the copy mode used below is this canvas's own.
    TRect src = source.Offset(canvas->FOrigin.X, canvas->FOrigin.Y);
    Changing();
    render::TSurface& s = Prepare();
    if (from == &s.Target()) {
        // Copying within one picture: read the part before writing.
        render::TPixmap part = from->Copy(src);
        CombinePicture(s, dest, part, part.Bounds(), clNone, FCopyMode);
    } else {
        CombinePicture(s, dest, *from, src, clNone, FCopyMode);
    }
    Changed();
}

void TCanvas::BrushCopy(const TRect& dest, const TBitmap* bitmap, const TRect& source,
                        TColor color) {
    if (bitmap == nullptr || bitmap->Empty()) return;
    // The replacement is made in a copy, so the bitmap itself stays unchanged.
    render::TPixmap part = bitmap->Pixmap().Copy(source);
    // Compared without the top byte, while the fill is written with it. With key white and a red
    // brush, 0xFFFFFFFF becomes 0xFFFF0000.
    std::uint32_t key = render::ColorToArgb(color) & kRgb;
    std::uint32_t fill = render::ColorToArgb(FBrush->Color());
    std::uint32_t* p = part.Data();
    for (std::ptrdiff_t i = 0, n = std::ptrdiff_t(part.Width()) * part.Height(); i < n; ++i)
        if ((p[i] & kRgb) == key) p[i] = fill;
    Changing();
    // The key colour is already replaced, so the part is copied plainly, without a transparent
    // colour and regardless of CopyMode.
    CombinePicture(Prepare(), dest, part, part.Bounds(), clNone, cmSrcCopy);
    Changed();
}

void TCanvas::MaskDraw(int x, int y, const render::TMonoMask& mask, TCopyMode rop, TColor inkColor,
                       TColor clearColor) {
    Changing();
    // The operation comes from the argument, not from CopyMode, and its number is passed unchanged
    // to the surface.
    Prepare().MaskBlt(x, y, mask, static_cast<render::TRop>(rop), inkColor, clearColor);
    Changed();
}

} // namespace vcl
