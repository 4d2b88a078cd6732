// The list view's geometry as scrolled: rows, icon cells and the columns
// of icons arranged at the left, the two scroll bars and which of them the
// view needs, and the item under a point.
#include "platform/stdctrls/ListView.h"

#include "platform/stdctrls/ImageList.h"
#include "platform/stdctrls/TextMeasure.h"

#include <algorithm>

namespace vcl {

namespace {
constexpr int kColumnMargin = 12; // the room a caption leaves
}

bool TListView::InCells() const { return FViewStyle == vsIcon || FViewStyle == vsSmallIcon; }

int TListView::ItemsPerLine() const {
    if (!InCells() || InColumns()) return 1;
    return std::max(1, (ClientWidth() - 4 - ScrollBarWidth) / CellWidth());
}

// A list is always one column after another, as are icons arranged at the
// left.
bool TListView::InColumns() const {
    return FViewStyle == vsList || (InCells() && FIconOptions->Arrangement() == iaLeft);
}

int TListView::SmallCellWidth() const {
    // One width for every column: the widest caption's, kept until a
    // caption, an item or the font changes.
    int fontHeight = Font()->Height();
    if (FWidestCaption < 0 || FWidestFor != fontHeight) {
        FWidestCaption = 0;
        for (int i = 0; i < FItems->Count(); ++i)
            FWidestCaption = std::max(FWidestCaption, vcl::TextWidth(*Font(), FItems->Item(i)->Caption()));
        FWidestFor = fontHeight;
    }
    int image = (FSmallImages != nullptr ? FSmallImages->Width() : 16) + 4;
    return std::min(image + FWidestCaption + kColumnMargin, std::max(1, ClientWidth() - 4));
}

int TListView::CellWidth() const { return FViewStyle == vsIcon ? IconCellWidth() : SmallCellWidth(); }

int TListView::CellHeight() const { return FViewStyle == vsIcon ? IconCellHeight() : RowHeight(); }

int TListView::ItemsPerColumn() const {
    // The room of the horizontal bar is kept, as the width of the vertical
    // one is for icons arranged at the top.
    return std::max(1, (ClientHeight() - 4 - ScrollBarWidth) / CellHeight());
}

int TListView::ItemsPerPage() const {
    if (InColumns()) return HorizontalRange().Page * ItemsPerColumn();
    return VisibleRowCount() * ItemsPerLine();
}

int TListView::LineHeight() const { return FViewStyle == vsIcon ? IconCellHeight() : RowHeight(); }

int TListView::ContentWidth() const {
    int width = 0;
    for (int i = 0; i < FColumns->Count(); ++i) width += std::max(0, FColumns->Items(i)->Width());
    return width;
}

TListView::TBars TListView::NeededBars() const {
    TBars bars;
    const int w = ClientWidth() - 4, h = ClientHeight() - 4;
    if (InColumns()) {
        int columns = (FItems->Count() + ItemsPerColumn() - 1) / ItemsPerColumn();
        bars.Horizontal = columns > std::max(1, w / CellWidth());
        return bars;
    }
    int per = ItemsPerLine();
    int lines = (FItems->Count() + per - 1) / per;
    auto rowsFit = [&](bool horizontal) {
        return std::max(1, (h - HeaderHeight() - (horizontal ? ScrollBarWidth : 0)) / LineHeight());
    };
    bool report = FViewStyle == vsReport && FColumns->Count() > 0;
    bars.Vertical = lines > rowsFit(false);
    bars.Horizontal = report && ContentWidth() > w - (bars.Vertical ? ScrollBarWidth : 0);
    if (bars.Horizontal && !bars.Vertical) bars.Vertical = lines > rowsFit(true);
    return bars;
}

int TListView::VisibleRowCount() const {
    int bar = NeededBars().Horizontal && !InColumns() ? ScrollBarWidth : 0;
    return std::max(1, (ClientHeight() - 4 - HeaderHeight() - bar) / LineHeight());
}

TScrollRange TListView::VerticalRange() const {
    TScrollRange range;
    if (InColumns()) return range;
    int per = ItemsPerLine();
    range.Count = (FItems->Count() + per - 1) / per;
    range.Page = VisibleRowCount();
    range.Pos = range.Clamp(FTopIndex);
    return range;
}

TScrollRange TListView::HorizontalRange() const {
    TScrollRange range;
    const int w = ClientWidth() - 4;
    if (InColumns()) {
        int per = ItemsPerColumn();
        range.Count = (FItems->Count() + per - 1) / per;
        range.Page = std::max(1, w / CellWidth());
    } else if (FViewStyle == vsReport && FColumns->Count() > 0) {
        range.Count = ContentWidth();
        range.Page = std::max(1, w - (NeededBars().Vertical ? ScrollBarWidth : 0));
        // An arrow or a key moves a character's width, as the platform does.
        range.Line = std::max(1, vcl::TextWidth(*Font(), "0"));
    } else {
        return range;
    }
    range.Pos = range.Clamp(FLeftPos);
    return range;
}

int TListView::TopIndex() const { return VerticalRange().Pos; }

void TListView::SetTopIndex(int line) {
    line = VerticalRange().Clamp(line);
    if (line == TopIndex()) return;
    if (IsEditing()) EndEditCaption(true);
    FTopIndex = line;
    Invalidate();
}

int TListView::LeftPos() const { return HorizontalRange().Pos; }

void TListView::SetLeftPos(int pos) {
    pos = HorizontalRange().Clamp(pos);
    if (pos == LeftPos()) return;
    if (IsEditing()) EndEditCaption(true);
    FLeftPos = pos;
    Invalidate();
}

void TListView::ScrollSideways(int lines) {
    TScrollRange range = HorizontalRange();
    SetLeftPos(range.Pos + lines * range.Line);
}

void TListView::MakeVisible(int index) {
    if (index < 0 || index >= FItems->Count()) return;
    if (InColumns()) {
        SetLeftPos(ScrollToShow(HorizontalRange(), index / ItemsPerColumn()));
        return;
    }
    SetTopIndex(ScrollToShow(VerticalRange(), index / ItemsPerLine()));
}

TRect TListView::ScrollBarRect() const {
    TBars bars = NeededBars();
    if (!bars.Vertical) return TRect{};
    int w = ClientWidth() - 4, h = ClientHeight() - 4;
    return TRect{w - ScrollBarWidth, 0, w, h - (bars.Horizontal ? ScrollBarWidth : 0)};
}

TRect TListView::HorizontalScrollBarRect() const {
    TBars bars = NeededBars();
    if (!bars.Horizontal) return TRect{};
    int w = ClientWidth() - 4, h = ClientHeight() - 4;
    return TRect{0, h - ScrollBarWidth, w - (bars.Vertical ? ScrollBarWidth : 0), h};
}

TRect TListView::ItemRect(int index) const {
    if (index < 0 || index >= FItems->Count()) return TRect{};
    if (InColumns()) {
        int w = CellWidth(), h = CellHeight(), perColumn = ItemsPerColumn();
        return TRect::FromBounds((index / perColumn - LeftPos()) * w, index % perColumn * h, w, h);
    }
    if (InCells()) {
        int w = CellWidth(), h = CellHeight();
        int perRow = ItemsPerLine();
        return TRect::FromBounds(index % perRow * w, (index / perRow - TopIndex()) * h, w, h);
    }
    int left = 0;
    int width = ClientWidth() - 4 - (NeededBars().Vertical ? ScrollBarWidth : 0);
    if (FViewStyle == vsReport && FColumns->Count() > 0) {
        left = -LeftPos();
        width = ContentWidth();
    }
    return TRect::FromBounds(left, HeaderHeight() + (index - TopIndex()) * RowHeight(), width, RowHeight());
}

TListItem* TListView::GetItemAt(int x, int y) const {
    if (y < HeaderHeight()) return nullptr;
    // Nothing under the bars or the corner where they meet.
    if (TRect bar = ScrollBarRect(); !bar.IsEmpty() && x >= bar.Left) return nullptr;
    if (TRect bar = HorizontalScrollBarRect(); !bar.IsEmpty() && y >= bar.Top) return nullptr;
    int first = 0, last = FItems->Count();
    if (InColumns()) {
        // The cell under the point, found by its column and place in it.
        if (x < 0 || y < 0) return nullptr;
        int perColumn = ItemsPerColumn();
        first = (x / CellWidth() + LeftPos()) * perColumn + std::min(y / CellHeight(), perColumn - 1);
        last = std::min(last, first + 1);
    } else if (InCells()) {
        // Cells arranged at the top: the line and the place in it.
        if (x < 0 || y < 0 || x / CellWidth() >= ItemsPerLine()) return nullptr;
        first = (y / CellHeight() + TopIndex()) * ItemsPerLine() + x / CellWidth();
        last = std::min(last, first + 1);
    } else {
        // Rows are found by their line, not by a walk through every item.
        int line = (y - HeaderHeight()) / RowHeight();
        first = TopIndex() + line;
        last = std::min(last, first + 1);
    }
    for (int i = first; i < last; ++i) {
        TRect r = ItemRect(i);
        if (!r.Contains(x, y)) continue;
        // Without RowSelect a report row answers only in its first column.
        if (FViewStyle == vsReport && !FRowSelect && FColumns->Count() > 0 &&
            x + LeftPos() >= FColumns->Items(0)->Width())
            return nullptr;
        return FItems->Item(i);
    }
    return nullptr;
}

} // namespace vcl
