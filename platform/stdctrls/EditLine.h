// One line of editable text scrolled sideways so that its caret shows:
// the one-line edits, the memo's lines, the edit part of combo boxes and
// the grid's in-place editor all scroll and draw their line through here.
#pragma once

#include "platform/classes/Colors.h"
#include "platform/render/Geometry.h"
#include "platform/stdctrls/TextBuffer.h"

#include <string>

namespace vcl {

class TCanvas;
class TFont;

// The new scroll (pixels hidden at the left) of a line textWidth pixels
// wide shown in room pixels, the caret at pixel column caretX: when the
// caret leaves the part shown the text moves a quarter of the room further
// than needed; it never leaves a blank after the end while text is hidden
// at the left, nor scrolls before the start.
int FollowCaretScroll(int scroll, int caretX, int textWidth, int room);

// The sideways scroll of a line that follows its caret, kept between
// calls so that the text moves only when the caret leaves the part shown.
class TLineScroll {
public:
    // The pixels hidden at the left once the caret (a position in chars)
    // shows in room pixels.
    int Follow(const TFont& font, const std::u32string& chars, int caret, int room);
    int Pos() const { return FPos; }
    void SetPos(int pos) { FPos = pos; }
    void Reset() { FPos = 0; }

private:
    int FPos = 0;
};

// The width of the first count characters of chars in font.
int PrefixWidth(const TFont& font, const std::u32string& chars, int count);
// The caret position nearest to pixel column at (0: the line's start).
int CaretNearest(const TFont& font, const std::u32string& chars, int at);

// The character under pixel column at (the last one past the end; 0 in an
// empty line).
int CharUnder(const TFont& font, const std::u32string& chars, int at);

// The word a double click at character pos selects, as [start, end): the
// run of characters of the same kind around pos. The kinds: word
// characters (letters, digits, underscore, fullwidth letters and digits),
// Han characters (a run of them is one word, as Chinese writes no blanks),
// blanks (space, tab, the ideographic space), and everything else
// (punctuation). An empty text gives [0, 0).
void WordAt(const std::u32string& chars, int pos, int& start, int& end);

struct TEditLine {
    std::u32string Shown;
    int Caret = 0;
    int SelStart = 0;
    int SelLength = 0;
    bool Focused = false;
    bool ShowSelection = false;
    bool Enabled = true;
    TColor TextColor = clWindowText;
    int Left = 0;   // where the text's start would stand unscrolled
    int Scroll = 0; // the pixels scrolled out at the left
};

// A focused line shows its selection; the caller sets the rest (what is
// shown in place of the text, colours, where it stands and its scroll).
TEditLine EditLineOf(const TTextBuffer& buffer, bool focused);

// Draws line in area (its clip): the text, the selection, the caret when
// focused.
void DrawEditLine(TCanvas& c, const TEditLine& line, const TRect& area, int textHeight);

} // namespace vcl
