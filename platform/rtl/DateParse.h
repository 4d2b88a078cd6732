// Dates and times from text, by the order of the year, month and day in
// ShortDateFormat and the settings' separators.
//
// A date is two or three numbers separated by the date separator (blanks
// around them are allowed); with two, the year is the current one. A year of
// one or two digits falls into the century window of the settings. A time is
// hour, minute, optionally second and a fraction of up to three digits after
// the decimal separator, with an optional AM/PM marker (the settings' strings,
// or AM, PM, A, P in either case) before or after it. A date and time is a
// date, blanks, and a time.
#pragma once

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Types.h"

#include <string_view>

namespace vcl {

bool TryStrToDate(std::string_view text, TDateTime& value,
                  const TFormatSettings& settings = FormatSettings());
bool TryStrToTime(std::string_view text, TDateTime& value,
                  const TFormatSettings& settings = FormatSettings());
bool TryStrToDateTime(std::string_view text, TDateTime& value,
                      const TFormatSettings& settings = FormatSettings());

// "'<text>' is not a valid date" / "... valid time" / "... valid date and time"
TDateTime StrToDate(std::string_view text, const TFormatSettings& settings = FormatSettings());
TDateTime StrToTime(std::string_view text, const TFormatSettings& settings = FormatSettings());
TDateTime StrToDateTime(std::string_view text,
                        const TFormatSettings& settings = FormatSettings());

} // namespace vcl
