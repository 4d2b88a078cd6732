// Where a button's picture sits beside its caption (speed buttons, bit
// buttons).
#pragma once

#include "platform/classes/EnumInfo.h"

namespace vcl {

VCL_DECLARE_ENUM(TButtonLayout, blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom)

} // namespace vcl
