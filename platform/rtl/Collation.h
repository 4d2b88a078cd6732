// Locale-aware comparison of texts, for sorting what users read.
//
// With a collating UTF-8 locale (the one named by LC_ALL, LC_COLLATE or LANG
// at first use, or set with SetCollationLocale) texts compare by wcscoll in
// that locale. Without one (none set, "C", "POSIX", "C.UTF-8" or a locale that
// is not installed) the order is built in and the same on every machine:
// letters compare without regard to case first, lower case before upper case
// breaks ties, and Han characters compare by their code in the system code
// page when it is 936 (GBK: pinyin order for the common characters) or 950
// (Big5: stroke order), by code point otherwise. Texts that the locale calls
// equal but that differ are ordered by code point, so the order is total.
// Results are -1, 0 or 1.
#pragma once

#include <string>
#include <string_view>

namespace vcl {

int AnsiCompareStr(std::string_view a, std::string_view b);
int AnsiCompareText(std::string_view a, std::string_view b); // case-insensitive
bool AnsiSameText(std::string_view a, std::string_view b);

// Collates by the named locale from now on and returns true; an empty name,
// or a locale that cannot collate, selects the built-in order and returns false.
bool SetCollationLocale(const std::string& name);
// The locale in use, empty for the built-in order.
std::string CollationLocale();

} // namespace vcl
