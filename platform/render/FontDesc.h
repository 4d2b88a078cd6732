// What a piece of text is drawn with: face, size, style, character set, colour.
//
// Height is in pixels as the platform gives it: a negative height is the
// character (em) height, -13 meaning 13-pixel characters; a positive height
// is the cell height (ascent + descent) and is converted through the face's
// metrics. Size is in points at PixelsPerInch.
#pragma once

#include "platform/render/Color.h"

#include <string>

namespace vcl::render {

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned; // a set of TFontStyle bits

// Character sets the module names (Windows numbering).
constexpr int ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, SHIFTJIS_CHARSET = 128,
              HANGEUL_CHARSET = 129, GB2312_CHARSET = 134, CHINESEBIG5_CHARSET = 136;

// a * b / c rounded half away from zero (the platform's MulDiv); 0 when c is 0.
int MulDiv(int a, int b, int c);

struct TFontDesc {
    std::string Name = "MS Sans Serif";
    int Height = -11;
    TFontStyles Style = 0;
    int Charset = DEFAULT_CHARSET;
    TColor Color = clWindowText;
    int PixelsPerInch = 96;

    // Points: -Height * 72 / PixelsPerInch, rounded (-13 at 96 dpi is 10 points).
    int Size() const { return -MulDiv(Height, 72, PixelsPerInch); }
    void SetSize(int points) { Height = -MulDiv(points, PixelsPerInch, 72); }
    bool Has(TFontStyle s) const { return (Style & s) != 0; }

    friend bool operator==(const TFontDesc&, const TFontDesc&) = default;
};

} // namespace vcl::render
