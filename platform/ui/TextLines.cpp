/*
 * Cuts text into display lines, first at line breaks and then, for a single line, to a pixel
 * width, measuring each candidate with TextWidth.
 */
#include "platform/ui/TextLines.h"

#include "platform/ui/CharText.h"
#include "platform/ui/TextMeasure.h"

namespace vcl {

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t p = 0;
    while (p < text.size()) {
        std::size_t e = text.find_first_of("\r\n", p);
        if (e == std::string_view::npos) e = text.size();
        lines.emplace_back(text.substr(p, e - p));
        p = e;
        if (p < text.size() && text[p] == '\r') ++p;
        if (p < text.size() && text[p] == '\n') ++p;
    }
    if (lines.empty()) lines.emplace_back();
    return lines;
}

// Grows each piece one character at a time while it still fits. The first character is taken
// unmeasured, so the loop advances even when width is zero or negative. Blanks around a break are
// dropped, and an empty line gives one empty string.
std::vector<std::string> WrapLine(const TFont& font, std::string_view line, int width) {
    std::u32string chars = Utf8ToChars(line);
    std::vector<std::string> out;
    auto fits = [&](std::size_t from, std::size_t to) {
        return TextWidth(font, CharsToUtf8(std::u32string_view(chars).substr(from, to - from))) <= width;
    };
    std::size_t start = 0;
    while (start < chars.size()) {
        std::size_t end = start + 1;
        std::size_t lastBreak = 0; // position after a possible break; 0: none
        while (end < chars.size() && fits(start, end + 1)) {
            ++end;
            if (chars[end - 1] == U' ' || chars[end - 1] >= 0x2E80) lastBreak = end;
        }
        // If four characters of "ab cd" fit, end is 4 and lastBreak 3, giving "ab" and "cd". A
        // blank at end means the word just fitted and stays whole.
        if (end < chars.size() && lastBreak > start && chars[end] != U' ') end = lastBreak;
        std::u32string_view piece = std::u32string_view(chars).substr(start, end - start);
        while (!piece.empty() && piece.back() == U' ') piece.remove_suffix(1);
        out.push_back(CharsToUtf8(piece));
        start = end;
        while (start < chars.size() && chars[start] == U' ') ++start;
    }
    if (out.empty()) out.emplace_back();
    return out;
}

} // namespace vcl
