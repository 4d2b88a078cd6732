/*
 * Holds a report-style list of rows in order, padded to one sub-item count and, if asked, without
 * equal neighbouring captions, while rows arrive one at a time. AddRow places a row by binary
 * search with CompareRows, the order SortRows also uses, so both must keep to that one comparison.
 * FLengths, FPadCount, FTrackedCount and FDupFree spare it a scan of the list per row;
 * RebuildCache works them out again once FCacheValid is off or the row count has moved. Column
 * widths come from the same figures, and inside an update block the sizing waits for UpdateEnded.
 */
#include "controls/SelectPnlListView.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/Strings.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/Text.h"
#include "platform/stdctrls/ListColumn.h"
#include "platform/stdctrls/ListColumns.h"
#include "platform/stdctrls/ListItem.h"
#include "platform/stdctrls/ListItems.h"
#include "platform/stdctrls/TextMeasure.h"

#include <algorithm>

namespace kqxr {

using namespace vcl;

namespace {

// Counts characters of UTF-8 text: continuation bytes have the top bits 10 and are skipped, so the
// two bytes C3 A9 count as one.
int CharLength(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Text of column k of a row (0 = caption); empty when missing.
std::string Cell(const TListItem* item, int column) {
    if (column == 0) return item->Caption();
    TStrings* sub = item->SubItems();
    return column - 1 < sub->Count() ? sub->Strings(column - 1) : std::string();
}

} // namespace

const TClassInfo& TSelectListView::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TSelectListView>("TSelectListView").Build();
    return info;
}

TSelectListView::TSelectListView(TComponent* owner) : TListView(owner) {
    SetCursor(crHandPoint);
    SetMultiSelect(true);
    SetRowSelect(true);
    SetShowColumnHeaders(false);
    SetSortType(stNone);
    SetViewStyle(vsReport);
    SetReadOnly(true);
    SetHideSelection(false);
}

TSelectListView::~TSelectListView() = default;

void TSelectListView::SetSorted(bool value) {
    if (value == FSorted) return;
    FSorted = value;
    if (FSorted) SortRows();
}

void TSelectListView::SortByColumn(int column) {
    if (column == FSortColumn) FDescending = !FDescending;
    else {
        FSortColumn = column;
        FDescending = false;
    }
    SortRows();
}

void TSelectListView::SortRows() {
    // The callback captures nothing, so it gets back to the list through the row itself; the cast
    // holds because the rows sorted here belong to a TSelectListView.
    CustomSort(
        [](TListItem* a, TListItem* b, int) {
            return static_cast<const TSelectListView*>(a->ListView())->CompareRows(a, b);
        },
        0);
    // Sorting can bring equal captions together: A, B, A becomes A, A, B. The next checked AddRow
    // therefore has to walk the whole list.
    FDupFree = false;
}

int TSelectListView::CompareRows(const TListItem* a, const TListItem* b) const {
    int c = AnsiCompareText(Cell(a, FSortColumn), Cell(b, FSortColumn));
    if (c == 0 && FSortColumn != 0) c = AnsiCompareText(a->Caption(), b->Caption());
    if (c == 0 && FSortColumn != 1) c = AnsiCompareText(Cell(a, 1), Cell(b, 1));
    return FDescending ? -c : c;
}

bool TSelectListView::SameCaption(const TListItem* a, const TListItem* b) const {
    if (FCheckDuplicate == cd_CaseInsensitive) return AnsiUpperCase(a->Caption()) == AnsiUpperCase(b->Caption());
    return a->Caption() == b->Caption();
}

// Adds a row to the per-column length counts (+1) or takes it out (-1). The row must still exist
// and hold the texts it was counted with, or the wrong entry goes down.
void TSelectListView::Track(const TListItem* item, int delta) {
    int columns = Columns()->Count();
    if (static_cast<int>(FLengths.size()) < columns) FLengths.resize(columns);
    for (int k = 0; k < columns; ++k) {
        int len = CharLength(Cell(item, k));
        int& count = FLengths[k][len];
        count += delta;
        // A length no row has any more must leave the map, because SizeColumns takes the last key
        // as the longest: {3:2, 7:1} less the row of 7 gives {3:2}, longest 3.
        if (count <= 0) FLengths[k].erase(len);
    }
}

void TSelectListView::RebuildCache() {
    FLengths.assign(Columns()->Count(), {});
    FPadCount = 0;
    TListItems* items = Items();
    for (int i = 0; i < items->Count(); ++i) {
        FPadCount = std::max(FPadCount, items->Item(i)->SubItems()->Count());
        Track(items->Item(i), +1);
    }
    // Rows shorter than the longest are padded on the next add.
    for (int i = 0; i < items->Count(); ++i)
        if (items->Item(i)->SubItems()->Count() != FPadCount) FPadCount = -1;
    FTrackedCount = items->Count();
    // The rebuild compares no captions, so nothing is known about neighbours yet.
    FDupFree = false;
    FCacheValid = true;
}

void TSelectListView::DeleteRow(int index) {
    // The lengths are taken out first, while the row's texts can still be read. Lowering
    // FTrackedCount in step keeps the next AddRow from rebuilding.
    Track(Items()->Item(index), -1);
    Items()->Delete(index);
    --FTrackedCount;
}

bool TSelectListView::AddRow(const std::vector<std::string>& values) {
    if (values.empty()) return false;
    try {
        // A different row or column count shows that the list was changed elsewhere. An edit that
        // leaves both counts alone is not noticed here and needs RowsChanged().
        if (!FCacheValid || FTrackedCount != Items()->Count() ||
            static_cast<int>(FLengths.size()) != Columns()->Count())
            RebuildCache();
        // Index of the last column the row needs: three values give n = 2, that is columns 0 to 2.
        int n = static_cast<int>(values.size()) - 1;
        bool newColumns = false;
        while (Columns()->Count() <= n) {
            // Add() is evaluated before the argument (C++17 order), so Count() already includes
            // the new column and an empty list starts with Data1.
            Columns()->Add()->SetCaption("Data" + std::to_string(Columns()->Count()));
            newColumns = true;
        }
        if (newColumns) {
            // The new columns' lengths: existing rows hold nothing there yet
            // unless they were longer than the columns.
            FLengths.assign(Columns()->Count(), {});
            for (int i = 0; i < Items()->Count(); ++i) Track(Items()->Item(i), +1);
        }
        n = std::min(n, Columns()->Count() - 1);

        // A stable sort after appending puts the row after its equals.
        int index = Items()->Count();
        if (FSorted) {
            // A row outside the list, so that CompareRows can read the new values like those of
            // any other row.
            TListItem probe(nullptr);
            probe.SetCaption(values[0]);
            for (int k = 1; k <= n; ++k) probe.SubItems()->Add(values[k]);
            int lo = 0, hi = Items()->Count();
            // Needs the rows already in CompareRows order. An equal row sends the search right:
            // adding B to A, B, B, C tries 2, then 3, and ends at index 3.
            while (lo < hi) {
                int mid = (lo + hi) / 2;
                if (CompareRows(&probe, Items()->Item(mid)) < 0) hi = mid;
                else lo = mid + 1;
            }
            index = lo;
        }
        TListItem* item = Items()->Insert(index);
        item->SetCaption(values[0]);
        for (int k = 1; k <= n; ++k) item->SubItems()->Add(values[k]);
        ++FTrackedCount;

        // Every row is padded to the largest sub-item count.
        int longest = std::max(FPadCount, n);
        if (longest != FPadCount) {
            for (int i = 0; i < Items()->Count(); ++i) {
                TStrings* sub = Items()->Item(i)->SubItems();
                while (sub->Count() < longest) sub->Add("");
            }
            FPadCount = longest;
        } else {
            while (item->SubItems()->Count() < longest) item->SubItems()->Add("");
        }
        // Has to come before the duplicate check, as DeleteRow takes the row's lengths out again.
        Track(item, +1);

        if (FCheckDuplicate != cd_None) {
            if (!FDupFree) RemoveDuplicates();
            else {
                // Only the new row can have an equal neighbour; the walk from
                // the last row deletes the later row of a pair.
                int p = index; // known: Index() would scan the rows
                // The later neighbour goes first, so p stays valid for the second test. With A, B
                // and a new B at 2, the new row itself is deleted, and item must not be used after
                // that.
                if (p + 1 < Items()->Count() && SameCaption(Items()->Item(p + 1), item)) DeleteRow(p + 1);
                if (p > 0 && SameCaption(item, Items()->Item(p - 1))) DeleteRow(p);
            }
        } else {
            FDupFree = false;
        }
        if (FAutoSize) {
            if (Items()->Updating())
                FColumnsDirty = true;
            else
                SizeColumns();
        }
        // Also true when the new row was dropped as a duplicate.
        return true;
    } catch (...) {
        // The failure may have come between inserting and counting the row, so the figures are
        // worked out afresh on the next call.
        FCacheValid = false;
        return false;
    }
}

void TSelectListView::ClearRows() {
    Items()->Clear();
    FCacheValid = false;
}

void TSelectListView::RemoveDuplicates() {
    if (FCheckDuplicate == cd_None) return;
    if (!FCacheValid || FTrackedCount != Items()->Count()) RebuildCache();
    // Going backwards, a deletion does not shift the rows still to be compared, and a run of equal
    // captions shrinks to its first row.
    for (int i = Items()->Count() - 1; i >= 1; --i)
        if (SameCaption(Items()->Item(i), Items()->Item(i - 1))) DeleteRow(i);
    FDupFree = true;
}

void TSelectListView::UpdateEnded() {
    if (FColumnsDirty) {
        FColumnsDirty = false;
        SizeColumns();
    }
    TListView::UpdateEnded();
}

int TSelectListView::CharWidth() {
    const vcl::TFont& font = *Font();
    TCharWidthKey key{font.Name(), font.Height(), static_cast<int>(font.Charset()),
                      static_cast<unsigned>(font.Style().Bits()), vcl::TextMeasurerGeneration()};
    if (FCharWidth < 0 || !(key == FCharWidthKey)) {
        FCharWidth = TextWidth(font, "W");
        FCharWidthKey = std::move(key);
    }
    return FCharWidth;
}

void TSelectListView::SizeColumns() {
    if (!FCacheValid || FTrackedCount != Items()->Count()) RebuildCache();
    const int w = CharWidth();
    for (int k = 0; k < Columns()->Count(); ++k) {
        TListColumn* column = Columns()->Items(k);
        int longest = CharLength(column->Caption());
        // The map is ordered by length, so its last key is the longest text; the caption sets the
        // least width. Six characters with a "W" of 9 give 54.
        if (k < static_cast<int>(FLengths.size()) && !FLengths[k].empty())
            longest = std::max(longest, FLengths[k].rbegin()->first);
        column->SetWidth(longest * w);
    }
}

} // namespace kqxr
