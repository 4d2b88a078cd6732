// Line reader shared by the INI reader and the registry stand-in.
//
// Splits INI text into section headers and Name=Value entries, in file
// order, skipping a UTF-8 byte-order mark, blank lines and comment lines
// (first non-blank character ';'). Lines end in LF or CR LF. Names and values
// are trimmed of blanks and tabs; quotes are left for the caller.
#pragma once

#include <string>
#include <string_view>

namespace vcl {

struct TIniLine {
    enum class TKind { Section, Entry };
    TKind Kind = TKind::Entry;
    std::string_view Name;  // section name (inside the brackets) or entry name
    std::string_view Value; // entry value; empty for a section or a line without "="
    int Line = 0;           // 1-based line number
};

class TIniLineReader {
public:
    explicit TIniLineReader(std::string_view text);
    // The next header or entry; false at the end of the text.
    bool Next(TIniLine& line);

private:
    std::string_view FText;
    std::size_t FPos = 0;
    int FLine = 0;
};

std::string_view TrimBlanks(std::string_view text);
// Removes one pair of matching surrounding quotes (" or '), as the
// platform's profile reader does: "\"a b\"" -> "a b".
std::string_view UnquoteValue(std::string_view text);
// ASCII case folding; other bytes (UTF-8) are compared as they are.
std::string FoldCase(std::string_view text);
bool SameName(std::string_view a, std::string_view b);

} // namespace vcl
