/*
 * Converts text between UTF-8 and UTF-32, one character at a time.
 */
#include "platform/ui/CharText.h"

#include "platform/rtl/Unicode.h"

namespace vcl {

std::u32string Utf8ToChars(std::string_view text) {
    std::u32string out;
    // The byte count is enough room, since a character takes at least one byte.
    out.reserve(text.size());
    std::size_t pos = 0;
    char32_t cp = 0;
    while (pos < text.size()) {
        if (!DecodeUtf8Char(text, pos, cp)) cp = U'\uFFFD';
        out.push_back(cp);
    }
    return out;
}

std::string CharsToUtf8(std::u32string_view chars) {
    std::string out;
    out.reserve(chars.size());
    for (char32_t cp : chars) AppendUtf8(out, cp);
    return out;
}

} // namespace vcl
