/*
 * Reduces a text to the first letters of its pinyin by looking each character up in a table.
 * PinyinInitials decodes the UTF-8 text and handles ASCII itself; other characters go to
 * PinyinInitialOf.
 */
#include "standins/shell/app/PinyinInitials.h"

#include "platform/rtl/Unicode.h"

#include <algorithm>

namespace kqxr::shell {

char PinyinInitialOf(char32_t cp) {
    const TPinyinInitial* begin = pinyin_table::Initials;
    const TPinyinInitial* end = begin + pinyin_table::InitialCount;
    // The binary search needs the table sorted by code point.
    const TPinyinInitial* at =
        std::lower_bound(begin, end, cp, [](const TPinyinInitial& e, char32_t c) { return e.CodePoint < c; });
    return at != end && at->CodePoint == cp ? at->Letter : 0;
}

std::string PinyinInitials(std::string_view text) {
    std::string out;
    std::size_t pos = 0;
    char32_t cp = 0;
    while (pos < text.size()) {
        // Relies on DecodeUtf8Char moving pos on even when it fails.
        if (!vcl::DecodeUtf8Char(text, pos, cp)) continue;
        if (cp < 0x80) {
            const char c = static_cast<char>(cp);
            if (c >= 'A' && c <= 'Z') out += static_cast<char>(c - 'A' + 'a');
            else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out += c;
            continue;
        }
        if (const char letter = PinyinInitialOf(cp)) out += letter;
    }
    return out;
}

} // namespace kqxr::shell
