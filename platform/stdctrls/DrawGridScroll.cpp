// The grid's scrolling: which rows and columns are shown, the two scroll
// bars (their need, ranges and mouse), and keeping the current cell in view.
#include "platform/stdctrls/DrawGrid.h"

#include <algorithm>

namespace vcl {

namespace {

// Sizes of rows or columns with the line after each one.
template <class Size> int SpanOf(int from, int to, int line, Size size) {
    int total = 0;
    for (int i = from; i < to; ++i) total += size(i) + line;
    return total;
}

// The last one shown whole from first on in room (at least first).
template <class Size> int LastShown(int first, int count, int room, int line, Size size) {
    int last = first;
    for (int i = first; i < count; ++i) {
        // The line after a row has to fit too. From row 1, with rows of 24, a line of 1 and a room
        // of 100, row 4 is the last; with 99 it is row 3.
        room -= size(i) + line;
        if (room < 0) break;
        last = i;
    }
    return last;
}

// The first one to start from so that the last one is shown whole.
template <class Size> int MaxFirst(int fixed, int count, int room, int line, Size size) {
    // Starting at count - 1 gives an answer even when the last row alone is too tall. With fixed
    // 1, count 10, 25 pixels a row and room 100, rows 9 to 6 fit, so the result is 6.
    int first = count - 1;
    for (int i = count - 1; i >= fixed; --i) {
        room -= size(i) + line;
        if (room < 0) break;
        first = i;
    }
    return std::max(fixed, first);
}

// Count is built so that Count - Page equals maxFirst - fixed, even when row heights differ. With
// fixed 1, first 3, last 6 and maxFirst 6, Page is 4, Count is 5 + 4 = 9 and Pos is 2.
TScrollRange RangeOf(int fixed, int first, int last, int maxFirst) {
    TScrollRange range;
    range.Page = std::max(1, last - first + 1);
    range.Count = std::max(0, maxFirst - fixed) + range.Page;
    range.Pos = range.Clamp(first - fixed);
    return range;
}

} // namespace

// Works from the sizes of all cells, not from TopRow or LeftCol, so scrolling does not make a bar
// come or go. RowRoom and ColRoom call this, so it must not use them.
TDrawGrid::TBars TDrawGrid::NeededBars() const {
    TBars bars;
    bool vertical = FScrollBars == ssVertical || FScrollBars == ssBoth;
    bool horizontal = FScrollBars == ssHorizontal || FScrollBars == ssBoth;
    const int w = ClientWidth() - 2 * Border(), h = ClientHeight() - 2 * Border();
    const int width = SpanOf(0, FColCount, FGridLineWidth, [&](int i) { return ColWidths(i); });
    const int height = SpanOf(0, FRowCount, FGridLineWidth, [&](int i) { return RowHeights(i); });
    // Each bar takes room from the other way.
    bars.Vertical = vertical && height > h;
    bars.Horizontal = horizontal && width > w - (bars.Vertical ? ScrollBarWidth : 0);
    // The bottom bar can itself make the vertical one necessary: five rows of 25 fit an h of 125,
    // but not once the bar takes its part. The horizontal bar is already on and needs no second
    // look.
    if (bars.Horizontal && !bars.Vertical) bars.Vertical = vertical && height > h - ScrollBarWidth;
    return bars;
}

int TDrawGrid::RowRoom() const {
    int room = ClientHeight() - 2 * Border() - (NeededBars().Horizontal ? ScrollBarWidth : 0);
    // Zero or negative when the fixed rows fill the height; LastShown and MaxFirst still return a
    // row then.
    return room - SpanOf(0, std::min(FFixedRows, FRowCount), FGridLineWidth, [&](int i) { return RowHeights(i); });
}

int TDrawGrid::ColRoom() const {
    int room = ClientWidth() - 2 * Border() - (NeededBars().Vertical ? ScrollBarWidth : 0);
    return room - SpanOf(0, std::min(FFixedCols, FColCount), FGridLineWidth, [&](int i) { return ColWidths(i); });
}

int TDrawGrid::LastVisibleRow() const {
    return LastShown(FTopRow, FRowCount, RowRoom(), FGridLineWidth, [&](int i) { return RowHeights(i); });
}

int TDrawGrid::LastVisibleCol() const {
    return LastShown(FLeftCol, FColCount, ColRoom(), FGridLineWidth, [&](int i) { return ColWidths(i); });
}

int TDrawGrid::MaxTopRow() const {
    return MaxFirst(FFixedRows, FRowCount, RowRoom(), FGridLineWidth, [&](int i) { return RowHeights(i); });
}

int TDrawGrid::MaxLeftCol() const {
    return MaxFirst(FFixedCols, FColCount, ColRoom(), FGridLineWidth, [&](int i) { return ColWidths(i); });
}

TScrollRange TDrawGrid::VerticalRange() const {
    return RangeOf(FFixedRows, FTopRow, LastVisibleRow(), MaxTopRow());
}

TScrollRange TDrawGrid::HorizontalRange() const {
    return RangeOf(FFixedCols, FLeftCol, LastVisibleCol(), MaxLeftCol());
}

TRect TDrawGrid::VerticalScrollBarRect() const {
    TBars bars = NeededBars();
    if (!bars.Vertical) return TRect{};
    const int w = ClientWidth() - 2 * Border(), h = ClientHeight() - 2 * Border();
    // Measured from inside the border, so a point needs Border() taken off before it is compared
    // with this rectangle.
    return TRect{w - ScrollBarWidth, 0, w, h - (bars.Horizontal ? ScrollBarWidth : 0)};
}

TRect TDrawGrid::HorizontalScrollBarRect() const {
    TBars bars = NeededBars();
    if (!bars.Horizontal) return TRect{};
    const int w = ClientWidth() - 2 * Border(), h = ClientHeight() - 2 * Border();
    return TRect{0, h - ScrollBarWidth, w - (bars.Vertical ? ScrollBarWidth : 0), h};
}

void TDrawGrid::ScrollToCurrent() {
    // The cell becomes the first one shown when it was before the view,
    // the last one when it was after it.
    // One move each way, so OnTopLeftChanged runs at most twice.
    auto rows = [&](int i) { return RowHeights(i); };
    auto cols = [&](int i) { return ColWidths(i); };
    int top = FTopRow, left = FLeftCol;
    // The rooms do not depend on the scroll position, so one reading serves the whole search. With
    // 25 pixel rows, a room of 100, top 1 and FRow 6, top stops at 3. For a row taller than the
    // room it stops at FRow itself.
    const int rowRoom = RowRoom(), colRoom = ColRoom();
    if (FRow < top) top = FRow;
    else
        while (top < FRow && FRow > LastShown(top, FRowCount, rowRoom, FGridLineWidth, rows)) ++top;
    if (FCol < left) left = FCol;
    else
        while (left < FCol && FCol > LastShown(left, FColCount, colRoom, FGridLineWidth, cols)) ++left;
    SetTopRow(top);
    SetLeftCol(left);
}

bool TDrawGrid::OnScrollBars(int x, int y) const {
    // Only x is compared, so the corner below the bar counts as well.
    if (TRect bar = VerticalScrollBarRect(); !bar.IsEmpty() && x >= bar.Left) return true;
    if (TRect bar = HorizontalScrollBarRect(); !bar.IsEmpty() && y >= bar.Top) return true;
    return false;
}

bool TDrawGrid::ScrollBarPress(int x, int y) {
    int pos = 0;
    // The point is taken as already inside the border. Positions start at the first scrolled row,
    // so the fixed ones are added back.
    if (FVertMouse.Press(VerticalScrollBarRect(), VerticalRange(), TPoint{x, y}, pos)) {
        SetTopRow(FFixedRows + pos);
        return true;
    }
    if (FHorzMouse.Press(HorizontalScrollBarRect(), HorizontalRange(), TPoint{x, y}, pos)) {
        SetLeftCol(FFixedCols + pos);
        return true;
    }
    return false;
}

void TDrawGrid::MouseMove(TShiftState shift, int x, int y) {
    const int b = Border();
    int pos = 0;
    if (FVertMouse.Move(VerticalScrollBarRect(), VerticalRange(), TPoint{x - b, y - b}, pos))
        SetTopRow(FFixedRows + pos);
    if (FHorzMouse.Move(HorizontalScrollBarRect(), HorizontalRange(), TPoint{x - b, y - b}, pos))
        SetLeftCol(FFixedCols + pos);
    // The inherited handler gets the point with the border still in it.
    TCustomControl::MouseMove(shift, x, y);
}

void TDrawGrid::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    FVertMouse.Release();
    FHorzMouse.Release();
    TCustomControl::MouseUp(button, shift, x, y);
}

int TDrawGrid::EditorScrollX() const {
    // Follow continues from the scroll it left last time, so a call while the editor is closed
    // clears that.
    if (!FEditing) FEditorScroll.Reset();
    else FEditorScroll.Follow(*Font(), FEditor.Chars(), FEditor.Caret(), EditorLineArea(CellRect(FCol, FRow)).Width());
    return FEditorScroll.Pos();
}

// The editor's text stands two pixels inside its cell.
TRect TDrawGrid::EditorLineArea(const TRect& cell) { return cell.Inflate(-2, 0); }

} // namespace vcl
