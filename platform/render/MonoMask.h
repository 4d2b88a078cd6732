// A monochrome picture: each pixel is ink (black) or clear (white).
#pragma once

#include "platform/render/Color.h"

#include <cstdint>
#include <vector>

namespace vcl::render {

class TPixmap;

class TMonoMask {
public:
    TMonoMask() = default;
    TMonoMask(int width, int height); // all clear

    // The platform's colour-to-monochrome rule: pixels of the background
    // colour become clear (white), every other pixel ink (black).
    static TMonoMask FromPixmap(const TPixmap& picture, TColor background);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // Coordinates outside raise EInvalidOperation.
    bool Ink(int x, int y) const;
    void SetInk(int x, int y, bool ink);
    int InkCount() const;
    // Ink black on white, for looking at a mask.
    TPixmap ToPixmap() const;

private:
    std::size_t Index(int x, int y) const;

    int FWidth = 0;
    int FHeight = 0;
    std::vector<std::uint8_t> FBits;
};

} // namespace vcl::render
