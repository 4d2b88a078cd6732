// The small enumerations several standard controls share (alignment of a
// caption, bevels, scroll bars, letter case, check-box states).
#pragma once

#include "platform/classes/EnumInfo.h"

namespace vcl {

// Horizontal placement of a text. Check boxes and radio buttons put their
// caption left or right of the box and take only the first two values.
VCL_DECLARE_ENUM(TAlignment, taLeftJustify, taRightJustify, taCenter)
using TLeftRight = TAlignment;

// Vertical placement of a label's text.
VCL_DECLARE_ENUM(TTextLayout, tlTop, tlCenter, tlBottom)

VCL_DECLARE_ENUM(TBevelCut, bvNone, bvLowered, bvRaised, bvSpace)

VCL_DECLARE_ENUM(TScrollStyle, ssNone, ssHorizontal, ssVertical, ssBoth)

VCL_DECLARE_ENUM(TEditCharCase, ecNormal, ecUpperCase, ecLowerCase)

VCL_DECLARE_ENUM(TCheckBoxState, cbUnchecked, cbChecked, cbGrayed)

} // namespace vcl
