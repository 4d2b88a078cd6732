// Filling a picture through a library's bitmap function (BitmapAbi.h), such
// as the glyph library's LoadBmp.
#pragma once

#include "platform/render/BitmapAbi.h"
#include "platform/render/Pixmap.h"

#include <functional>

namespace vcl::render {

// fill receives a prepared VclBitmap and answers whether it now holds a
// picture. On success the picture takes the pixels and a fixed transparent
// colour and true is returned; otherwise picture is unchanged. A library
// that claims success without a consistent picture raises EInvalidOperation.
bool LoadBitmapThrough(const std::function<bool(VclBitmap*)>& fill, TPixmap& picture);

} // namespace vcl::render
