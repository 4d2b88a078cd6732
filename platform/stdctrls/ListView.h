// TListView: items shown as icons (vsIcon, vsSmallIcon), a list (vsList)
// or a report with columns (vsReport).
//
// Selection: an item's Selected and Focused marks; without MultiSelect
// selecting one item unselects the others. Every change of an item's
// caption (ctText), image (ctImage) or marks (ctState) asks OnChanging
// (which can refuse) and then runs OnChange; a change of the Selected mark
// also runs OnSelectItem. The user's clicks and keys: a click selects the
// item under the mouse alone (Ctrl adds or removes, Shift takes the range
// from the last clicked item, with MultiSelect), a click where there is no
// item unselects all; Up, Down, Home, End, PageUp, PageDown move the focus
// and the selection; F2 edits the focused item's caption; a click on a
// column header runs OnColumnClick when ColumnClick is on.
//
// Sorting: with SortType stText or stBoth the items are kept sorted by
// caption (by Data with stData, both with stBoth): after a caption (Data)
// change and at the end of an update. Items compare with OnCompare when it
// is assigned, otherwise by caption, case-insensitively in the locale's
// order (and by the Data pointers). AlphaSort sorts once; CustomSort with a
// function or, without one, as AlphaSort passing data to OnCompare. Sorts
// are stable.
//
// In-place editing of captions: EditCaption (F2) asks OnEditing (which can
// refuse; a ReadOnly view refuses always) and opens the editor with the
// caption selected. Typed characters edit it; Enter or EndEditCaption(true)
// or leaving the view accept: OnEdited may change the text, then the
// caption takes it; Escape or EndEditCaption(false) cancels.
//
// Geometry (headless): a report's header is the text height plus 6 high,
// rows the text height plus 4 (or the small images' height plus 1);
// small-icon cells are a row high and as wide as the widest caption; icons
// in cells of the large images' size plus 43 by plus the text height plus
// 20. A list, and icons and small icons arranged at the left (IconOptions),
// fill columns from the top, the columns flowing to the right and
// scrolling sideways (Left and Right move a column, the wheel scrolls
// columns); arranged at the top, icons and small icons fill rows from the
// left and scroll down.
#pragma once

#include "platform/classes/EnumInfo.h"
#include "platform/classes/Events.h"
#include "platform/stdctrls/DragScroll.h"
#include "platform/stdctrls/IconOptions.h"
#include "platform/stdctrls/ListColumns.h"
#include "platform/stdctrls/ListItems.h"
#include "platform/stdctrls/ScrollBar.h"
#include "platform/stdctrls/TextBuffer.h"
#include "platform/ui/WinControl.h"

#include <memory>

namespace vcl {

class TImageList;

VCL_DECLARE_ENUM(TViewStyle, vsIcon, vsSmallIcon, vsList, vsReport)
VCL_DECLARE_ENUM(TSortType, stNone, stData, stText, stBoth)
VCL_DECLARE_ENUM(TItemChange, ctText, ctImage, ctState)

using TLVChangeEvent = TEvent<"TLVChangeEvent", TObject*, TListItem*, TItemChange>;
using TLVChangingEvent = TEvent<"TLVChangingEvent", TObject*, TListItem*, TItemChange, bool&>;
using TLVSelectItemEvent = TEvent<"TLVSelectItemEvent", TObject*, TListItem*, bool>;
using TLVColumnClickEvent = TEvent<"TLVColumnClickEvent", TObject*, TListColumn*>;
// Item1, Item2, the sort's data; Compare: <0, 0, >0.
using TLVCompareEvent = TEvent<"TLVCompareEvent", TObject*, TListItem*, TListItem*, int, int&>;
using TLVDeletedEvent = TEvent<"TLVDeletedEvent", TObject*, TListItem*>;
using TLVEditingEvent = TEvent<"TLVEditingEvent", TObject*, TListItem*, bool&>;
using TLVEditedEvent = TEvent<"TLVEditedEvent", TObject*, TListItem*, std::string&>;

// A sort function for CustomSort: <0, 0, >0.
using TLVCompare = int (*)(TListItem* item1, TListItem* item2, int data);

class TListView : public TWinControl {
    VCL_CLASS(TListView, TWinControl)

public:
    explicit TListView(TComponent* owner);
    ~TListView() override;

    TListColumns* Columns() const { return FColumns.get(); }
    void SetColumns(TListColumns* columns);
    // EListError outside the columns.
    TListColumn* Column(int index) const { return FColumns->Items(index); }
    TListItems* Items() const { return FItems.get(); }
    void SetItems(TListItems* items);
    TIconOptions* IconOptions() const { return FIconOptions.get(); }
    void SetIconOptions(TIconOptions* options);

    TViewStyle ViewStyle() const { return FViewStyle; }
    void SetViewStyle(TViewStyle value);
    bool MultiSelect() const { return FMultiSelect; }
    // Switching it off keeps only the first selected item.
    void SetMultiSelect(bool value);
    bool RowSelect() const { return FRowSelect; }
    void SetRowSelect(bool value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool value);
    bool ColumnClick() const { return FColumnClick; }
    void SetColumnClick(bool value) { FColumnClick = value; }
    bool GridLines() const { return FGridLines; }
    void SetGridLines(bool value);
    bool ShowColumnHeaders() const { return FShowColumnHeaders; }
    void SetShowColumnHeaders(bool value);
    bool Checkboxes() const { return FCheckboxes; }
    void SetCheckboxes(bool value);
    bool HotTrack() const { return FHotTrack; }
    void SetHotTrack(bool value) { FHotTrack = value; }
    TSortType SortType() const { return FSortType; }
    // Sorting switched on sorts at once.
    void SetSortType(TSortType value);
    TImageList* LargeImages() const { return FLargeImages; }
    void SetLargeImages(TImageList* images);
    TImageList* SmallImages() const { return FSmallImages; }
    void SetSmallImages(TImageList* images);
    TImageList* StateImages() const { return FStateImages; }
    void SetStateImages(TImageList* images);

    // --- selection
    // The first selected item; setting selects that item alone and focuses
    // it (nullptr unselects all).
    TListItem* Selected() const;
    void SetSelected(TListItem* item);
    int SelCount() const;
    TListItem* ItemFocused() const;
    void SetItemFocused(TListItem* item);
    void ClearSelection();
    void SelectAll();
    // The next selected item after item (from the first with nullptr).
    TListItem* GetNextSelected(const TListItem* item) const;

    // --- sorting
    bool AlphaSort();
    bool CustomSort(TLVCompare compare, int data);

    // --- in-place editing
    bool EditCaption(TListItem* item);
    bool IsEditing() const { return FEditItem != nullptr; }
    TListItem* EditingItem() const { return FEditItem; }
    std::string EditText() const { return FEditBuffer.Text(); }
    void SetEditText(const std::string& text);
    // Ends the editing: accept (OnEdited, then the caption) or cancel.
    void EndEditCaption(bool accept);

    // --- geometry and the user
    TRect ItemRect(int index) const;
    TListItem* GetItemAt(int x, int y) const;
    int HeaderHeight() const;
    int RowHeight() const;
    // --- scrolling: the rows (the lines of icon cells) from TopIndex on,
    // a vertical scroll bar at the right when they do not all fit (arrows,
    // track, thumb dragged), the wheel three rows a notch, the keys keep
    // the focused item in view. Sideways, from LeftPos on: a report whose
    // columns are wider than the view (in pixels; Left/Right, Shift+wheel
    // and the horizontal wheel scroll it, the header with the rows) and
    // icons arranged at the left (in columns of cells), with a horizontal
    // bar at the bottom.
    int TopIndex() const;
    void SetTopIndex(int line);
    int LeftPos() const;
    void SetLeftPos(int pos);
    // The rows shown whole, and the scroll state in rows.
    int VisibleRowCount() const;
    TScrollRange VerticalRange() const;
    TScrollRange HorizontalRange() const;
    // Scrolls so that item index is shown whole.
    void MakeVisible(int index);
    // The scroll bars (inside the border; empty when not needed).
    TRect ScrollBarRect() const;
    TRect HorizontalScrollBarRect() const;
    // The column whose header is at x (report view); -1 when none.
    int ColumnAtX(int x) const;
    // The user clicks item (with the click's shift state) or a header.
    void ClickItem(TListItem* item, TShiftState shift = {});
    void ClickColumn(int index);

    // What ColumnTextWidth / ColumnHeaderWidth come to for a column now.
    int AutoColumnWidth(int column, int mode) const;

    TLVChangeEvent OnChange;
    TLVChangingEvent OnChanging;
    TLVSelectItemEvent OnSelectItem;
    TLVColumnClickEvent OnColumnClick;
    TLVCompareEvent OnCompare;
    TLVDeletedEvent OnDeletion;
    TLVDeletedEvent OnInsert;
    TLVEditingEvent OnEditing;
    TLVEditedEvent OnEdited;

    void Loaded() override;

    // --- told by the items (not for callers)
    bool CanChange(TListItem* item, TItemChange change);
    void Change(TListItem* item, TItemChange change);
    void ItemCaptionChanged(TListItem* item);
    void ItemDataChanged(TListItem* item);
    // The item now at index (inserted) or still at index (about to go).
    void ItemInserted(TListItem* item, int index);
    void ItemDeleting(TListItem* item, int index);
    // The items' last EndUpdate: a deferred sort, then a repaint.
    virtual void UpdateEnded();
    void ColumnsChanged();

    // Sets an item's marks, with the events; false when refused.
    bool SetItemState(TListItem* item, bool selected, bool focused);

protected:
    // Draws the control (rendering layer), then its windowless children.
    void WMPaint(TMessage& message) override;
    int Compare(TListItem* a, TListItem* b, int data) const;
    void SortItems(TLVCompare compare, int data);
    void ResortIfNeeded();
    void ApplyAutoSizeColumns();

    bool TakesFocusOnClick() const override { return true; }
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    bool SecondPressHits(int x, int y) const override;
    void Resize() override;
    void DefaultHandler(TMessage& message) override;
    void WMGetDlgCode(TMessage& message) override;
    void CMExit(TMessage& message) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void MoveFocus(int index, TShiftState shift);
    // A drag from an item: the item under the pointer becomes the focused
    // one; past an edge the focus goes a line on, and on with the clock.
    void DragTo(int x, int y);
    // The items a step past the edge at (x, y) moves (0 inside).
    int DragStep(int x, int y) const;
    void SetImageList(TImageList*& field, TImageList* images);
    int IconCellWidth() const;
    int IconCellHeight() const;
    // The cells of small icons arranged at the left: a row high, as wide
    // as the widest caption.
    int SmallCellWidth() const;
    // The cells of the views arranged at the left.
    int CellWidth() const;
    int CellHeight() const;
    // Items on one scrolled line (1, or the icon cells of a row).
    int ItemsPerLine() const;
    // Cells in one column of icons arranged at the left.
    int ItemsPerColumn() const;
    int ItemsPerPage() const;
    int LineHeight() const;
    bool InColumns() const;
    // Icons and small icons stand in cells.
    bool InCells() const;
    // The sum of the report's column widths.
    int ContentWidth() const;
    struct TBars {
        bool Vertical = false;
        bool Horizontal = false;
    };
    // Which bars the view needs now; each one's need depends on the room
    // the other leaves.
    TBars NeededBars() const;
    void ScrollSideways(int lines);

    std::unique_ptr<TListColumns> FColumns;
    std::unique_ptr<TListItems> FItems;
    std::unique_ptr<TIconOptions> FIconOptions;
    TViewStyle FViewStyle = vsIcon;
    bool FMultiSelect = false;
    bool FRowSelect = false;
    bool FReadOnly = false;
    bool FHideSelection = true;
    bool FColumnClick = true;
    bool FGridLines = false;
    bool FShowColumnHeaders = true;
    bool FCheckboxes = false;
    bool FHotTrack = false;
    TSortType FSortType = stNone;
    TImageList* FLargeImages = nullptr;
    TImageList* FSmallImages = nullptr;
    TImageList* FStateImages = nullptr;
    int FAnchor = -1;
    bool FSorting = false;
    bool FSortPending = false;
    TListItem* FEditItem = nullptr;
    TTextBuffer FEditBuffer;
    bool FEditFirstKey = false;
    int FTopIndex = 0;
    int FLeftPos = 0;
    mutable int FWidestCaption = -1; // -1: to be measured
    mutable int FWidestFor = 0;      // the font height it was measured with
    TScrollBarMouse FScrollMouse;
    TScrollBarMouse FHorzMouse{sbHorizontal};
    bool FDragging = false;
    TDragScroll FDragScroll;
};

} // namespace vcl
