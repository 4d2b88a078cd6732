#include "platform/render/DisabledGlyph.h"

#include "platform/render/RasterOp.h"
#include "platform/render/Surface.h"

namespace vcl::render {

TMonoMask DisabledGlyphMask(const TPixmap& glyph) {
    const int w = glyph.Width(), h = glyph.Height();
    const TColor t = ColorToRGB(glyph.TransparentColor());
    TMonoMask mask(w, h);
    auto isT = [&](int x, int y) { return glyph.PixelColor(x, y) == t; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (isT(x, y))
                continue;
            TColor c = glyph.PixelColor(x, y);
            bool dark = GetRValue(c) + GetGValue(c) + GetBValue(c) < 384;
            // A missing neighbour at the border is the pixel's own row or column.
            int up = y > 0 ? y - 1 : y, down = y < h - 1 ? y + 1 : y;
            int left = x > 0 ? x - 1 : x, right = x < w - 1 ? x + 1 : x;
            bool edge = isT(x, up) || isT(x, down) || isT(left, y) || isT(right, y);
            // Marking from the flags themselves (rather than from black pixels
            // of a copy) keeps the marks when T itself is black.
            mask.SetInk(x, y, dark || edge);
        }
    return mask;
}

TPixmap AppendDisabledGlyph(const TPixmap& glyph) {
    const int w = glyph.Width(), h = glyph.Height();
    const TColor t = ColorToRGB(glyph.TransparentColor());
    if (glyph.Empty())
        return TPixmap();
    TMonoMask mask = DisabledGlyphMask(glyph);

    TPixmap disabled(w, h, clBtnFace);
    {
        TSurface s(disabled);
        s.Brush.Color = clBtnHighlight;
        s.MaskBlt(1, 1, mask, ROP_DSPDxax);
        s.Brush.Color = clBtnShadow;
        s.MaskBlt(0, 0, mask, ROP_DSPDxax);
    }

    TPixmap out(2 * w, h, t);
    out.Paste(0, 0, glyph);
    out.Paste(w, 0, disabled);
    out.SetTransparentColor(t);
    return out;
}

} // namespace vcl::render
