// Helpers of the canvas and bitmap tests: pinned fonts and where the ink of
// a drawing lies.
#pragma once

#include "platform/render/FontSystem.h"
#include "platform/render/Geometry.h"
#include "platform/render/Pixmap.h"

#include <filesystem>
#include <string>

namespace canvastest {

inline std::string FontsConf() {
    auto root = std::filesystem::weakly_canonical(std::filesystem::path(KQXR_TEST_DATA) / "../../../..");
    return (root / "data/fonts/fonts.conf").string();
}

// Only the pinned font files with the project's aliases, a 936 user interface.
inline void PinFonts() {
    static bool pinned = false;
    if (!pinned) {
        vcl::render::TFontSystem::ConfigurePinned(FontsConf());
        pinned = true;
    }
    vcl::render::TFontSystem::SetUICodePage(936);
}

// The bounding box of the pixels that differ from background (empty when none).
inline vcl::TRect InkBounds(const vcl::render::TPixmap& p, vcl::render::TColor background) {
    vcl::TRect box{p.Width(), p.Height(), 0, 0};
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x)
            if (p.PixelColor(x, y) != background) {
                box.Left = std::min(box.Left, x);
                box.Top = std::min(box.Top, y);
                box.Right = std::max(box.Right, x + 1);
                box.Bottom = std::max(box.Bottom, y + 1);
            }
    return box.IsEmpty() ? vcl::TRect{} : box;
}

} // namespace canvastest
