// UTF-8 text as characters (code points) and back: what the editing and
// line-breaking code counts in. Invalid bytes become U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace vcl {

std::u32string Utf8ToChars(std::string_view text);
std::string CharsToUtf8(std::u32string_view chars);

} // namespace vcl
