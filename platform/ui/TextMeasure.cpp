/*
 * Measures text through replaceable function pointers kept in one function-local static, falling
 * back for each null pointer to a rule computed from the font height. Installing a measurer also
 * moves a counter that callers can compare to drop cached widths.
 */
#include "platform/ui/TextMeasure.h"

#include "platform/graphics/Font.h"
#include "platform/rtl/Unicode.h"

#include <algorithm>
#include <cstdlib>

namespace vcl {

namespace {
TTextMeasurer& Current() {
    static TTextMeasurer measurer;
    return measurer;
}

unsigned& Generation() {
    static unsigned generation = 0;
    return generation;
}

// A Height of -11 gives 11, and 13 gives 11 as well, since a positive height includes the 2 that
// RuleHeight adds. Heights of 1 and 2 are kept, so the result stays above zero.
int CharHeight(const TFont& font) {
    int h = font.Height();
    return h < 0 ? -h : (h > 2 ? h - 2 : h);
}

bool IsWide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

int RuleWidth(const TFont& font, std::string_view text) {
    int h = CharHeight(font);
    int width = 0;
    std::size_t pos = 0;
    char32_t cp = 0;
    while (pos < text.size()) {
        // Bytes that do not decode count as one narrow character.
        if (!DecodeUtf8Char(text, pos, cp)) cp = U'?';
        width += IsWide(cp) ? 2 * ((h + 1) / 2) : (h + 1) / 2;
    }
    return width;
}

int RuleHeight(const TFont& font) { return CharHeight(font) + 2; }
} // namespace

// Passing the returned measurer back restores the earlier one, which also raises the generation.
TTextMeasurer SetTextMeasurer(TTextMeasurer measurer) {
    TTextMeasurer previous = Current();
    Current() = measurer;
    ++Generation();
    return previous;
}

unsigned TextMeasurerGeneration() { return Generation(); }

int TextWidth(const TFont& font, std::string_view text) {
    auto fn = Current().Width;
    return fn != nullptr ? fn(font, text) : RuleWidth(font, text);
}

int TextHeight(const TFont& font) {
    auto fn = Current().Height;
    return fn != nullptr ? fn(font) : RuleHeight(font);
}

int TextLineHeight(const TFont& font, std::string_view text) {
    auto fn = Current().LineHeight;
    int height = TextHeight(font);
    return fn != nullptr ? std::max(height, fn(font, text)) : height;
}

} // namespace vcl
