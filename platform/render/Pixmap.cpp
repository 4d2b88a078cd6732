/*
 * Holds a picture as one flat, row-by-row array of ARGB words and does the resizing, filling and
 * copying on it. Single-pixel access goes through Index, which throws outside the picture, while
 * the rectangle operations clip to Bounds first and then run over whole rows without further
 * checks. The arithmetic relies on FPixels holding exactly FWidth * FHeight words, so these three
 * members have to change together.
 */
#include "platform/render/Pixmap.h"

#include "platform/rtl/Exception.h"

#include <algorithm>
#include <string>

namespace vcl::render {

namespace {

void CheckSize(int width, int height) {
    // 32768 keeps width * height * 4 well inside the index type and the
    // pixel formats of cairo.
    if (width < 0 || height < 0 || width > 32767 || height > 32767)
        throw EInvalidOperation("TPixmap: invalid size " + std::to_string(width) + " x " +
                                std::to_string(height));
}

} // namespace

TPixmap::TPixmap(int width, int height, TColor fill) {
    CheckSize(width, height);
    FWidth = width;
    FHeight = height;
    FPixels.assign(std::size_t(width) * std::size_t(height), ColorToArgb(fill));
}

void TPixmap::SetSize(int width, int height, TColor fill) {
    CheckSize(width, height);
    if (width == FWidth && height == FHeight)
        return;
    // The new buffer is allocated before any member changes, so a failed allocation leaves the
    // picture as it was. Rows are copied one by one because their offsets move: going from 4 to 6
    // pixels wide shifts row 1 from index 4 to index 6.
    std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height), ColorToArgb(fill));
    int w = std::min(width, FWidth), h = std::min(height, FHeight);
    for (int y = 0; y < h; ++y)
        std::copy_n(FPixels.begin() + std::ptrdiff_t(y) * FWidth, w,
                    pixels.begin() + std::ptrdiff_t(y) * width);
    FPixels = std::move(pixels);
    FWidth = width;
    FHeight = height;
}

std::size_t TPixmap::Index(int x, int y) const {
    // Without the x test, x == FWidth would silently address the first pixel of the next row.
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight)
        throw EInvalidOperation("TPixmap: pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") outside " + std::to_string(FWidth) + " x " +
                                std::to_string(FHeight));
    return std::size_t(y) * std::size_t(FWidth) + std::size_t(x);
}

std::uint32_t TPixmap::Pixel(int x, int y) const { return FPixels[Index(x, y)]; }

void TPixmap::SetPixel(int x, int y, std::uint32_t argb) { FPixels[Index(x, y)] = argb; }

void TPixmap::Fill(TColor c) { std::fill(FPixels.begin(), FPixels.end(), ColorToArgb(c)); }

void TPixmap::FillRect(const TRect& r, TColor c) {
    TRect clip = r.Intersect(Bounds());
    std::uint32_t argb = ColorToArgb(c);
    for (int y = clip.Top; y < clip.Bottom; ++y)
        std::fill_n(FPixels.begin() + std::ptrdiff_t(y) * FWidth + clip.Left, clip.Width(), argb);
}

TPixmap TPixmap::Copy(const TRect& r) const {
    TRect clip = r.Intersect(Bounds());
    TPixmap out(clip.Width(), clip.Height());
    for (int y = 0; y < clip.Height(); ++y)
        std::copy_n(FPixels.begin() + std::ptrdiff_t(clip.Top + y) * FWidth + clip.Left,
                    clip.Width(), out.FPixels.begin() + std::ptrdiff_t(y) * out.FWidth);
    // In tmAuto mode the copy's key is its own bottom-left pixel, which may differ from the
    // original's.
    out.FMode = FMode;
    out.FTransparentColor = FTransparentColor;
    return out;
}

void TPixmap::Paste(int x, int y, const TPixmap& src) {
    // Clipping can cut the left or top, so source offsets are derived from dest: pasting at x = -2
    // gives dest.Left = 0 and starts at source column 2.
    TRect dest = TRect::FromBounds(x, y, src.FWidth, src.FHeight).Intersect(Bounds());
    for (int row = dest.Top; row < dest.Bottom; ++row)
        std::copy_n(src.FPixels.begin() + std::ptrdiff_t(row - y) * src.FWidth + (dest.Left - x),
                    dest.Width(), FPixels.begin() + std::ptrdiff_t(row) * FWidth + dest.Left);
}

TColor TPixmap::TransparentColor() const {
    if (FMode == TTransparentMode::tmFixed)
        return FTransparentColor;
    // An empty picture has no bottom-left pixel, and PixelColor would throw.
    if (Empty())
        return clDefault;
    return PixelColor(0, FHeight - 1);
}

void TPixmap::SetTransparentColor(TColor c) {
    FTransparentColor = c;
    FMode = TTransparentMode::tmFixed;
}

} // namespace vcl::render
