// The separators of the scheme texts: the field list's items end with ";",
// the value text has one CR LF-ended line per item, and a selection panel's
// line holds parts separated by code 3, list rows ended by code 4 with
// their cells separated by code 1.
#pragma once

#include <string>
#include <vector>

namespace kqxr {

inline constexpr char kSchemePartSep = '\x03';
inline constexpr char kSchemeCellSep = '\x01';
inline constexpr char kSchemeRowEnd = '\x04';
inline constexpr const char* kSchemeLineEnd = "\r\n";

// The pieces between the separators, every one kept: "a\x01" gives "a" and
// "", an empty text one empty piece.
std::vector<std::string> SplitSchemeText(const std::string& Text, char Separator);

} // namespace kqxr
