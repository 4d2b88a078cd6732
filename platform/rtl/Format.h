// Format with the platform's syntax:
//
//   "%" [index ":"] ["-"] [width] ["." precision] type
//
// type (either case): d decimal, u unsigned, x hexadecimal (upper case), e
// scientific, f fixed, g general, n fixed with thousands separators, m money,
// p pointer, s text; "%%" writes one "%". index, width and precision may be
// "*", taken from the next argument (an Integer). An index makes the following
// specifiers continue after it. The precision is the minimum number of digits
// for d, u and x, the number of decimals for f, n and m, significant digits
// for e and g, and the maximum length for s. Widths and text lengths count
// characters (code points). Width and precision are at most 65535.
//
// A specifier that does not parse, a missing argument or an argument of the
// wrong kind raises EConvertError "Format '<format>' invalid or incompatible
// with argument".
#pragma once

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/VarRec.h"

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace vcl {

std::string Format(std::string_view format, std::span<const TVarRec> args,
                   const TFormatSettings& settings = FormatSettings());
std::string Format(std::string_view format, std::initializer_list<TVarRec> args,
                   const TFormatSettings& settings = FormatSettings());

} // namespace vcl
