// Text extents for the controls' own geometry (auto-sized labels, list-view
// column widths, tab and row sizes). Headless there is no canvas, so a
// fixed rule stands in until the rendering layer installs its measurer:
// a character is |Height| pixels high (a positive Height is already the
// cell), a text line that plus 2; a character is half the character height
// wide, rounded up, and a wide (CJK, full-width) one twice that. With the
// default font (Height -11) "Abc" is 18 wide, "中文" 24, a line 13 high.
#pragma once

#include <string_view>

namespace vcl {

class TFont;

struct TTextMeasurer {
    int (*Width)(const TFont& font, std::string_view text) = nullptr;
    int (*Height)(const TFont& font) = nullptr;
    // The height of one line of this text: taller than Height when some of
    // its characters come from another face (Han text in a Latin font).
    int (*LineHeight)(const TFont& font, std::string_view text) = nullptr;
};

// Installs a measurer (members left null keep the built-in rule); returns
// the previous one.
TTextMeasurer SetTextMeasurer(TTextMeasurer measurer);
// Grows by one with every SetTextMeasurer: a width kept by a caller is still
// right while the generation and the font are the same.
unsigned TextMeasurerGeneration();

// The width of one line of text (UTF-8) and the height of a line.
int TextWidth(const TFont& font, std::string_view text);
int TextHeight(const TFont& font);
// The height of this line as it is drawn: at least TextHeight.
int TextLineHeight(const TFont& font, std::string_view text);

} // namespace vcl
