// Small text helpers of this layer that the text routines of platform/rtl do
// not offer: ASCII folding for name keys, identifiers, trimming without a copy.
// Identifiers, property and class names are ASCII.
#pragma once

#include "platform/rtl/Types.h"

#include <string>
#include <string_view>

namespace vcl::detail {

constexpr char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
std::string LowerAscii(std::string_view s);
// A letter or "_" followed by letters, digits and "_".
bool IsValidIdent(std::string_view s);
// Without leading and trailing characters up to space.
std::string_view TrimBlanks(std::string_view s);

} // namespace vcl::detail
