// Date fields as the user sees them: the edit mask of a date style, the
// text of an empty date edit, and the reading of a shown date back into a
// "YYYYMMDD" text. Styles as in services/DateStyles.h (1 YYYY/MM/DD,
// 2 MM/DD/YYYY, 3 DD/MM/YYYY, 4 and 5 the Republic-of-China year with two
// or three places). Nothing here raises.
#pragma once

#include <string>

namespace kqxr {

// "9999/99/99;1; " for style 1 (literals stored with the text, blank shown
// as a space); "99/99/9999;1; " for styles 2 and 3; "99/99/99" and
// "999/99/99" for 4 and 5; another style has no year places. "/" stands
// for Separator; a separator character that is itself a picture character
// (a digit place, ";" ...) is written escaped, so that it stays a literal.
std::string DateEditMaskOf(int Style, const std::string& Separator);

// What a cleared edit under that mask shows: "    /  /  " for style 1.
std::string EmptyDateTextOf(int Style, const std::string& Separator);

// The shown date as "YYYYMMDD" (year not padded): "" for an empty text or
// the empty-mask text; the trimmed text unchanged when a part is missing
// or no number (so that the validity check refuses it); "" for a style
// outside 1..5.
std::string DisplayToDate8Of(const std::string& Text, int Style, const std::string& Separator);

} // namespace kqxr
