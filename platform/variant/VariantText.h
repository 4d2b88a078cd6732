// The text forms of Variant values: how numbers, Currency, dates and Booleans
// are written and read. They do not depend on the process-wide format
// settings: "." is the decimal point, dates are "yyyy/mm/dd hh:nn:ss".
// Internal to platform/variant.
#pragma once

#include "platform/rtl/Types.h"

#include <string>
#include <string_view>

namespace vcl::vartext {

enum class TParse { Ok, Invalid, Overflow };

std::string FloatText(double value, int precision); // 15 for Double, 7 for Single
std::string CurrencyText(Int64 scaled);             // "-12.5", exact, no trailing zeros
std::string DateText(TDateTime value);              // the time only when it is not midnight
const char* BooleanText(bool value);                // "True" / "False"

// Inputs may carry blanks and control characters at both ends.
bool ParseBoolean(std::string_view text, bool& value); // "true"/"false", any case
// Decimal or hexadecimal ("$FF", "0x1F") integers only.
TParse ParseInteger(std::string_view text, Int64& value);
TParse ParseFloat(std::string_view text, double& value);
// Exact for plain decimals (half-even rounding past the fourth decimal);
// an exponent goes through a double.
TParse ParseCurrency(std::string_view text, Int64& scaled);
// "yyyy/mm/dd" or "yyyy-mm-dd", each optionally followed by a time
// "hh:nn[:ss[.zzz]]" after blanks or "T"; or a time alone.
bool ParseDate(std::string_view text, TDateTime& value);

} // namespace vcl::vartext
