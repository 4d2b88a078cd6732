// The memo's rows and its scrolling: down by rows, and sideways by pixels
// when its lines do not wrap.
#include "platform/stdctrls/Memo.h"

#include "platform/stdctrls/EditLine.h"
#include "platform/stdctrls/TextLines.h"
#include "platform/stdctrls/TextMeasure.h"
#include "platform/ui/Messages.h"

#include <algorithm>

namespace vcl {

namespace {

bool HasVertical(TScrollStyle s) { return s == ssVertical || s == ssBoth; }
bool HasHorizontal(TScrollStyle s) { return s == ssHorizontal || s == ssBoth; }

} // namespace

// The bars take their room by style alone, not by need, so the wrap width never depends on how
// many rows there are. A 100 by 50 client area with a single border and no bars leaves 94 by 44.
TRect TMemo::TextArea() const {
    TRect r = ClientRect();
    if (BorderStyle() == bsSingle) r = r.Inflate(-2, -2);
    if (HasVertical(FScrollBars)) r.Right -= ScrollBarWidth;
    if (HasHorizontal(FScrollBars)) r.Bottom -= ScrollBarWidth;
    return r.Inflate(-1, -1);
}

// A horizontal bar turns word wrap off, as on the platform.
bool TMemo::ScrollsSideways() const { return !FWordWrap || HasHorizontal(FScrollBars); }

std::vector<TMemo::TRow> TMemo::Rows() const {
    std::vector<TRow> rows;
    bool wrap = !ScrollsSideways();
    std::vector<std::string> lines = TextLines();
    // Empty text still gets one row, which RowPointAt and FollowCaret rely on when they index the
    // rows.
    if (lines.empty()) lines.push_back("");
    const int width = TextArea().Width();
    for (int index = 0; index < static_cast<int>(lines.size()); ++index) {
        const std::string& line = lines[static_cast<std::size_t>(index)];
        std::vector<std::string> pieces = wrap ? WrapLine(*Font(), line, width) : std::vector<std::string>{line};
        if (pieces.empty()) pieces.push_back("");
        int column = 0;
        for (std::string& piece : pieces) {
            // Counted before the piece is moved into its row. Columns are running sums of these
            // lengths, so the pieces "one " and "two" start at columns 0 and 4.
            int length = static_cast<int>(Utf8ToChars(piece).size());
            rows.push_back(TRow{index, column, std::move(piece)});
            column += length;
        }
    }
    return rows;
}

// A row only partly in view does not count, but the page is at least one row.
int TMemo::VisibleRowCount() const { return std::max(1, TextArea().Height() / vcl::TextHeight(*Font())); }

TScrollRange TMemo::VerticalRange() const {
    TScrollRange range;
    range.Count = static_cast<int>(Rows().size());
    range.Page = VisibleRowCount();
    // FTopRow may be out of date after the text shrinks or the memo is resized. It is clamped on
    // each read, so callers use TopRow and not the field.
    range.Pos = range.Clamp(FTopRow);
    return range;
}

int TMemo::TopRow() const { return VerticalRange().Pos; }

void TMemo::SetTopRow(int row) {
    row = VerticalRange().Clamp(row);
    if (row == TopRow()) return;
    FTopRow = row;
    Invalidate();
}

int TMemo::WidestLine() const {
    if (!ScrollsSideways()) return 0;
    int widest = 0;
    for (const std::string& line : TextLines()) widest = std::max(widest, vcl::TextWidth(*Font(), line));
    return widest;
}

TScrollRange TMemo::HorizontalRange() const {
    TScrollRange range;
    if (!ScrollsSideways()) return range;
    // One pixel more than the widest line: the caret after its end.
    range.Count = WidestLine() + 1;
    range.Page = std::max(1, TextArea().Width());
    // An arrow of the bar and a wheel step move by the width of a "0", and by at least one pixel.
    range.Line = std::max(1, vcl::TextWidth(*Font(), "0"));
    range.Pos = range.Clamp(FLeftPos);
    return range;
}

int TMemo::LeftPos() const { return HorizontalRange().Pos; }

void TMemo::SetLeftPos(int pos) {
    pos = HorizontalRange().Clamp(pos);
    if (pos == LeftPos()) return;
    FLeftPos = pos;
    Invalidate();
}

TRect TMemo::ScrollBarRect() const {
    if (!HasVertical(FScrollBars)) return TRect{};
    // Puts back the one pixel TextArea leaves round the text, so the bar lies directly beside the
    // area. Both bars stop at its edge, which leaves the corner between them to neither.
    TRect area = TextArea().Inflate(1, 1);
    return TRect{area.Right, area.Top, area.Right + ScrollBarWidth, area.Bottom};
}

TRect TMemo::HorizontalScrollBarRect() const {
    if (!HasHorizontal(FScrollBars)) return TRect{};
    TRect area = TextArea().Inflate(1, 1);
    return TRect{area.Left, area.Bottom, area.Right, area.Bottom + ScrollBarWidth};
}

void TMemo::FollowCaret() {
    TPoint caret = CaretPos();
    // Acts only when the caret has moved since the last call, so a view scrolled away with the
    // wheel or a bar is not pulled back. FFollowed starts at -1, -1, which no caret position
    // equals, so the first call goes on.
    if (caret == FFollowed) return;
    FFollowed = caret;
    std::vector<TRow> rows = Rows();
    int at = 0;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const TRow& r = rows[static_cast<std::size_t>(i)];
        // The last match wins. With pieces of a line at columns 0 and 4, a caret at column 4
        // belongs to the second row.
        if (r.Line == caret.Y && r.Column <= caret.X) at = i;
    }
    // The fields are set directly, without a repaint; callers invalidate.
    FTopRow = ScrollToShow(VerticalRange(), at);
    if (!ScrollsSideways()) return;
    const std::u32string line = Utf8ToChars(rows[static_cast<std::size_t>(at)].Text);
    // Here lines do not wrap, so the row is the whole line and the caret's column indexes it
    // directly.
    FLeftPos = FollowCaretScroll(LeftPos(), PrefixWidth(*Font(), line, caret.X), WidestLine(),
                                 TextArea().Width());
}

void TMemo::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        int pos = 0;
        // The bars are tried before the text. A press they take goes straight to TWinControl,
        // leaving the caret and the selection as they are.
        if (FScrollMouse.Press(ScrollBarRect(), VerticalRange(), TPoint{x, y}, pos)) {
            SetTopRow(pos);
            TWinControl::MouseDown(button, shift, x, y);
            return;
        }
        if (FSideMouse.Press(HorizontalScrollBarRect(), HorizontalRange(), TPoint{x, y}, pos)) {
            SetLeftPos(pos);
            TWinControl::MouseDown(button, shift, x, y);
            return;
        }
        if (shift.Contains(ssDouble)) {
            // A double click selects the word under the pointer.
            TRowPoint at = RowPointAt(x, y, true);
            int start = 0, end = 0;
            WordAt(at.Chars, at.Index, start, end);
            // The first call sets the selection's fixed end and the second extends it. With
            // RowStart 4 and a word from 1 to 3, positions 5 to 7 are selected.
            Buffer().SetCaret(at.RowStart + start);
            Buffer().SetCaret(at.RowStart + end, true);
            // No drag begins, or the next small mouse move would change the word just selected.
            FDragging = false;
        } else {
            Buffer().SetCaret(CaretAt(x, y), shift.Contains(ssShift));
            FDragging = true;
        }
        FollowCaret();
        Invalidate();
    }
    TCustomEdit::MouseDown(button, shift, x, y);
}

void TMemo::MouseMove(TShiftState shift, int x, int y) {
    int pos = 0;
    if (FScrollMouse.Move(ScrollBarRect(), VerticalRange(), TPoint{x, y}, pos)) SetTopRow(pos);
    if (FSideMouse.Move(HorizontalScrollBarRect(), HorizontalRange(), TPoint{x, y}, pos)) SetLeftPos(pos);
    if (FDragging) {
        DragCaretTo(x, y);
        // Held past an edge the view goes on scrolling on the clock.
        TRect text = TextArea();
        // The pointer's place is captured by value because a pointer at rest sends no moves. The
        // repeated call also holds this memo, so it must be stopped when the drag ends, as MouseUp
        // and CMExit do.
        if (x < text.Left || x >= text.Right || y < text.Top || y >= text.Bottom)
            FDragScroll.Hold([this, x, y] { DragCaretTo(x, y); });
        else FDragScroll.Stop();
    }
    TCustomEdit::MouseMove(shift, x, y);
}

void TMemo::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    FScrollMouse.Release();
    FSideMouse.Release();
    FDragging = false;
    FDragScroll.Stop();
    TCustomEdit::MouseUp(button, shift, x, y);
}

// Leaving the memo ends the drag as well, so the repeated scrolling does not depend on a mouse-up
// arriving.
void TMemo::CMExit(TMessage& message) {
    FDragging = false;
    FDragScroll.Stop();
    TCustomEdit::CMExit(message);
}

TMemo::TRowPoint TMemo::RowPointAt(int x, int y, bool under) const {
    TRowPoint at;
    std::vector<TRow> rows = Rows();
    TRect text = TextArea();
    int row = TopRow() + (y - text.Top) / vcl::TextHeight(*Font());
    // Division rounds toward zero, so a point just above the text would otherwise count as the top
    // row: -3 / 13 is 0.
    if (y < text.Top) row = TopRow() - 1;
    row = std::clamp(row, 0, static_cast<int>(rows.size()) - 1);
    const TRow& r = rows[static_cast<std::size_t>(row)];
    at.Chars = Utf8ToChars(r.Text);
    // Turns row and column into a place in the whole text: a line starting at 4 with a wrapped
    // piece at column 6 gives 10.
    at.RowStart = LineStarts()[static_cast<std::size_t>(r.Line)] + r.Column;
    const int px = x - text.Left + LeftPos();
    // A double click needs the character under the pointer, while a caret goes to the nearest gap
    // between characters.
    at.Index = under ? CharUnder(*Font(), at.Chars, px) : CaretNearest(*Font(), at.Chars, px);
    return at;
}

int TMemo::CaretAt(int x, int y) const {
    TRowPoint at = RowPointAt(x, y, false);
    return at.RowStart + at.Index;
}

void TMemo::DragCaretTo(int x, int y) {
    // Past the left or right edge the caret goes a character beyond the
    // part shown, past the top or bottom a row beyond: the view scrolls.
    TRect text = TextArea();
    int caret = CaretAt(std::clamp(x, text.Left, text.Right - 1), y);
    if (y >= text.Top && y < text.Bottom) {
        if (x < text.Left) caret = CaretAt(text.Left, y) - 1;
        else if (x >= text.Right) caret = CaretAt(text.Right - 1, y) + 1;
    } else {
        int lineHeight = vcl::TextHeight(*Font());
        // The distance past the edge does not matter: with TopRow 5 and 10 rows visible, the caret
        // goes to row 4 or row 15, as far as such rows exist.
        caret = CaretAt(std::clamp(x, text.Left, text.Right - 1),
                        y < text.Top ? text.Top - lineHeight : text.Top + VisibleRowCount() * lineHeight);
    }
    caret = std::clamp(caret, 0, Buffer().Length());
    // At either end of the text the caret stops moving, so a held drag causes no more repaints.
    if (caret == Buffer().Caret()) return;
    Buffer().SetCaret(caret, true);
    FollowCaret();
    Invalidate();
}

void TMemo::DefaultHandler(TMessage& message) {
    if (message.Msg == WM_MOUSEWHEEL || message.Msg == WM_MOUSEHWHEEL) {
        // The wheel's delta is the signed high word. Without the cast to short, -120 would be read
        // as 65416.
        int lines = WheelLines(static_cast<short>((message.WParam >> 16) & 0xFFFF));
        // Shift turns the wheel sideways; the horizontal wheel's delta is
        // positive to the right.
        int sideways = message.Msg == WM_MOUSEHWHEEL ? -lines : (message.WParam & MK_SHIFT) != 0 ? lines : 0;
        // Rows move by whole lines, sideways by character widths: 3 steps of an 8 pixel "0" are 24
        // pixels.
        if (message.Msg == WM_MOUSEWHEEL && sideways == 0) SetTopRow(TopRow() + lines);
        else SetLeftPos(LeftPos() + sideways * HorizontalRange().Line);
        message.Result = 1;
        return;
    }
    TCustomEdit::DefaultHandler(message);
    // Keys and typing move the caret: the view follows it.
    if (message.Msg == WM_KEYDOWN || message.Msg == WM_CHAR) {
        // Read after the base has handled the key but before the view follows, so that only a view
        // that really scrolled is repainted here.
        int top = TopRow(), left = LeftPos();
        FollowCaret();
        if (TopRow() != top || LeftPos() != left) Invalidate();
    }
}

} // namespace vcl
