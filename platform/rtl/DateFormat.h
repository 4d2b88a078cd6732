// Dates and times to text by a format of tokens (letters in either case):
//
//   c        ShortDateFormat, then " " and LongTimeFormat unless the time is midnight
//   d dd     day (dd with a leading zero); ddd, dddd short and long day names;
//            ddddd ShortDateFormat; dddddd LongDateFormat
//   m mm     month, or the minute right after an hour token; mmm, mmmm month names
//   yy yyyy  two-digit and four-digit year
//   h hh     hour; 12-hour when the format has am/pm, a/p or ampm
//   n nn     minute;  s ss  second;  z zzz  millisecond
//   t tt     ShortTimeFormat, LongTimeFormat
//   am/pm a/p  the marker in the case written; ampm TimeAMString / TimePMString
//   / :      the settings' date and time separators
//   "..." '...'  literal text; any other character is copied
//
// An empty format writes as "c". Formats nested through the settings are
// expanded to two levels; deeper references are written as they stand.
#pragma once

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Types.h"

#include <string>
#include <string_view>

namespace vcl {

std::string FormatDateTime(std::string_view format, TDateTime value,
                           const TFormatSettings& settings = FormatSettings());
std::string DateToStr(TDateTime value, const TFormatSettings& settings = FormatSettings());
std::string TimeToStr(TDateTime value, const TFormatSettings& settings = FormatSettings());
std::string DateTimeToStr(TDateTime value, const TFormatSettings& settings = FormatSettings());

} // namespace vcl
