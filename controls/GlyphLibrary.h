// The glyph library the suite's buttons and check boxes take their pictures
// from (ImgRes5.so, looked for beside the module). Its functions are found
// once, on first use; tests and hosts may install their own with
// SetGlyphLibrary.
#pragma once

#include "platform/render/BitmapAbi.h"

#include <cstdint>

namespace kqxr {

struct TGlyphLibrary {
    std::int32_t (*GetMaxBmpID)() = nullptr;
    bool (*LoadBmp)(VclBitmap* bitmap, std::int32_t number) = nullptr;
    bool (*LoadBmpByName)(VclBitmap* bitmap, const char* name) = nullptr;
};

// The library's functions; raises vcl::EWin32Error when the library or one
// of its functions cannot be found.
const TGlyphLibrary& GlyphLibrary();

// Replaces the functions (all three must be set); returns the previous set.
// An empty set makes the next GlyphLibrary() load the library again.
TGlyphLibrary SetGlyphLibrary(const TGlyphLibrary& library);

} // namespace kqxr
