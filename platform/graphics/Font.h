// TFont: face, size, style, character set, colour and pitch of text.
//
// Height is in pixels as the platform gives it: negative is the character
// height (-13: 13-pixel characters), positive the cell height. Size is in
// points at PixelsPerInch: Size = -Height * 72 / PixelsPerInch, rounded half
// away from zero (-13 at 96 pixels per inch is 10 points); setting Size sets
// Height = -Size * PixelsPerInch / 72. Form files store Height.
//
// The default font is "MS Sans Serif", Height -11 (8 points), Color
// clWindowText, DEFAULT_CHARSET, fpDefault, no style.
#pragma once

#include "platform/classes/Colors.h"
#include "platform/classes/EnumInfo.h"
#include "platform/classes/Set.h"
#include "platform/classes/TypeInfo.h"
#include "platform/graphics/GraphicsObject.h"
#include "platform/rtl/Types.h"

#include <span>
#include <string>

namespace vcl {

VCL_DECLARE_ENUM(TFontStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut)
VCL_DECLARE_SET(TFontStyles, TFontStyle)

VCL_DECLARE_ENUM(TFontPitch, fpDefault, fpVariable, fpFixed)

// A character set number (the platform's numbering); the property reads and
// writes the identifiers below ("GB2312_CHARSET") or a number 0..255.
using TFontCharset = Byte;

constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;
constexpr TFontCharset SYMBOL_CHARSET = 2;
constexpr TFontCharset MAC_CHARSET = 77;
constexpr TFontCharset SHIFTJIS_CHARSET = 128;
constexpr TFontCharset HANGEUL_CHARSET = 129;
constexpr TFontCharset JOHAB_CHARSET = 130;
constexpr TFontCharset GB2312_CHARSET = 134;
constexpr TFontCharset CHINESEBIG5_CHARSET = 136;
constexpr TFontCharset GREEK_CHARSET = 161;
constexpr TFontCharset TURKISH_CHARSET = 162;
constexpr TFontCharset VIETNAMESE_CHARSET = 163;
constexpr TFontCharset HEBREW_CHARSET = 177;
constexpr TFontCharset ARABIC_CHARSET = 178;
constexpr TFontCharset BALTIC_CHARSET = 186;
constexpr TFontCharset RUSSIAN_CHARSET = 204;
constexpr TFontCharset THAI_CHARSET = 222;
constexpr TFontCharset EASTEUROPE_CHARSET = 238;
constexpr TFontCharset OEM_CHARSET = 255;

std::span<const TIdentMapEntry> CharsetIdents();
// tkInteger "TFontCharset" (0..255) with the identifier table.
const TTypeInfo& TypeInfoFontCharset();
bool CharsetToIdent(int charset, std::string& ident);
bool IdentToCharset(std::string_view ident, int& charset);

class TFont : public TGraphicsObject {
    VCL_CLASS(TFont, TGraphicsObject)

public:
    TFont() = default;
    ~TFont() override;

    // Published, in the platform's order: Charset, Color, Height, Name,
    // Pitch, Size, Style.
    TFontCharset Charset() const { return FCharset; }
    void SetCharset(TFontCharset charset);
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    int Height() const { return FHeight; }
    void SetHeight(int height);
    const std::string& Name() const { return FName; }
    // An empty name is ignored, as on the platform (a font always has a face).
    void SetName(const std::string& name);
    TFontPitch Pitch() const { return FPitch; }
    void SetPitch(TFontPitch pitch);
    int Size() const;
    void SetSize(int points);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles style);

    // The resolution Size converts at (not published; 96 by default).
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int pixelsPerInch);

    // Copies another font: its point size when the resolutions differ, else
    // its height, and every other value; OnChange fires once when anything
    // changed. Other sources raise EConvertError.
    void Assign(const TPersistent* source) override;
    // Same face, height, style, character set, colour and pitch.
    bool Equals(const TFont* other) const;

private:
    std::string FName = "MS Sans Serif";
    int FHeight = -11;
    TFontStyles FStyle;
    TFontCharset FCharset = DEFAULT_CHARSET;
    TColor FColor = clWindowText;
    TFontPitch FPitch = fpDefault;
    int FPixelsPerInch = 96;
};

} // namespace vcl
