/*
 * Measures, scrolls and draws one line of editable text, and finds characters and words in it.
 * Positions are indexes into UTF-32 characters, turned into pixels by measuring the text before
 * them as UTF-8. TLineScroll::Follow feeds such widths to FollowCaretScroll and keeps the result
 * for its next call. To draw, EditLineOf copies the text, caret and selection from a buffer, the
 * caller sets Left and Scroll, and DrawEditLine paints the result.
 */
#include "platform/stdctrls/EditLine.h"

#include "platform/graphics/Canvas.h"
#include "platform/ui/CharText.h"
#include "platform/stdctrls/TextMeasure.h"

#include <algorithm>

namespace vcl {

int FollowCaretScroll(int scroll, int caretX, int textWidth, int room) {
    // At least one pixel of room keeps the caret test and the clamp below meaningful in a very
    // narrow field.
    room = std::max(1, room);
    // The caret's pixel column needs to lie in [scroll, scroll + room).
    if (caretX < scroll) scroll = caretX - room / 4;
    else if (caretX >= scroll + room) scroll = caretX - room + 1 + room / 4;
    // The extra pixel is for a caret after the last character. With room 100 and scroll 0, a caret
    // at 120 in a text of 300 gives 120 - 100 + 1 + 25 = 46. A caret at 300 gives 226, cut to 201,
    // which puts it in the last column shown.
    int widest = std::max(0, textWidth + 1 - room);
    return std::clamp(scroll, 0, std::max(widest, caretX - room + 1));
}

int TLineScroll::Follow(const TFont& font, const std::u32string& chars, int caret, int room) {
    FPos = FollowCaretScroll(FPos, PrefixWidth(font, chars, caret),
                             PrefixWidth(font, chars, static_cast<int>(chars.size())), room);
    return FPos;
}

int PrefixWidth(const TFont& font, const std::u32string& chars, int count) {
    // A count outside the text is cut to it, so callers may pass a caret position unchecked.
    count = std::clamp(count, 0, static_cast<int>(chars.size()));
    return count == 0 ? 0 : vcl::TextWidth(font, CharsToUtf8(chars.substr(0, static_cast<std::size_t>(count))));
}

int CaretNearest(const TFont& font, const std::u32string& chars, int at) {
    const int count = static_cast<int>(chars.size());
    int previous = 0;
    // With characters 10 pixels wide, column 4 gives position 0, 5 to 14 give 1, and from 15 on 2.
    // A column left of the text gives 0.
    for (int i = 1; i <= count; ++i) {
        int right = PrefixWidth(font, chars, i);
        // Past the middle of character i - 1: the caret goes after it.
        if (at < (previous + right + 1) / 2) return i - 1;
        previous = right;
    }
    return count;
}

int CharUnder(const TFont& font, const std::u32string& chars, int at) {
    const int count = static_cast<int>(chars.size());
    // The last character is not measured, as it is the answer whenever no earlier one ends past
    // the column.
    for (int i = 1; i < count; ++i)
        if (PrefixWidth(font, chars, i) > at) return i - 1;
    return std::max(0, count - 1);
}

namespace {

enum class TCharKind { Word, Han, Blank, Other };

TCharKind KindOf(char32_t ch) {
    if (ch == U' ' || ch == U'\t' || ch == 0x3000) return TCharKind::Blank;
    if ((ch >= 0x3400 && ch <= 0x4DBF) || (ch >= 0x4E00 && ch <= 0x9FFF) || (ch >= 0xF900 && ch <= 0xFAFF) ||
        (ch >= 0x20000 && ch <= 0x2FFFF))
        return TCharKind::Han;
    if ((ch >= U'0' && ch <= U'9') || (ch >= U'A' && ch <= U'Z') || (ch >= U'a' && ch <= U'z') || ch == U'_')
        return TCharKind::Word;
    // Latin, Greek and Cyrillic letters beyond ASCII, and the fullwidth
    // letters and digits.
    if ((ch >= 0xC0 && ch <= 0x52F && ch != 0xD7 && ch != 0xF7) || (ch >= 0x1E00 && ch <= 0x1EFF) ||
        (ch >= 0xFF10 && ch <= 0xFF19) || (ch >= 0xFF21 && ch <= 0xFF3A) || (ch >= 0xFF41 && ch <= 0xFF5A))
        return TCharKind::Word;
    // Kana and Hangul end up here too, so they form one run with any punctuation next to them.
    return TCharKind::Other;
}

} // namespace

void WordAt(const std::u32string& chars, int pos, int& start, int& end) {
    const int count = static_cast<int>(chars.size());
    if (count == 0) {
        start = end = 0;
        return;
    }
    // A position at or past the end takes the last character: in "ab, cd", 6 becomes 5 and gives
    // [4, 6), while 2 gives just the comma, [2, 3).
    pos = std::clamp(pos, 0, count - 1);
    const TCharKind kind = KindOf(chars[static_cast<std::size_t>(pos)]);
    start = pos;
    while (start > 0 && KindOf(chars[static_cast<std::size_t>(start) - 1]) == kind) --start;
    end = pos + 1;
    while (end < count && KindOf(chars[static_cast<std::size_t>(end)]) == kind) ++end;
}

namespace {

// Like PrefixWidth but measured with the canvas's current font, so that the caret and selection
// line up with the text drawn there.
int CanvasPrefixWidth(const TCanvas& c, const std::u32string& chars, int count) {
    count = std::clamp(count, 0, static_cast<int>(chars.size()));
    return count == 0 ? 0 : c.TextWidth(CharsToUtf8(chars.substr(0, static_cast<std::size_t>(count))));
}

} // namespace

TEditLine EditLineOf(const TTextBuffer& buffer, bool focused) {
    TEditLine line;
    line.Shown = buffer.Chars();
    line.Caret = buffer.Caret();
    line.SelStart = buffer.SelStart();
    line.SelLength = buffer.SelLength();
    line.Focused = focused;
    line.ShowSelection = focused;
    return line;
}

void DrawEditLine(TCanvas& c, const TEditLine& line, const TRect& area, int textHeight) {
    std::string text = CharsToUtf8(line.Shown);
    int caretX = CanvasPrefixWidth(c, line.Shown, line.Caret);
    // Left places the text and area only clips it, so x may lie far left of area once scrolled.
    int x = line.Left - line.Scroll;
    int y = area.Top + (area.Height() - textHeight) / 2;
    c.Brush()->SetStyle(bsClear);
    c.Font()->SetColor(line.Enabled ? line.TextColor : clGrayText);
    c.TextRect(area, x, y, text);
    if (line.ShowSelection && line.SelLength > 0) {
        int x0 = x + CanvasPrefixWidth(c, line.Shown, line.SelStart);
        int x1 = x + CanvasPrefixWidth(c, line.Shown, line.SelStart + line.SelLength);
        TRect sel = TRect{x0, y, x1, y + textHeight}.Intersect(area);
        if (!sel.IsEmpty()) {
            c.Brush()->SetStyle(bsSolid);
            c.Brush()->SetColor(line.Focused ? clHighlight : clBtnFace);
            c.FillRect(sel);
            c.Brush()->SetStyle(bsClear);
            c.Font()->SetColor(line.Focused ? clHighlightText : line.TextColor);
            // The whole text is drawn again from the same x and clipped to the selection, so its
            // characters fall exactly on those beneath.
            c.TextRect(sel, x, y, text);
        }
    }
    if (line.Focused) {
        c.Brush()->SetStyle(bsSolid);
        c.Brush()->SetColor(clWindowText);
        TRect caret = TRect{x + caretX, y + 1, x + caretX + 1, y + textHeight - 1}.Intersect(area);
        if (!caret.IsEmpty()) c.FillRect(caret);
    }
}

} // namespace vcl
