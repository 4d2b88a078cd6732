// Splitting texts into lines: at line breaks, and word wrapping to a width
// with the text measurer (TextMeasure.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vcl {

class TFont;

// Splits at CR LF, LF or CR; a final line break adds no empty line; an
// empty text is one empty line.
std::vector<std::string> SplitLines(std::string_view text);

// Breaks one line into lines no wider than width: after blanks, or between
// any two wide (CJK) characters; a word wider than the width is broken
// between characters. At least one character per line.
std::vector<std::string> WrapLine(const TFont& font, std::string_view line, int width);

} // namespace vcl
