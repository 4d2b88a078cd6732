// The pictures of the scheme panel. The tool bar's buttons and the scheme
// list take their pictures by index from the form's two image lists
// (ImageList1 18 x 18 for the tool bar and the small icons, ImageList2
// 24 x 24 for the large icons); form files hold no pictures, so the form
// fills both lists from the glyph library when it is created.
#pragma once

#include <span>

namespace vcl {
class TImageList;
} // namespace vcl

namespace kqxr {

struct TSchemeImage {
    int Index;       // image index the components use
    int Glyph;       // glyph library number
    const char* Use; // what shows it
};

// The table, in index order from 0.
std::span<const TSchemeImage> SchemeImages();

// Clears the list and adds one image per table row: the glyph's first
// frame centred on the list's size (cropped to it when larger), the rest
// transparent. A glyph the library lacks, or a library that cannot be
// loaded, leaves a blank transparent image at its index so the later
// indexes keep their place. Returns how many images stayed blank.
int FillSchemeImages(vcl::TImageList& list);

} // namespace kqxr
