// The exported functions of the glyph library.
#include "standins/ImgRes5/ImgRes5.h"

#include "standins/ImgRes5/GlyphArt.h"

#include <cstddef>

#define IMGRES5_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using imgres5::TGlyphArt;

// The palette leaves the top byte zero; setting it to FF makes the pixel opaque where that byte is
// read as alpha.
std::uint32_t Opaque(std::uint32_t rgb) { return 0xFF000000u | rgb; }

// The greyed frame: every picture pixel as a light grey of its brightness.
std::uint32_t Greyed(std::uint32_t rgb) {
    // Brightness weighs the channels 30, 59 and 11, which add up to 100, so luma stays within 0 to
    // 255. The last step squeezes that into 96 to 255: black becomes 96 and white 96 + 159 = 255.
    // The red C81818 has luma 7680 / 100 = 76 and gives 96 + 47 = 143, the grey 8F8F8F.
    unsigned r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    unsigned luma = (r * 30 + g * 59 + b * 11) / 100;
    unsigned v = 96 + luma * 5 / 8;
    return (v << 16) | (v << 8) | v;
}

// Shared by both loaders, which pass on whatever their lookup found; a null art is how an unknown
// number or name arrives here. The caller must have set Size, Allocate and Context beforehand.
bool Fill(VclBitmap* bitmap, const TGlyphArt* art) {
    if (!art || !bitmap || bitmap->Size < sizeof(VclBitmap) || !bitmap->Allocate)
        return false;
    const int frames = art->DisabledFrame ? 2 : 1;
    const int width = art->Width * frames, height = art->Height;
    // The memory comes from the caller's own allocator, sized for the whole strip. No field has
    // been written yet, so giving up here leaves the bitmap as it was.
    std::uint32_t* pixels = bitmap->Allocate(bitmap->Context, width, height);
    if (!pixels)
        return false;
    const std::uint32_t key = Opaque(0xFF00FF);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < art->Width; ++x) {
            char c = art->Rows[y][x];
            std::uint32_t rgb = imgres5::PaletteColor(c);
            // The stride is the strip's width, not the frame's. For glyph 4 the strip is 32 wide,
            // so pixel x 3, y 2 lands at 2 * 32 + 3 = 67 and its greyed twin 16 further on, at 83.
            std::uint32_t* row = pixels + std::ptrdiff_t(y) * width;
            // The character decides, not the colour: in the second frame a transparent pixel sent
            // through Greyed would come out as grey 161 and no longer match the key.
            row[x] = c == imgres5::TransparentKey ? key : Opaque(rgb);
            if (frames == 2)
                row[art->Width + x] = c == imgres5::TransparentKey ? key : Opaque(Greyed(rgb));
        }
    // The fields are filled in only once every pixel is written, so a caller never sees a
    // half-made picture described as complete.
    bitmap->Width = width;
    bitmap->Height = height;
    bitmap->TransparentColor = imgres5::TransparentColor;
    bitmap->Pixels = pixels;
    return true;
}

} // namespace

// An upper limit for a search, not a count: the numbers have gaps, so a caller trying each one
// must expect LoadBmp to answer false in between.
IMGRES5_EXPORT int32_t GetMaxBmpID(void) { return imgres5::HighestGlyphNumber(); }

IMGRES5_EXPORT bool LoadBmp(VclBitmap* bitmap, int32_t number) {
    return Fill(bitmap, imgres5::FindGlyph(number));
}

IMGRES5_EXPORT bool LoadBmpByName(VclBitmap* bitmap, const char* name) {
    return Fill(bitmap, imgres5::FindNamedBitmap(name));
}

// The answer points to a string constant of the library: the caller must not free it, and it is
// valid only while the library stays loaded. The check-box names are not reachable this way, not
// even with 0.
IMGRES5_EXPORT const char* GetBmpName(int32_t number) {
    const TGlyphArt* art = imgres5::FindGlyph(number);
    return art ? art->Name : nullptr;
}
