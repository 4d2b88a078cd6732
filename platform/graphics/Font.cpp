/*
 * Implements a font as a set of values that report their own changes, together with the table that
 * pairs character set numbers with identifiers. A setter drops an equal value and otherwise stores
 * it and calls Changed(), so the owner hears only of real changes. Height in pixels is what the
 * font stores; the point size is worked out from it and the resolution whenever asked. Assign runs
 * through the same setters.
 */
#include "platform/graphics/Font.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/rtl/Text.h"

#include <cstdint>

namespace vcl {

namespace {
constexpr TIdentMapEntry kCharsets[] = {
    {ANSI_CHARSET, "ANSI_CHARSET"},
    {DEFAULT_CHARSET, "DEFAULT_CHARSET"},
    {SYMBOL_CHARSET, "SYMBOL_CHARSET"},
    {MAC_CHARSET, "MAC_CHARSET"},
    {SHIFTJIS_CHARSET, "SHIFTJIS_CHARSET"},
    {HANGEUL_CHARSET, "HANGEUL_CHARSET"},
    {JOHAB_CHARSET, "JOHAB_CHARSET"},
    {GB2312_CHARSET, "GB2312_CHARSET"},
    {CHINESEBIG5_CHARSET, "CHINESEBIG5_CHARSET"},
    {GREEK_CHARSET, "GREEK_CHARSET"},
    {TURKISH_CHARSET, "TURKISH_CHARSET"},
    {VIETNAMESE_CHARSET, "VIETNAMESE_CHARSET"},
    {HEBREW_CHARSET, "HEBREW_CHARSET"},
    {ARABIC_CHARSET, "ARABIC_CHARSET"},
    {BALTIC_CHARSET, "BALTIC_CHARSET"},
    {RUSSIAN_CHARSET, "RUSSIAN_CHARSET"},
    {THAI_CHARSET, "THAI_CHARSET"},
    {EASTEUROPE_CHARSET, "EASTEUROPE_CHARSET"},
    {OEM_CHARSET, "OEM_CHARSET"},
};

// a * b / c rounded half away from zero, as the platform's MulDiv.
int MulDiv(int a, int b, int c) {
    // Neither use below gets here: one divides by 72, the other by a resolution that
    // SetPixelsPerInch keeps positive.
    if (c == 0) return -1;
    // Widened before multiplying, since the product of two ints may not fit in an int.
    std::int64_t n = static_cast<std::int64_t>(a) * b;
    bool negative = (n < 0) != (c < 0);
    std::int64_t an = n < 0 ? -n : n;
    std::int64_t ac = c < 0 ? -static_cast<std::int64_t>(c) : c;
    // Rounding works on magnitudes and the sign returns afterwards: -13 * 72 / 96 gives (936 + 48)
    // / 96 = 10, hence -10.
    std::int64_t q = (an + ac / 2) / ac;
    return static_cast<int>(negative ? -q : q);
}
} // namespace

std::span<const TIdentMapEntry> CharsetIdents() { return kCharsets; }

const TTypeInfo& TypeInfoFontCharset() {
    static const TTypeInfo info = [] {
        // Starts from a copy of the byte type, so only the name and the identifiers differ.
        TTypeInfo t = TypeInfoByte();
        t.Name = "TFontCharset";
        t.Idents = kCharsets;
        return t;
    }();
    return info;
}

bool CharsetToIdent(int charset, std::string& ident) { return IntToIdent(charset, ident, kCharsets); }

bool IdentToCharset(std::string_view ident, int& charset) {
    return IdentToInt(Trim(ident), charset, kCharsets);
}

const TClassInfo& TFont::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TFont>("TFont")
            .Property<&TFont::Charset, &TFont::SetCharset>("Charset", &TypeInfoFontCharset)
            .Property<&TFont::Color, &TFont::SetColor>("Color", &TypeInfoColor)
            .Property<&TFont::Height, &TFont::SetHeight>("Height")
            .Property<&TFont::Name, &TFont::SetName>("Name")
            .Property<&TFont::Pitch, &TFont::SetPitch>("Pitch")
            .Property<&TFont::Size, &TFont::SetSize>("Size")
            .Property<&TFont::Style, &TFont::SetStyle>("Style")
            .Build();
    return info;
}

TFont::~TFont() = default;

void TFont::SetCharset(TFontCharset charset) {
    if (charset == FCharset) return;
    FCharset = charset;
    Changed();
}

void TFont::SetColor(TColor color) {
    if (color == FColor) return;
    FColor = color;
    Changed();
}

void TFont::SetHeight(int height) {
    if (height == FHeight) return;
    FHeight = height;
    Changed();
}

void TFont::SetName(const std::string& name) {
    if (name.empty() || name == FName) return;
    FName = name;
    Changed();
}

void TFont::SetPitch(TFontPitch pitch) {
    if (pitch == FPitch) return;
    FPitch = pitch;
    Changed();
}

// A positive (cell) height reads as a negative size: 16 at 96 pixels per inch gives -12. Rounding
// loses detail: height -10 reads as 8 points, and setting 8 points gives -11.
int TFont::Size() const { return -MulDiv(FHeight, 72, FPixelsPerInch); }

// Through SetHeight, so a size that rounds to the present height notifies nobody.
void TFont::SetSize(int points) { SetHeight(-MulDiv(points, FPixelsPerInch, 72)); }

void TFont::SetStyle(TFontStyles style) {
    if (style == FStyle) return;
    FStyle = style;
    Changed();
}

void TFont::SetPixelsPerInch(int pixelsPerInch) {
    // The resolution only changes how Size reads; the font itself stays.
    if (pixelsPerInch > 0) FPixelsPerInch = pixelsPerInch;
}

void TFont::Assign(const TPersistent* source) {
    if (auto* font = dynamic_cast<const TFont*>(source)) {
        if (font == this) return;
        BeginChange();
        // The target keeps its own resolution. A 10-point source (-13 at 96) becomes height -17 at
        // 120, as 10 * 120 / 72 rounds to 17.
        if (font->FPixelsPerInch != FPixelsPerInch) SetSize(font->Size());
        else SetHeight(font->FHeight);
        SetCharset(font->FCharset);
        SetColor(font->FColor);
        SetName(font->FName);
        SetPitch(font->FPitch);
        SetStyle(font->FStyle);
        EndChange();
        return;
    }
    TGraphicsObject::Assign(source);
}

bool TFont::Equals(const TFont* other) const {
    // Resolution is left out, so equal fonts may still report different sizes.
    return other != nullptr && FName == other->FName && FHeight == other->FHeight &&
           FStyle == other->FStyle && FCharset == other->FCharset && FColor == other->FColor &&
           FPitch == other->FPitch;
}

} // namespace vcl
