// Pens, brushes and the text formats of DrawText.
#pragma once

#include "platform/render/Color.h"

namespace vcl::render {

// Dashes of one-pixel pens: dash 18 on 6 off, dot 3 on 3 off, and their mixes.
enum class TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

struct TPenSpec {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = TPenStyle::psSolid;
    friend bool operator==(const TPenSpec&, const TPenSpec&) = default;
};

enum class TBrushStyle { bsSolid, bsClear };

struct TBrushSpec {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;
    friend bool operator==(const TBrushSpec&, const TBrushSpec&) = default;
};

// DrawText formats (the platform's values).
constexpr unsigned DT_TOP = 0x0, DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2,
                   DT_VCENTER = 0x4, DT_BOTTOM = 0x8, DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20,
                   DT_EXPANDTABS = 0x40, DT_NOCLIP = 0x100, DT_CALCRECT = 0x400,
                   DT_NOPREFIX = 0x800, DT_END_ELLIPSIS = 0x8000, DT_HIDEPREFIX = 0x100000;

} // namespace vcl::render
