// A drawing surface over a picture: rectangles, lines, focus rectangles,
// pictures with raster operations and colour keys, and text.
//
// It works like the platform's device context: it holds the current pen,
// brush and font, a pen position, an origin (logical + origin = pixel) and
// one clipping rectangle, and draws with whole-pixel, unblended edges. Right
// and bottom edges are exclusive; a line leaves out its end point. Text is
// shaped by pango and drawn by cairo; everything else is written straight
// into the pixels. The picture must outlive the surface and keep its size.
#pragma once

#include "platform/render/DrawStyle.h"
#include "platform/render/FontDesc.h"
#include "platform/render/Geometry.h"
#include "platform/render/RasterOp.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

typedef struct _cairo cairo_t;

namespace vcl::render {

class TPixmap;
class TMonoMask;
class TCairoPixmap;
class TTextLayout;

class TSurface {
public:
    explicit TSurface(TPixmap& target);
    ~TSurface();
    TSurface(const TSurface&) = delete;
    TSurface& operator=(const TSurface&) = delete;

    TPixmap& Target() { return FTarget; }

    // The drawing state, read at every call.
    TPenSpec Pen;
    TBrushSpec Brush;
    TFontDesc Font;
    TColor TextBackground = clNone; // filled behind text unless clNone

    // Origin and clipping. Clip rectangles are logical and always end up
    // inside the picture; an empty clip draws nothing.
    void SetOrigin(int x, int y);
    TPoint Origin() const { return FOrigin; }
    void SetClipRect(const TRect& r);
    void IntersectClipRect(const TRect& r);
    void ResetClip();
    TRect ClipRect() const; // logical
    // Saves and restores origin, clip, pen position, pen, brush, font and text background.
    void Save();
    void Restore(); // EInvalidOperation without a matching Save

    // Areas.
    void FillRect(const TRect& r); // with the brush; nothing with bsClear
    void FillRect(const TRect& r, TColor c);
    void FrameRect(const TRect& r); // one pixel in the brush colour
    // Outline with the pen (inside the rectangle, Pen.Width thick), inside
    // with the brush. With psClear only the brush fills, one pixel short on
    // the right and bottom, as the platform does.
    void Rectangle(const TRect& r);
    // Top and left edges in one colour, bottom and right in another, width
    // pixels thick; returns the rectangle inside.
    TRect Frame3D(const TRect& r, TColor topLeft, TColor bottomRight, int width = 1);
    // Inverts every other pixel of the rectangle's outline, starting at its
    // top-left corner: drawing it twice restores the picture.
    void DrawFocusRect(const TRect& r);

    // Lines.
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    TPoint PenPos() const { return FPenPos; }

    // Pixels; reading outside the picture answers clNone.
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor c);

    // Pictures. Source rectangles are clipped to the source.
    void Draw(int x, int y, const TPixmap& src);
    void Draw(int x, int y, const TPixmap& src, const TRect& srcRect);
    // Leaves out the source's pixels of the transparent colour.
    void DrawTransparent(int x, int y, const TPixmap& src); // src.TransparentColor()
    void DrawTransparent(int x, int y, const TPixmap& src, const TRect& srcRect,
                         TColor transparent);
    // Scales with nearest-pixel sampling.
    void StretchDraw(const TRect& dest, const TPixmap& src);
    // Ternary raster operations with the brush colour as the pattern.
    void BitBlt(int x, int y, int width, int height, const TPixmap& src, int srcX, int srcY,
                TRop rop);
    void PatBlt(const TRect& r, TRop rop);
    // A monochrome source: ink pixels stand for inkColor, clear ones for
    // clearColor. With the defaults, ROP_DSPDxax paints the ink in the
    // brush colour and leaves the rest alone.
    void MaskBlt(int x, int y, const TMonoMask& mask, TRop rop, TColor inkColor = clWhite,
                 TColor clearColor = clBlack);

    // Text in the current font ("&" is not special).
    TSize TextExtent(std::string_view text) const;
    int TextWidth(std::string_view text) const { return TextExtent(text).cx; }
    int TextHeight(std::string_view text) const { return TextExtent(text).cy; }
    // Top-left of the text's cell at (x, y); the pen moves to its right end.
    void TextOut(int x, int y, std::string_view text);
    // As TextOut, clipped to r; the pen stays.
    void TextRect(const TRect& r, int x, int y, std::string_view text);
    // Text in a rectangle by DT_ formats: alignment, vertical centring of a
    // single line, word wrapping, end ellipsis, "&" prefixes (unless
    // DT_NOPREFIX; DT_HIDEPREFIX removes them without underlining),
    // clipping to r (unless DT_NOCLIP). DT_CALCRECT only measures and sets
    // r's right and bottom. Returns the text height, or with DT_VCENTER or
    // DT_BOTTOM the offset from r.Top to the bottom of the text.
    int DrawText(std::string_view text, TRect& r, unsigned format);

private:
    struct SavedState;

    TRect ToDevice(const TRect& r) const { return r.Offset(FOrigin.X, FOrigin.Y); }
    void BeginCairo(const TRect& deviceClip);
    void EndCairo();
    void FillDevice(const TRect& deviceRect, std::uint32_t argb);
    void InvertDevice(int x, int y);
    void PlotLine(int x0, int y0, int x1, int y1);
    void StrokeWideLine(int x0, int y0, int x1, int y1);
    void DrawLayout(const TTextLayout& layout, int x, int y, const TRect& deviceClip);

    TPixmap& FTarget;
    std::unique_ptr<TCairoPixmap> FCairoSurface;
    cairo_t* FCairo = nullptr;
    TPoint FOrigin;
    TRect FClip; // device
    TPoint FPenPos;
    std::vector<SavedState> FSaved;
};

} // namespace vcl::render
