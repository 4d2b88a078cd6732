/*
 * A one-bit picture held as one element per pixel, row after row, each 0 or 1. Access by
 * coordinates goes through Index, which turns a position outside the mask into an exception.
 */
#include "platform/render/MonoMask.h"

#include "platform/render/Pixmap.h"
#include "platform/rtl/Exception.h"

#include <algorithm>
#include <string>

namespace vcl::render {

// Zero is a valid side and gives a mask without pixels.
TMonoMask::TMonoMask(int width, int height) {
    if (width < 0 || height < 0 || width > 32767 || height > 32767)
        throw EInvalidOperation("TMonoMask: invalid size " + std::to_string(width) + " x " +
                                std::to_string(height));
    FWidth = width;
    FHeight = height;
    FBits.assign(std::size_t(width) * std::size_t(height), 0);
}

// The background is resolved to a plain RGB value first, because PixelColor is compared with it
// directly.
TMonoMask TMonoMask::FromPixmap(const TPixmap& picture, TColor background) {
    TMonoMask mask(picture.Width(), picture.Height());
    TColor bg = ColorToRGB(background);
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            mask.FBits[mask.Index(x, y)] = picture.PixelColor(x, y) != bg;
    return mask;
}

std::size_t TMonoMask::Index(int x, int y) const {
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight)
        throw EInvalidOperation("TMonoMask: pixel (" + std::to_string(x) + ", " +
                                std::to_string(y) + ") outside " + std::to_string(FWidth) +
                                " x " + std::to_string(FHeight));
    // In a mask 10 wide, pixel (3, 2) is element 2 * 10 + 3 = 23.
    return std::size_t(y) * std::size_t(FWidth) + std::size_t(x);
}

bool TMonoMask::Ink(int x, int y) const { return FBits[Index(x, y)] != 0; }

void TMonoMask::SetInk(int x, int y, bool ink) { FBits[Index(x, y)] = ink; }

// Counting the value 1 is enough because both writers store a bool.
int TMonoMask::InkCount() const { return int(std::count(FBits.begin(), FBits.end(), 1)); }

TPixmap TMonoMask::ToPixmap() const {
    TPixmap out(FWidth, FHeight, clWhite);
    for (int y = 0; y < FHeight; ++y)
        for (int x = 0; x < FWidth; ++x)
            if (FBits[Index(x, y)])
                out.SetPixelColor(x, y, clBlack);
    return out;
}

} // namespace vcl::render
