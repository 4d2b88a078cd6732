// The glyph library's pictures: pixel grids with a shared palette.
#pragma once

#include <cstdint>

namespace imgres5 {

struct TGlyphArt {
    int Number;        // glyph number (0 for the pictures known by name)
    const char* Name;  // short English name
    int Width;         // of one frame
    int Height;
    const char* const* Rows; // Height strings of Width palette characters
    bool DisabledFrame; // a second, greyed frame follows the picture
};

// The transparent colour of every picture (0x00BBGGRR): fuchsia.
constexpr std::uint32_t TransparentColor = 0x00FF00FF;
constexpr char TransparentKey = '.';

// 0x00RRGGBB of a palette character; characters outside the palette are
// an error in the tables and answer the transparent colour.
std::uint32_t PaletteColor(char key);

// nullptr when the library holds no such picture.
const TGlyphArt* FindGlyph(int number);
const TGlyphArt* FindNamedBitmap(const char* name);
int HighestGlyphNumber();
int LowestGlyphNumber();

// The tables (GlyphPictures.cpp), in order of number.
extern const TGlyphArt Glyphs[];
extern const int GlyphCount;
extern const TGlyphArt NamedBitmaps[];
extern const int NamedBitmapCount;

} // namespace imgres5
