#include "platform/render/Color.h"

#include "platform/rtl/Exception.h"

#include <algorithm>
#include <array>
#include <string>

namespace vcl::render {

namespace {

// The classic 3-D scheme: grey faces (192,192,192), white highlights, dark
// grey shadows, navy selection and captions.
constexpr std::array<TColor, SysColorCount> DefaultPalette = {
    RGB(192, 192, 192), // scroll bar
    RGB(0, 128, 128),   // desktop
    RGB(0, 0, 128),     // active caption
    RGB(128, 128, 128), // inactive caption
    RGB(192, 192, 192), // menu
    RGB(255, 255, 255), // window
    RGB(0, 0, 0),       // window frame
    RGB(0, 0, 0),       // menu text
    RGB(0, 0, 0),       // window text
    RGB(255, 255, 255), // caption text
    RGB(192, 192, 192), // active border
    RGB(192, 192, 192), // inactive border
    RGB(128, 128, 128), // application work space
    RGB(0, 0, 128),     // highlight
    RGB(255, 255, 255), // highlight text
    RGB(192, 192, 192), // button face
    RGB(128, 128, 128), // button shadow
    RGB(128, 128, 128), // grey text
    RGB(0, 0, 0),       // button text
    RGB(192, 192, 192), // inactive caption text
    RGB(255, 255, 255), // button highlight
    RGB(0, 0, 0),       // 3-D dark shadow
    RGB(223, 223, 223), // 3-D light
    RGB(0, 0, 0),       // info text
    RGB(255, 255, 225), // info background
    RGB(0, 0, 0),       // (unused index 25)
    RGB(0, 0, 255),     // hot light
    RGB(16, 132, 208),  // gradient of the active caption
    RGB(181, 181, 181), // gradient of the inactive caption
    RGB(0, 0, 128),     // menu highlight
    RGB(192, 192, 192), // menu bar
};

std::array<TColor, SysColorCount> Palette = DefaultPalette;

} // namespace

TColor GetSysColor(int index) {
    if (index < 0 || index >= SysColorCount)
        return clBlack;
    return Palette[std::size_t(index)];
}

void SetSysColor(int index, TColor rgb) {
    if (index < 0 || index >= SysColorCount)
        throw EConvertError("SetSysColor: no system colour with index " + std::to_string(index));
    Palette[std::size_t(index)] = ColorToRGB(rgb);
}

void ResetSysColors() { Palette = DefaultPalette; }

TColor ColorToRGB(TColor c) {
    if (IsSystemColor(c))
        return GetSysColor(int(std::uint32_t(c) & 0xFF));
    return c & 0x00FFFFFF;
}

std::uint32_t ColorToArgb(TColor c) {
    TColor rgb = ColorToRGB(c);
    return 0xFF000000u | (std::uint32_t(GetRValue(rgb)) << 16) |
           (std::uint32_t(GetGValue(rgb)) << 8) | GetBValue(rgb);
}

TColor ArgbToColor(std::uint32_t argb) {
    std::uint32_t a = argb >> 24;
    auto channel = [&](int shift) -> Byte {
        std::uint32_t v = (argb >> shift) & 0xFF;
        // Pixels are premultiplied; a translucent pixel reads as its own colour.
        if (a != 0 && a != 255)
            v = std::min<std::uint32_t>(255, (v * 255 + a / 2) / a);
        return Byte(v);
    };
    return RGB(channel(16), channel(8), channel(0));
}

} // namespace vcl::render
