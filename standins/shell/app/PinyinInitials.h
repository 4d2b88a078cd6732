// The initials of a text's pinyin, for finding 华北营业部 by "hbyyb": each
// Han character becomes the first letter of its first Mandarin reading, a
// letter or digit stays (lower case), anything else is left out. The table
// is generated at build time from the Unicode Han database's readings.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kqxr::shell {

struct TPinyinInitial {
    char32_t CodePoint;
    char Letter;
};

namespace pinyin_table {
extern const TPinyinInitial Initials[]; // sorted by code point
extern const std::size_t InitialCount;
} // namespace pinyin_table

// 0 for a character without a reading.
char PinyinInitialOf(char32_t cp);
std::string PinyinInitials(std::string_view text);

} // namespace kqxr::shell
