// The separators of the scheme texts: the field list's items end with ";",
// the value text has one CR LF-ended line per item, and a selection panel's
// line holds parts separated by code 3, list rows ended by code 4 with
// their cells separated by code 1.
//
// A text that goes into a line (a property's text, a bound, a list cell)
// is escaped first, so that none of these characters in it can end a line,
// a part, a row or a cell: CR, LF, codes 1, 3 and 4 and the escape
// character itself (code 27) are written as code 27 and one letter. Old
// texts never held any of them, so they read back unchanged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kqxr {

inline constexpr char kSchemePartSep = '\x03';
inline constexpr char kSchemeCellSep = '\x01';
inline constexpr char kSchemeRowEnd = '\x04';
inline constexpr const char* kSchemeLineEnd = "\r\n";
inline constexpr char kSchemeEscape = '\x1B';

// CR -> ESC "r", LF -> ESC "n", code 1/3/4 -> ESC "1"/"3"/"4", ESC -> ESC "e".
std::string EscapeSchemeValue(std::string_view Text);
// The reverse; an escape character followed by anything else (or nothing)
// stays as it is.
std::string UnescapeSchemeValue(std::string_view Text);

// The pieces between the separators, every one kept: "a\x01" gives "a" and
// "", an empty text one empty piece.
std::vector<std::string> SplitSchemeText(const std::string& Text, char Separator);

} // namespace kqxr
