// Date fields as the user sees them: the edit mask of a date style, the
// text of an empty date edit, and the reading of a shown date back into a
// "YYYYMMDD" text. Styles as in services/DateStyles.h (1 YYYY/MM/DD,
// 2 MM/DD/YYYY, 3 DD/MM/YYYY, 4 and 5 the Republic-of-China year with two
// or three places). Nothing here raises.
//
// Style 4 writes the Republic-of-China year with two digits while it is
// below 100 and needs three from year 100 (2011) on, which two places
// cannot hold. So a style-4 field has three year places once the latest
// date it deals with (Latest: today, and the dates it shows) is in 2011 or
// later, and shows every year in it with three digits ("099/12/31"); with
// Latest before 2011 (or 0) it keeps its two places.
#pragma once

#include "platform/rtl/Types.h"

#include <string>

namespace kqxr {

// Year places of a date field of Style: 4 for styles 1 to 3, 3 for style 5,
// 2 or 3 for style 4 (above), 0 for another style.
int DateYearPlacesOf(int Style, vcl::TDateTime Latest = 0);

// "9999/99/99;1; " for style 1 (literals stored with the text, blank shown
// as a space); "99/99/9999;1; " for styles 2 and 3; "99/99/99" (or
// "999/99/99", above) and "999/99/99" for 4 and 5; another style has no
// year places. "/" stands for Separator; a separator character that is
// itself a picture character (a digit place, ";" ...) is written escaped,
// so that it stays a literal.
std::string DateEditMaskOf(int Style, const std::string& Separator, vcl::TDateTime Latest = 0);

// What a cleared edit under that mask shows: "    /  /  " for style 1.
std::string EmptyDateTextOf(int Style, const std::string& Separator, vcl::TDateTime Latest = 0);

// Date as a field under that mask shows it: FormatDateByStyle with the
// year written in all the field's places; "" for a zero date.
std::string DateFieldTextOf(int Style, const std::string& Separator, vcl::TDateTime Date,
                            vcl::TDateTime Latest = 0);

// The shown date as "YYYYMMDD" (year not padded): "" for an empty text or
// the empty-mask text; the trimmed text unchanged when a part is missing
// or no number (so that the validity check refuses it); "" for a style
// outside 1..5.
std::string DisplayToDate8Of(const std::string& Text, int Style, const std::string& Separator);

} // namespace kqxr
