// TMemo: an edit of several lines. Lines is a string list view of the text
// (line breaks are CR LF; a final line break adds no line); Text is the
// whole text, lines joined with CR LF. The caret position counts a line
// break as two characters; CaretPos gives it as column and line.
//
// Enter types a line break when WantReturns is on (the memo then takes
// Enter and Escape from the form, as on the platform); Tab types a tab
// when WantTabs is on (otherwise it moves the focus). Up and Down move the
// caret between lines, keeping the column where the line is long enough.
//
// The rows shown (lines, or their word-wrapped pieces) scroll from
// TopRow: the view follows the caret when it moves, the wheel scrolls
// three rows a notch, and with a vertical scroll bar its arrows, track and
// thumb scroll too. Lines that do not wrap (WordWrap off, or a horizontal
// bar) scroll sideways in pixels from LeftPos: the view follows the caret
// a quarter of the memo at a time, as a one-line edit does; Shift with the
// wheel and the horizontal wheel scroll three characters a notch, and the
// horizontal bar (drawn inactive while every line fits) works as the
// vertical one. A click puts the caret at the nearest character (Shift
// extends the selection), a double click selects the word under the
// pointer, a drag selects and, held past an edge, goes on scrolling.
#pragma once

#include "platform/classes/Strings.h"
#include "platform/render/Geometry.h"
#include "platform/stdctrls/CustomEdit.h"
#include "platform/stdctrls/ScrollBar.h"

#include <memory>
#include <string>
#include <vector>

namespace vcl {

class TMemo : public TCustomEdit {
    VCL_CLASS(TMemo, TCustomEdit)

public:
    explicit TMemo(TComponent* owner);
    ~TMemo() override;

    TStrings* Lines() const;
    // Copies the lines of another list.
    void SetLines(TStrings* lines);

    bool WantReturns() const { return FWantReturns; }
    void SetWantReturns(bool value) { FWantReturns = value; }
    bool WantTabs() const { return FWantTabs; }
    void SetWantTabs(bool value) { FWantTabs = value; }
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);

    // X: the caret's column, Y: its line (both from 0).
    TPoint CaretPos() const;
    void SetCaretPos(TPoint pos);

    // For the line view.
    std::vector<std::string> TextLines() const;
    void SetTextLines(const std::vector<std::string>& lines);

    // A row shown: a line, or one piece of it when words wrap.
    struct TRow {
        int Line = 0;
        int Column = 0; // its first character in the line
        std::string Text;
    };
    std::vector<TRow> Rows() const;
    int TopRow() const;
    void SetTopRow(int row);
    int VisibleRowCount() const;
    TScrollRange VerticalRange() const;
    // The vertical scroll bar (control pixels; empty without one).
    TRect ScrollBarRect() const;
    // The pixels scrolled out at the left (0 while lines wrap).
    int LeftPos() const;
    void SetLeftPos(int pos);
    TScrollRange HorizontalRange() const;
    TRect HorizontalScrollBarRect() const;

protected:
    // Draws the control (rendering layer), then its windowless children.
    void WMPaint(TMessage& message) override;
    bool SingleLine() const override { return false; }
    bool AcceptsChar(char32_t ch) const override;
    void TypeChar(char32_t ch) override;
    void EditKey(Word key, TShiftState shift) override;
    void WMGetDlgCode(TMessage& message) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void CMExit(TMessage& message) override;
    void DefaultHandler(TMessage& message) override;

private:
    // The text area inside the border and the scroll bars.
    TRect TextArea() const;
    bool ScrollsSideways() const;
    // The width of the longest line (0 while lines wrap).
    int WidestLine() const;
    // Scrolls so that the caret's row and column are shown when the caret
    // moved.
    void FollowCaret();
    // The start of each line in the text (positions in characters).
    std::vector<int> LineStarts() const;
    // The row shown at a point (the one above or below past an edge), its
    // first character's place in the text, and the character under (or
    // the caret place nearest to) the point in it.
    struct TRowPoint {
        std::u32string Chars;
        int RowStart = 0;
        int Index = 0;
    };
    TRowPoint RowPointAt(int x, int y, bool under) const;
    // The caret position nearest to a point of the client area.
    int CaretAt(int x, int y) const;
    void DragCaretTo(int x, int y);

    std::unique_ptr<TStrings> FLines;
    bool FWantReturns = true;
    bool FWantTabs = false;
    TScrollStyle FScrollBars = ssNone;
    bool FWordWrap = true;
    TAlignment FAlignment = taLeftJustify;
    int FTopRow = 0;
    TPoint FFollowed{-1, -1}; // the caret the view last followed
    int FLeftPos = 0;
    TScrollBarMouse FScrollMouse;
    TScrollBarMouse FSideMouse{sbHorizontal};
    bool FDragging = false;
    TDragScroll FDragScroll;
};

} // namespace vcl
