// A 32-bit pixel picture in memory.
//
// Pixels are cairo ARGB32 words (0xAARRGGBB, premultiplied alpha, rows top
// down, stride = 4 * width), which is also SDL's ARGB8888. Pictures of the
// platform are opaque; their "transparency" is a colour key: the transparent
// colour is the bottom-left pixel unless a fixed one is set, as the
// platform's bitmaps do.
#pragma once

#include "platform/render/Color.h"
#include "platform/render/Geometry.h"

#include <cstdint>
#include <vector>

namespace vcl::render {

enum class TTransparentMode { tmAuto, tmFixed };

class TPixmap {
public:
    TPixmap() = default;
    // A picture of the given size filled with a colour (clBlack when not said).
    TPixmap(int width, int height, TColor fill = clBlack);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    bool Empty() const { return FWidth == 0 || FHeight == 0; }
    int Stride() const { return FWidth * 4; }
    std::uint32_t* Data() { return FPixels.data(); }
    const std::uint32_t* Data() const { return FPixels.data(); }
    TRect Bounds() const { return {0, 0, FWidth, FHeight}; }

    // Resizing keeps the pixels that stay inside and fills the new ones.
    void SetSize(int width, int height, TColor fill = clBlack);

    // Raw ARGB words; coordinates outside raise EInvalidOperation.
    std::uint32_t Pixel(int x, int y) const;
    void SetPixel(int x, int y, std::uint32_t argb);
    // As colours.
    TColor PixelColor(int x, int y) const { return ArgbToColor(Pixel(x, y)); }
    void SetPixelColor(int x, int y, TColor c) { SetPixel(x, y, ColorToArgb(c)); }

    void Fill(TColor c);
    void FillRect(const TRect& r, TColor c);
    // A copy of a part (clipped to the picture); keeps the transparency settings.
    TPixmap Copy(const TRect& r) const;
    // Copies src's pixels to (x, y), clipped.
    void Paste(int x, int y, const TPixmap& src);

    TTransparentMode TransparentMode() const { return FMode; }
    // tmAuto: the bottom-left pixel (clDefault for an empty picture); tmFixed: the set colour.
    TColor TransparentColor() const;
    // Fixes the transparent colour (tmFixed).
    void SetTransparentColor(TColor c);
    void SetTransparentMode(TTransparentMode mode) { FMode = mode; }

    friend bool operator==(const TPixmap& a, const TPixmap& b) {
        return a.FWidth == b.FWidth && a.FHeight == b.FHeight && a.FPixels == b.FPixels;
    }

private:
    std::size_t Index(int x, int y) const;

    int FWidth = 0;
    int FHeight = 0;
    std::vector<std::uint32_t> FPixels;
    TTransparentMode FMode = TTransparentMode::tmAuto;
    TColor FTransparentColor = clDefault;
};

} // namespace vcl::render
