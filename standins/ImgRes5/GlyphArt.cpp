#include "standins/ImgRes5/GlyphArt.h"

#include <cstring>

namespace imgres5 {

std::uint32_t PaletteColor(char key) {
    switch (key) {
    case 'k': return 0x000000; // black
    case 'K': return 0x404040; // dark grey
    case 'g': return 0x808080; // grey
    case 's': return 0xC0C0C0; // silver
    case 'l': return 0xE0E0E0; // light grey
    case 'w': return 0xFFFFFF; // white
    case 'r': return 0xC81818; // red
    case 'R': return 0xFF6060; // light red
    case 'm': return 0x800000; // dark red
    case 'n': return 0x000080; // navy
    case 'b': return 0x0048C8; // blue
    case 'B': return 0x70A8F0; // light blue
    case 'c': return 0xD0E8FF; // pale blue
    case 'y': return 0xFFE860; // yellow
    case 'Y': return 0xE8B000; // gold
    case 'o': return 0x966000; // dark gold
    case 'e': return 0x784010; // brown
    case 'E': return 0xB87838; // light brown
    case 'G': return 0x18A030; // green
    case 'd': return 0x006418; // dark green
    case 'L': return 0x96E096; // light green
    case 'f': return 0xFFD4A8; // skin
    case 'F': return 0xE0A878; // skin shade
    case 'p': return 0xFFB0C4; // pink
    case 'P': return 0xD06888; // dark pink
    default: return 0xFF00FF;  // transparent
    }
}

const TGlyphArt* FindGlyph(int number) {
    for (int i = 0; i < GlyphCount; ++i)
        if (Glyphs[i].Number == number)
            return &Glyphs[i];
    return nullptr;
}

const TGlyphArt* FindNamedBitmap(const char* name) {
    if (!name)
        return nullptr;
    for (int i = 0; i < NamedBitmapCount; ++i)
        if (std::strcmp(NamedBitmaps[i].Name, name) == 0)
            return &NamedBitmaps[i];
    return nullptr;
}

int HighestGlyphNumber() { return Glyphs[GlyphCount - 1].Number; }

int LowestGlyphNumber() { return Glyphs[0].Number; }

} // namespace imgres5
