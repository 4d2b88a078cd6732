#include "framework/BaseGeneImages.h"

#include "controls/GlyphLibrary.h"
#include "platform/graphics/Bitmap.h"
#include "platform/render/Pixmap.h"
#include "platform/stdctrls/ImageList.h"

#include <algorithm>
#include <exception>

namespace kqxr {

namespace {

constexpr TSchemeImage kSchemeImages[] = {
    {0, 107, "a scheme in the scheme list"},
    {1, 101, "btnInsert: saves the scheme"},
    {2, 102, "btnOpen: opens the selected scheme"},
    {3, 103, "btnDelete: deletes the selected scheme"},
    {4, 104, "ToolButton1: the list's view mode"},
};

// The padding of every image: the glyph library's transparent colour.
constexpr vcl::TColor kClear = vcl::clFuchsia;

vcl::render::TPixmap BlankImage(const vcl::TImageList& list) {
    vcl::render::TPixmap image(list.Width(), list.Height(), kClear);
    image.SetTransparentColor(kClear);
    return image;
}

// False when the library has no such picture; exceptions of a missing or
// broken library go to the caller.
bool LoadImage(const TGlyphLibrary& library, int glyph, vcl::render::TPixmap& image) {
    if (glyph < 1 || glyph > library.GetMaxBmpID()) return false;
    vcl::TBitmap bitmap;
    if (!bitmap.LoadGlyph(library.LoadBmp, glyph)) return false;
    const vcl::render::TPixmap& strip = bitmap.Pixmap();
    // A strip of square frames: the first is the picture.
    int frame = std::min(strip.Width(), strip.Height());
    vcl::render::TPixmap picture = strip.Copy(vcl::TRect::FromBounds(0, 0, frame, strip.Height()));
    vcl::TColor transparent = bitmap.TransparentColor();
    // The glyph's own transparent colour becomes the list's.
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (picture.PixelColor(x, y) == transparent) picture.SetPixelColor(x, y, kClear);
    image.Paste((image.Width() - picture.Width()) / 2, (image.Height() - picture.Height()) / 2, picture);
    return true;
}

} // namespace

std::span<const TSchemeImage> SchemeImages() { return kSchemeImages; }

int FillSchemeImages(vcl::TImageList& list) {
    list.Clear();
    const TGlyphLibrary* library = nullptr;
    try {
        library = &GlyphLibrary();
    } catch (const std::exception&) {
        // The lookup buttons built with the form have reported the missing
        // library already; the lists keep their indexes with blank images.
    }
    int blank = 0;
    for (const TSchemeImage& row : kSchemeImages) {
        vcl::render::TPixmap image = BlankImage(list);
        bool loaded = false;
        if (library != nullptr) {
            try {
                loaded = LoadImage(*library, row.Glyph, image);
            } catch (const std::exception&) {
                image = BlankImage(list);
            }
        }
        if (!loaded) ++blank;
        list.Add(image);
    }
    return blank;
}

} // namespace kqxr
