/*
 * Draws on a TPixmap in two ways: fills, thin lines, raster operations and picture copies write
 * the pixel words directly, while wide lines, stretched pictures and text go through a cairo
 * context on the same buffer. Public calls take logical coordinates, add FOrigin once and hand
 * device coordinates to the private helpers. FClip is kept in device coordinates and inside the
 * picture, which is what lets the direct loops index pixels without bounds checks. Each cairo
 * drawing sits between BeginCairo and EndCairo, which keep cairo's view of the buffer in step with
 * the direct writes.
 */
#include "platform/render/Surface.h"

#include "platform/render/CairoPixmap.h"
#include "platform/render/MonoMask.h"
#include "platform/render/Pixmap.h"
#include "platform/render/TextLayout.h"
#include "platform/rtl/Exception.h"

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <span>

namespace vcl::render {

// One entry of the Save stack. Save fills it by position, so the field order here must match the
// list there. Clip is in device coordinates and so does not depend on the origin saved beside it.
struct TSurface::SavedState {
    TPoint Origin;
    TRect Clip;
    TPoint PenPos;
    TPenSpec Pen;
    TBrushSpec Brush;
    TFontDesc Font;
    TColor TextBackground;
};

namespace {

// The raster operations work on the low 24 bits and return a clear top byte, so alpha has to be
// put back with this.
constexpr std::uint32_t Opaque = 0xFF000000u;
constexpr std::uint32_t RgbMask = 0x00FFFFFFu;

// On and off runs of the one-pixel pen styles.
std::span<const int> DashPattern(TPenStyle style) {
    // Entries alternate between on and off, starting with on, and each list has an even length so
    // that this still holds after wrapping round. The arrays are static because the returned span
    // only points at them.
    static constexpr int dash[] = {18, 6}, dot[] = {3, 3}, dashDot[] = {9, 6, 3, 6},
                         dashDotDot[] = {9, 3, 3, 3, 3, 3};
    switch (style) {
    case TPenStyle::psDash:
        return dash;
    case TPenStyle::psDot:
        return dot;
    case TPenStyle::psDashDot:
        return dashDot;
    case TPenStyle::psDashDotDot:
        return dashDotDot;
    // An empty span means an unbroken line.
    default:
        return {};
    }
}

} // namespace

TSurface::TSurface(TPixmap& target)
    : FTarget(target), FCairoSurface(std::make_unique<TCairoPixmap>(target)),
      FClip(target.Bounds()) {
    FCairo = cairo_create(FCairoSurface->Surface());
    // cairo_create reports failure through the context's status. The context is destroyed here
    // because the destructor does not run when a constructor throws.
    if (cairo_status(FCairo) != CAIRO_STATUS_SUCCESS) {
        std::string why = cairo_status_to_string(cairo_status(FCairo));
        cairo_destroy(FCairo);
        throw EInvalidOperation("cannot draw on the picture: " + why);
    }
    // Strokes and fills then get hard pixel edges, in line with the directly written shapes.
    cairo_set_antialias(FCairo, CAIRO_ANTIALIAS_NONE);
}

// The context is released in the body, before the member FCairoSurface that it draws on is
// destroyed.
TSurface::~TSurface() { cairo_destroy(FCairo); }

// ---------------------------------------------------------------- state

void TSurface::SetOrigin(int x, int y) { FOrigin = {x, y}; }

// The rectangle is converted with the origin of this moment, and a later SetOrigin does not move
// the clip. With origin (10, 0), a clip from 0 to 5 is stored as 10 to 15; after SetOrigin(0, 0)
// ClipRect answers 10 to 15.
void TSurface::SetClipRect(const TRect& r) { FClip = ToDevice(r).Intersect(FTarget.Bounds()); }

// FClip is already inside the picture, so narrowing it needs no further test against the bounds.
void TSurface::IntersectClipRect(const TRect& r) { FClip = FClip.Intersect(ToDevice(r)); }

void TSurface::ResetClip() { FClip = FTarget.Bounds(); }

TRect TSurface::ClipRect() const { return FClip.Offset(-FOrigin.X, -FOrigin.Y); }

void TSurface::Save() {
    FSaved.push_back({FOrigin, FClip, FPenPos, Pen, Brush, Font, TextBackground});
}

void TSurface::Restore() {
    if (FSaved.empty())
        throw EInvalidOperation("TSurface::Restore without a matching Save");
    // s refers into the stack, so the entry is popped only after everything has been copied out of
    // it.
    const SavedState& s = FSaved.back();
    FOrigin = s.Origin;
    FClip = s.Clip;
    FPenPos = s.PenPos;
    Pen = s.Pen;
    Brush = s.Brush;
    Font = s.Font;
    TextBackground = s.TextBackground;
    FSaved.pop_back();
}

// ---------------------------------------------------------------- helpers

void TSurface::BeginCairo(const TRect& deviceClip) {
    // Pixels may have been written directly since cairo last drew.
    FCairoSurface->MarkDirty();
    // Saving the state lets EndCairo undo the clip, source, line settings and transform of one
    // drawing. Each BeginCairo therefore needs its EndCairo.
    cairo_save(FCairo);
    cairo_reset_clip(FCairo);
    cairo_rectangle(FCairo, deviceClip.Left, deviceClip.Top, deviceClip.Width(),
                    deviceClip.Height());
    cairo_clip(FCairo);
}

void TSurface::EndCairo() {
    cairo_restore(FCairo);
    // Flushing completes cairo's pending drawing, so that direct reads and writes that follow see
    // its result.
    FCairoSurface->Flush();
}

void TSurface::FillDevice(const TRect& deviceRect, std::uint32_t argb) {
    // FClip lies inside the picture, so after this the row arithmetic cannot leave the buffer.
    TRect r = deviceRect.Intersect(FClip);
    std::uint32_t* base = FTarget.Data();
    for (int y = r.Top; y < r.Bottom; ++y)
        std::fill_n(base + std::ptrdiff_t(y) * FTarget.Width() + r.Left, r.Width(), argb);
}

void TSurface::InvertDevice(int x, int y) {
    if (!FClip.Contains(x, y))
        return;
    std::uint32_t& p = FTarget.Data()[std::ptrdiff_t(y) * FTarget.Width() + x];
    // XOR with all colour bits is its own inverse, so a second call brings the colour back. Alpha
    // is left out of it and forced to opaque.
    p = Opaque | ((p ^ RgbMask) & RgbMask);
}

// ---------------------------------------------------------------- areas

void TSurface::FillRect(const TRect& r) {
    if (Brush.Style == TBrushStyle::bsClear)
        return;
    FillDevice(ToDevice(r), ColorToArgb(Brush.Color));
}

void TSurface::FillRect(const TRect& r, TColor c) { FillDevice(ToDevice(r), ColorToArgb(c)); }

void TSurface::FrameRect(const TRect& r) {
    if (Brush.Style == TBrushStyle::bsClear || r.IsEmpty())
        return;
    TRect d = ToDevice(r);
    std::uint32_t c = ColorToArgb(Brush.Color);
    // The four strips overlap at the corners, which does no harm since they write the same colour.
    FillDevice({d.Left, d.Top, d.Right, d.Top + 1}, c);
    FillDevice({d.Left, d.Bottom - 1, d.Right, d.Bottom}, c);
    FillDevice({d.Left, d.Top, d.Left + 1, d.Bottom}, c);
    FillDevice({d.Right - 1, d.Top, d.Right, d.Bottom}, c);
}

void TSurface::Rectangle(const TRect& r) {
    if (r.IsEmpty())
        return;
    bool fill = Brush.Style != TBrushStyle::bsClear;
    if (Pen.Style == TPenStyle::psClear) {
        if (fill)
            FillRect({r.Left, r.Top, r.Right - 1, r.Bottom - 1});
        return;
    }
    // A pen width of 0 or less counts as one pixel.
    int w = std::max(1, Pen.Width);
    if (fill)
        FillRect(r.Inflate(-w, -w));
    if (w == 1) {
        TRect d = ToDevice(r);
        // Each line omits its end point and the next one starts there, so the corners are covered
        // without being drawn twice. For a 10 x 10 rectangle at (0, 0), the first line covers x =
        // 0 to 8 and the second starts at (9, 0). A dash pattern starts afresh on each side.
        PlotLine(d.Left, d.Top, d.Right - 1, d.Top);
        PlotLine(d.Right - 1, d.Top, d.Right - 1, d.Bottom - 1);
        PlotLine(d.Right - 1, d.Bottom - 1, d.Left, d.Bottom - 1);
        PlotLine(d.Left, d.Bottom - 1, d.Left, d.Top);
        return;
    }
    TRect d = ToDevice(r);
    std::uint32_t c = ColorToArgb(Pen.Color);
    // Thick outlines are solid bands whatever the dash style. The min and max keep a band inside
    // the rectangle when the pen is thicker than it: with height 4 and w = 6, the top band ends at
    // d.Bottom.
    FillDevice({d.Left, d.Top, d.Right, std::min(d.Bottom, d.Top + w)}, c);
    FillDevice({d.Left, std::max(d.Top, d.Bottom - w), d.Right, d.Bottom}, c);
    FillDevice({d.Left, d.Top, std::min(d.Right, d.Left + w), d.Bottom}, c);
    FillDevice({std::max(d.Left, d.Right - w), d.Top, d.Right, d.Bottom}, c);
}

TRect TSurface::Frame3D(const TRect& r, TColor topLeft, TColor bottomRight, int width) {
    TRect d = ToDevice(r);
    std::uint32_t tl = ColorToArgb(topLeft), br = ColorToArgb(bottomRight);
    // Each turn draws one ring and moves in by a pixel, stopping early once nothing is left. For 0
    // to 10 with width 2, the rings are 0 to 10 and 1 to 9, and the result is 2 to 8.
    for (int i = 0; i < width && !d.IsEmpty(); ++i) {
        // The top-right and bottom-left corner pixels belong to the bottom-right colour.
        FillDevice({d.Left, d.Top, d.Right - 1, d.Top + 1}, tl);
        FillDevice({d.Left, d.Top, d.Left + 1, d.Bottom - 1}, tl);
        FillDevice({d.Left, d.Bottom - 1, d.Right, d.Bottom}, br);
        FillDevice({d.Right - 1, d.Top, d.Right, d.Bottom}, br);
        d = d.Inflate(-1, -1);
    }
    return r.Inflate(-width, -width);
}

void TSurface::DrawFocusRect(const TRect& r) {
    if (r.IsEmpty())
        return;
    TRect d = ToDevice(r);
    auto dot = [&](int x, int y) {
        // Parity is counted from the rectangle's own corner, so the same rectangle hits the same
        // pixels each time, which the erasing second draw depends on.
        if (((x - d.Left) + (y - d.Top)) % 2 == 0)
            InvertDevice(x, y);
    };
    for (int x = d.Left; x < d.Right; ++x) {
        dot(x, d.Top);
        // In a rectangle one pixel high both edges are the same row, and inverting it twice would
        // cancel the dots. The column loop has the same guard and also skips the corner rows
        // already done here.
        if (d.Bottom - 1 > d.Top)
            dot(x, d.Bottom - 1);
    }
    for (int y = d.Top + 1; y < d.Bottom - 1; ++y) {
        dot(d.Left, y);
        if (d.Right - 1 > d.Left)
            dot(d.Right - 1, y);
    }
}

// ---------------------------------------------------------------- lines

void TSurface::MoveTo(int x, int y) { FPenPos = {x, y}; }

void TSurface::LineTo(int x, int y) {
    int x0 = FPenPos.X + FOrigin.X, y0 = FPenPos.Y + FOrigin.Y;
    int x1 = x + FOrigin.X, y1 = y + FOrigin.Y;
    // The pen position stays logical and moves even when a clear pen draws nothing.
    FPenPos = {x, y};
    if (Pen.Style == TPenStyle::psClear)
        return;
    if (Pen.Width > 1)
        StrokeWideLine(x0, y0, x1, y1);
    else
        PlotLine(x0, y0, x1, y1);
}

// Bresenham from (x0, y0) up to, not including, (x1, y1), in device pixels.
void TSurface::PlotLine(int x0, int y0, int x1, int y1) {
    std::uint32_t c = ColorToArgb(Pen.Color);
    std::span<const int> dashes = DashPattern(Pen.Style);
    std::size_t dashIndex = 0;
    int dashLeft = dashes.empty() ? 0 : dashes[0];
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    // err tracks the distance from the ideal line and decides whether x, y or both advance. From
    // (0, 0) to (3, 1), dx = 3, dy = -1 and err starts at 2; the loop plots (0, 0), (1, 0) and (2,
    // 1), then stops at (3, 1) without drawing it.
    int err = dx + dy;
    int x = x0, y = y0;
    std::uint32_t* base = FTarget.Data();
    while (x != x1 || y != y1) {
        bool on = dashes.empty() || dashIndex % 2 == 0;
        // Clipping is tested per pixel instead of shortening the line, so a clipped line keeps the
        // same steps as the full one.
        if (on && FClip.Contains(x, y))
            base[std::ptrdiff_t(y) * FTarget.Width() + x] = c;
        // The dash count also advances over clipped pixels, so the clip does not shift the
        // pattern.
        if (!dashes.empty() && --dashLeft == 0) {
            dashIndex = (dashIndex + 1) % dashes.size();
            dashLeft = dashes[dashIndex];
        }
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// Wider pens: a solid stroke through the pixel centres with round ends.
void TSurface::StrokeWideLine(int x0, int y0, int x1, int y1) {
    BeginCairo(FClip);
    TColor rgb = ColorToRGB(Pen.Color);
    cairo_set_source_rgb(FCairo, GetRValue(rgb) / 255.0, GetGValue(rgb) / 255.0,
                         GetBValue(rgb) / 255.0);
    cairo_set_line_width(FCairo, Pen.Width);
    cairo_set_line_cap(FCairo, CAIRO_LINE_CAP_ROUND);
    // Whole cairo coordinates lie on pixel corners; adding 0.5 moves them to the centres. Unlike
    // PlotLine, the stroke covers the end point too.
    cairo_move_to(FCairo, x0 + 0.5, y0 + 0.5);
    cairo_line_to(FCairo, x1 + 0.5, y1 + 0.5);
    cairo_stroke(FCairo);
    EndCairo();
}

// ---------------------------------------------------------------- pixels

TColor TSurface::Pixel(int x, int y) const {
    int dx = x + FOrigin.X, dy = y + FOrigin.Y;
    // Reading is limited by the picture only, whereas SetPixel obeys the clip.
    if (!FTarget.Bounds().Contains(dx, dy))
        return clNone;
    return FTarget.PixelColor(dx, dy);
}

void TSurface::SetPixel(int x, int y, TColor c) {
    int dx = x + FOrigin.X, dy = y + FOrigin.Y;
    if (FClip.Contains(dx, dy))
        FTarget.SetPixelColor(dx, dy, c);
}

// ---------------------------------------------------------------- pictures

namespace {

// Runs op(destination pixel, source pixel) over the part of src's rectangle
// s, placed with its top-left at device (x, y), that falls inside clip.
template <class Op>
void Combine(TPixmap& dst, const TRect& clip, int x, int y, const TPixmap& src, TRect s, Op op) {
    TRect requested = s;
    s = s.Intersect(src.Bounds());
    if (s.IsEmpty())
        return;
    // When the source rectangle loses its left or top part, the target moves by the same amount,
    // so the remaining pixels stay in place. A rectangle starting at column -2 and placed at x =
    // 10 becomes column 0 at x = 12.
    x += s.Left - requested.Left;
    y += s.Top - requested.Top;
    TRect d = TRect::FromBounds(x, y, s.Width(), s.Height()).Intersect(clip);
    for (int row = d.Top; row < d.Bottom; ++row) {
        std::uint32_t* dp = dst.Data() + std::ptrdiff_t(row) * dst.Width() + d.Left;
        // d may have been clipped further than s, so the source start moves on by d.Left - x
        // columns and row - y rows.
        const std::uint32_t* sp = src.Data() + std::ptrdiff_t(s.Top + row - y) * src.Width() +
                                  s.Left + (d.Left - x);
        for (int i = 0; i < d.Width(); ++i)
            op(dp[i], sp[i]);
    }
}

} // namespace

void TSurface::Draw(int x, int y, const TPixmap& src) { Draw(x, y, src, src.Bounds()); }

void TSurface::Draw(int x, int y, const TPixmap& src, const TRect& srcRect) {
    Combine(FTarget, FClip, x + FOrigin.X, y + FOrigin.Y, src, srcRect,
            [](std::uint32_t& d, std::uint32_t s) { d = s; });
}

void TSurface::DrawTransparent(int x, int y, const TPixmap& src) {
    DrawTransparent(x, y, src, src.Bounds(), src.TransparentColor());
}

void TSurface::DrawTransparent(int x, int y, const TPixmap& src, const TRect& srcRect,
                               TColor transparent) {
    // Alpha is dropped on both sides, so the key matches by colour alone.
    std::uint32_t key = ColorToArgb(transparent) & RgbMask;
    Combine(FTarget, FClip, x + FOrigin.X, y + FOrigin.Y, src, srcRect,
            [key](std::uint32_t& d, std::uint32_t s) {
                if ((s & RgbMask) != key)
                    d = s;
            });
}

void TSurface::StretchDraw(const TRect& dest, const TPixmap& src) {
    if (dest.IsEmpty() || src.Empty())
        return;
    TRect d = ToDevice(dest);
    TRect clip = d.Intersect(FClip);
    if (clip.IsEmpty())
        return;
    // cairo only reads the source; its buffer is not written.
    TCairoPixmap source(const_cast<TPixmap&>(src));
    BeginCairo(clip);
    // Translating before scaling keeps the offset in device pixels. A source 4 wide drawn 8 wide
    // gets a factor of 2, so each source pixel fills two columns.
    cairo_translate(FCairo, d.Left, d.Top);
    cairo_scale(FCairo, double(d.Width()) / src.Width(), double(d.Height()) / src.Height());
    cairo_set_source_surface(FCairo, source.Surface(), 0, 0);
    // The filter belongs to the source pattern, so it can be set only after the source has been
    // chosen.
    cairo_pattern_set_filter(cairo_get_source(FCairo), CAIRO_FILTER_NEAREST);
    cairo_set_operator(FCairo, CAIRO_OPERATOR_SOURCE);
    cairo_rectangle(FCairo, 0, 0, src.Width(), src.Height());
    cairo_fill(FCairo);
    EndCairo();
}

void TSurface::BitBlt(int x, int y, int width, int height, const TPixmap& src, int srcX, int srcY,
                      TRop rop) {
    TRect s = TRect::FromBounds(srcX, srcY, width, height);
    // A plain copy moves whole words, alpha included; the other operations combine colour bits and
    // set alpha to opaque.
    if (rop == SRCCOPY) {
        Draw(x, y, src, s);
        return;
    }
    // Only the brush's colour counts here; its style is not looked at, so a bsClear brush still
    // supplies a pattern.
    std::uint32_t p = ColorToArgb(Brush.Color) & RgbMask;
    Combine(FTarget, FClip, x + FOrigin.X, y + FOrigin.Y, src, s,
            [rop, p](std::uint32_t& d, std::uint32_t sp) {
                d = Opaque | ApplyRop3(rop, p, sp & RgbMask, d & RgbMask);
            });
}

void TSurface::PatBlt(const TRect& r, TRop rop) {
    TRect d = ToDevice(r).Intersect(FClip);
    std::uint32_t p = ColorToArgb(Brush.Color) & RgbMask;
    for (int row = d.Top; row < d.Bottom; ++row) {
        std::uint32_t* dp = FTarget.Data() + std::ptrdiff_t(row) * FTarget.Width();
        // There is no source, so S is passed as 0. PATINVERT with a white brush turns 0x00FF00
        // into 0xFF00FF.
        for (int col = d.Left; col < d.Right; ++col)
            dp[col] = Opaque | ApplyRop3(rop, p, 0, dp[col] & RgbMask);
    }
}

void TSurface::MaskBlt(int x, int y, const TMonoMask& mask, TRop rop, TColor inkColor,
                       TColor clearColor) {
    int dx = x + FOrigin.X, dy = y + FOrigin.Y;
    TRect d = TRect::FromBounds(dx, dy, mask.Width(), mask.Height()).Intersect(FClip);
    std::uint32_t p = ColorToArgb(Brush.Color) & RgbMask;
    std::uint32_t ink = ColorToArgb(inkColor) & RgbMask, clear = ColorToArgb(clearColor) & RgbMask;
    for (int row = d.Top; row < d.Bottom; ++row) {
        std::uint32_t* dp = FTarget.Data() + std::ptrdiff_t(row) * FTarget.Width();
        for (int col = d.Left; col < d.Right; ++col) {
            // d lies within the mask's placed rectangle, so these coordinates stay in the range
            // that Ink accepts. An ink of white sets all S bits and a clear colour of black sets
            // none, which makes ROP_DSPDxax choose P or D for the whole pixel.
            std::uint32_t s = mask.Ink(col - dx, row - dy) ? ink : clear;
            dp[col] = Opaque | ApplyRop3(rop, p, s, dp[col] & RgbMask);
        }
    }
}

// ---------------------------------------------------------------- text

TSize TSurface::TextExtent(std::string_view text) const {
    return TTextLayout(Font, text, toSingleLine).Extent();
}

void TSurface::DrawLayout(const TTextLayout& layout, int x, int y, const TRect& deviceClip) {
    if (deviceClip.IsEmpty())
        return;
    if (TextBackground != clNone) {
        TSize size = layout.Extent();
        TRect box = TRect::FromBounds(x, y, size.cx, size.cy).Intersect(deviceClip);
        std::uint32_t c = ColorToArgb(TextBackground);
        // FillDevice clips to FClip, so the text's own clip takes its place for this one fill. The
        // background must come before the text, or it would cover it.
        TRect saved = FClip;
        FClip = deviceClip;
        FillDevice(box, c);
        FClip = saved;
    }
    BeginCairo(deviceClip);
    layout.Draw(FCairo, x, y, Font.Color);
    EndCairo();
}

void TSurface::TextOut(int x, int y, std::string_view text) {
    TTextLayout layout(Font, text, toSingleLine);
    DrawLayout(layout, x + FOrigin.X, y + FOrigin.Y, FClip);
    // The pen position is logical, so it is built from x and y without the origin.
    FPenPos = {x + layout.Extent().cx, y};
}

void TSurface::TextRect(const TRect& r, int x, int y, std::string_view text) {
    TTextLayout layout(Font, text, toSingleLine);
    DrawLayout(layout, x + FOrigin.X, y + FOrigin.Y, FClip.Intersect(ToDevice(r)));
}

int TSurface::DrawText(std::string_view text, TRect& r, unsigned format) {
    unsigned options = 0;
    if (!(format & DT_NOPREFIX))
        options |= toPrefix;
    // Hiding prefixes implies parsing them, even when DT_NOPREFIX is given as well.
    if (format & DT_HIDEPREFIX)
        options |= toPrefix | toHidePrefix;
    bool single = (format & DT_SINGLELINE) != 0;
    if (single)
        options |= toSingleLine;
    int width = -1;
    // The ellipsis takes precedence over word wrapping when both are asked for. Otherwise width
    // stays -1 and the rectangle does not limit the layout.
    if (format & DT_END_ELLIPSIS) {
        options |= toEndEllipsis;
        width = std::max(0, r.Width());
    } else if ((format & DT_WORDBREAK) && !single) {
        options |= toWordBreak;
        width = std::max(0, r.Width());
    }
    TTextAlign align = (format & DT_CENTER)  ? TTextAlign::Center
                       : (format & DT_RIGHT) ? TTextAlign::Right
                                             : TTextAlign::Left;
    bool wrapped = (options & toWordBreak) != 0;
    TTextLayout layout(Font, text, options, width, wrapped ? align : TTextAlign::Left);
    TSize size = layout.Extent();

    if (format & DT_CALCRECT) {
        // Wrapped text keeps the given width unless a line is wider than it. In a rectangle 100
        // wide, an extent of 80 leaves r.Right alone when wrapped and pulls it in to r.Left + 80
        // when not.
        if (!wrapped || size.cx > r.Width())
            r.Right = r.Left + size.cx;
        r.Bottom = r.Top + size.cy;
        return size.cy;
    }

    // A wrapped layout is aligned by pango within the rectangle's width.
    int x = r.Left;
    if (!wrapped) {
        // Text 40 wide in a rectangle of 100 starts 30 in; text 140 wide starts at -20 and
        // overhangs both sides equally.
        if (align == TTextAlign::Center)
            x = r.Left + (r.Width() - size.cx) / 2;
        else if (align == TTextAlign::Right)
            x = r.Right - size.cx;
    }
    int y = r.Top;
    if (single && (format & DT_VCENTER))
        y = r.Top + (r.Height() - size.cy) / 2;
    else if (single && (format & DT_BOTTOM))
        y = r.Bottom - size.cy;

    // DT_NOCLIP lifts only the limit to r; the surface's own clip still holds.
    TRect clip = (format & DT_NOCLIP) ? FClip : FClip.Intersect(ToDevice(r));
    DrawLayout(layout, x + FOrigin.X, y + FOrigin.Y, clip);
    // In a rectangle 20 high, text 10 high is centred at offset 5 and the result is 15.
    if (single && (format & (DT_VCENTER | DT_BOTTOM)))
        return y - r.Top + size.cy;
    return size.cy;
}

} // namespace vcl::render
