// TSelectListView: the list of chosen rows of a selection panel. AddRow adds
// a row (caption, then sub-items), creating columns Data1, Data2 ... as
// needed, padding every row to the same number of sub-items, removing
// neighbouring duplicates and sizing the columns to their longest text.
//
// The rows are kept in order here (binary insertion) rather than by the
// view's own SortType, which re-sorts the whole list on every caption change
// and would make a long multi-select lookup quadratic. The view's SortType
// stays stNone; Sorted() is the panel's "keep sorted" switch.
#pragma once

#include "platform/stdctrls/ListView.h"

#include <map>
#include <string>
#include <vector>

namespace kqxr {

VCL_DECLARE_ENUM(TCheckDuplicate, cd_None, cd_CheckCase, cd_CaseInsensitive)

class TSelectListView : public vcl::TListView {
    VCL_CLASS(TSelectListView, vcl::TListView)

public:
    explicit TSelectListView(vcl::TComponent* owner);
    ~TSelectListView() override;

    bool AutoSizeFlag() const { return FAutoSize; }
    void SetAutoSizeFlag(bool value) { FAutoSize = value; }
    bool Sorted() const { return FSorted; }
    // Turning it on sorts the rows at once.
    void SetSorted(bool value);
    TCheckDuplicate CheckDuplicate() const { return FCheckDuplicate; }
    void SetCheckDuplicate(TCheckDuplicate value) { FCheckDuplicate = value; }

    // 0 = caption, k = k-th sub-item.
    int SortColumn() const { return FSortColumn; }
    bool Descending() const { return FDescending; }
    // A header click: the same column flips the direction, another starts
    // ascending; then the rows are sorted.
    void SortByColumn(int column);
    // Stable sort of all rows by CompareRows.
    void SortRows();
    // Sort column, then caption, then first sub-item, case-insensitive in
    // the locale's order; a missing sub-item is empty; negated descending.
    int CompareRows(const vcl::TListItem* a, const vcl::TListItem* b) const;

    // False when values is empty or adding failed.
    bool AddRow(const std::vector<std::string>& values);
    void ClearRows();
    // Deletes each row whose caption equals the one before it.
    void RemoveDuplicates();
    // Sizes every column to its longest text. Inside the items' update block
    // (a lookup delivering its rows) AddRow only marks the columns, and this
    // runs once when the block ends.
    void SizeColumns();

    // Rows changed from outside AddRow (deletions): cached lengths are
    // rebuilt on the next add.
    void RowsChanged() { FCacheValid = false; }

protected:
    void UpdateEnded() override;

private:
    // The width of "W" in the list's font, kept while the font and the
    // measurer stay the same: sizing never builds a text layout per row.
    int CharWidth();

    bool SameCaption(const vcl::TListItem* a, const vcl::TListItem* b) const;
    void RebuildCache();
    void Track(const vcl::TListItem* item, int delta);
    void DeleteRow(int index);

    bool FAutoSize = true;
    bool FSorted = false;
    TCheckDuplicate FCheckDuplicate = cd_None;
    int FSortColumn = 0;
    bool FDescending = false;

    // Cache for AddRow: per column a count of rows by text length (in
    // characters), the sub-item count every row is padded to, and whether
    // the rows are known to hold no neighbouring duplicates.
    bool FCacheValid = false;
    int FTrackedCount = 0;
    int FPadCount = 0;
    bool FDupFree = false;
    std::vector<std::map<int, int>> FLengths;

    bool FColumnsDirty = false;
    struct TCharWidthKey {
        std::string Name;
        int Height = 0;
        int Charset = 0;
        unsigned Style = 0;
        unsigned Generation = 0;
        friend bool operator==(const TCharWidthKey&, const TCharWidthKey&) = default;
    };
    TCharWidthKey FCharWidthKey;
    int FCharWidth = -1;
};

} // namespace kqxr
