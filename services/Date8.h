// "YYYYMMDD" date texts, the form dates travel in, and month arithmetic.
// Nothing here raises: a text that is no date gives 0 or "".
#pragma once

#include "platform/rtl/Types.h"

#include <string>

namespace vcl {
class Variant;
}

namespace kqxr {

// The first and last date a date text may hold, compared as texts.
extern const char* const MinDate8; // "17530101"
extern const char* const MaxDate8; // "99991231"

// The date of an eight-digit text; 0 when the text is not eight digits,
// a part is 0, or the parts form no date.
vcl::TDateTime Date8ToDateTime(const std::string& Text);

// True for "" (no date given); otherwise true when the text is a date and,
// on the current release line, lies between MinDate8 and MaxDate8.
bool IsValidDate8(const std::string& Text);

// Date (a date text, String or WideString, or a Date Variant) moved by
// Amount days (unit "D") or months ("M"; either case), as "yyyymmdd". A
// month shift keeps the day unless the new month is shorter, then its last
// day (20240131 + 1 month = 20240229). "" for another unit, another Variant
// type, a zero or unreadable date, or a result outside the calendar.
std::string ShiftDate8(const vcl::Variant& Date, const std::string& DateUnit, int Amount);

// 31, 30, or 28/29 by the Gregorian rule; 0 for a month outside 1..12.
int DaysOfMonth(int Year, int Month);

} // namespace kqxr
