// The suite's five date styles, for showing and reading dates:
//
//   style  full date    year and month   year
//   1      YYYY/MM/DD   YYYY/MM          four digits
//   2      MM/DD/YYYY   MM/YYYY          four digits
//   3      DD/MM/YYYY   MM/YYYY          four digits
//   4      YY/MM/DD     YY/MM            Republic of China (year - 1911), two digits at least
//   5      YYY/MM/DD    YYY/MM           Republic of China, three digits at least
//
// "/" stands for the separator: the first character of the separator text
// (none when it is empty). Nothing here raises: a date that cannot be shown
// gives "", a text that is no date gives 0.
#pragma once

#include "platform/rtl/Types.h"

#include <string>

namespace kqxr {

// "" for a zero date, a style outside 1..5 or a date outside the calendar.
std::string FormatDateByStyle(int Style, const std::string& Separator, vcl::TDateTime Date);
std::string FormatYearMonthByStyle(int Style, const std::string& Separator, vcl::TDateTime Date);

// Reads the first three items of the trimmed text (split at the separator,
// each trimmed and read as an integer) in the style's order and returns the
// first day of that month plus the day minus one, so a day past the month's
// end rolls into the next month (2024/02/30 is 1 March 2024). Further items
// are ignored. 0 when an item is missing, not a number or not above 0, when
// the style is outside 1..5, or when year and month form no date.
vcl::TDateTime ParseDateByStyle(const std::string& Text, int Style, const std::string& Separator);

} // namespace kqxr
