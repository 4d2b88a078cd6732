// The disabled image of a button glyph, appended to the glyph.
//
// Pixels of the glyph that are not its transparent colour T are marked when
// they are dark (R + G + B < 384) or lie on the picture's edge (one of the
// four neighbours is T; at the border the pixel's own row or column stands
// in for the missing neighbour). The disabled image is a rectangle of
// clBtnFace with the marks drawn one pixel right and down in clBtnHighlight,
// then in place in clBtnShadow: an engraved picture. The result is twice as
// wide, the glyph on the left and the disabled image on the right, with T
// as its fixed transparent colour.
#pragma once

#include "platform/render/MonoMask.h"
#include "platform/render/Pixmap.h"

namespace vcl::render {

// The marked pixels as ink.
TMonoMask DisabledGlyphMask(const TPixmap& glyph);

// glyph.TransparentColor() is T. An empty glyph gives an empty picture.
TPixmap AppendDisabledGlyph(const TPixmap& glyph);

} // namespace vcl::render
