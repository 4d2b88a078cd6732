// A small glyph library for the tests: pictures of known sizes, one number
// without a picture and one that claims a picture it does not deliver.
#pragma once

#include "controls/GlyphLibrary.h"

#include <cstring>

namespace fake_glyphs {

inline constexpr int MaxId = 50;
inline constexpr int TwoFrames = 7;  // 32 x 16
inline constexpr int OneFrame = 9;   // 16 x 16
inline constexpr int Missing = 20;   // no picture
inline constexpr int Broken = 13;    // claims success, delivers nothing

inline bool Fill(VclBitmap* bitmap, int w, int h, std::uint32_t argb) {
    std::uint32_t* pixels = bitmap->Allocate(bitmap->Context, w, h);
    if (pixels == nullptr) return false;
    for (int i = 0; i < w * h; ++i) pixels[i] = argb;
    // The right half of a two-frame strip has its own colour.
    for (int y = 0; y < h; ++y)
        for (int x = w / 2; x < w && w >= 2 * h; ++x) pixels[y * w + x] = 0xFF0000FFu;
    bitmap->Pixels = pixels;
    bitmap->Width = w;
    bitmap->Height = h;
    bitmap->TransparentColor = 0x00FF00FF;
    return true;
}

inline std::int32_t GetMaxBmpID() { return MaxId; }

inline bool LoadBmp(VclBitmap* bitmap, std::int32_t number) {
    if (number == TwoFrames) return Fill(bitmap, 32, 16, 0xFF00FF00u);
    if (number == OneFrame || number == 8) return Fill(bitmap, 16, 16, 0xFF00FF00u);
    return number == Broken;
}

inline bool LoadBmpByName(VclBitmap* bitmap, const char* name) {
    if (std::strcmp(name, "CHECKED") == 0) return Fill(bitmap, 19, 14, 0xFF000000u);
    if (std::strcmp(name, "GRAYED") == 0) return Fill(bitmap, 19, 14, 0xFF808080u);
    if (std::strcmp(name, "UNCHECKED") == 0) return Fill(bitmap, 19, 14, 0xFFFFFFFFu);
    return false;
}

// Installs the fake library for a scope.
class Scope {
public:
    Scope() : FPrevious(kqxr::SetGlyphLibrary({&GetMaxBmpID, &LoadBmp, &LoadBmpByName})) {}
    ~Scope() { kqxr::SetGlyphLibrary(FPrevious); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    kqxr::TGlyphLibrary FPrevious;
};

} // namespace fake_glyphs
