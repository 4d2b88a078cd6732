/*
 * Keeps a list view's selection, order, caption edit and column widths consistent while the user,
 * the program and the items change them. Mouse and arrow keys lead to ClickItem or MoveFocus, and
 * from there to SetItemState, which vets, stores and reports the selection and focus marks. Items
 * and columns call back on insertion, deletion and change, so that the anchor of range selection,
 * the edited item and the order follow. Sorting requested by such a change during loading or an
 * update is noted in FSortPending and done once in Loaded or UpdateEnded.
 */
#include "platform/stdctrls/ListView.h"

#include "platform/classes/StringList.h"
#include "platform/rtl/Collation.h"
#include "platform/stdctrls/ImageList.h"
#include "platform/stdctrls/Publish.h"
#include "platform/stdctrls/TextMeasure.h"
#include "platform/ui/Keyboard.h"

#include <algorithm>
#include <cstdint>

namespace vcl {

namespace {
constexpr int kColumnMargin = 12; // the room a column's text leaves
}

const TClassInfo& TListView::StaticClassInfo() {
    using C = TListView;
    // Built on the first call and kept; the lambda lets PublishGroups work on the builder before
    // the view's own properties are added.
    static const TClassInfo info = [] {
        TClassBuilder<C> b("TListView");
        PublishGroups(b, pgWinControl | pgResize);
        b.Property<&C::Checkboxes, &C::SetCheckboxes>("Checkboxes")
            .Property<&C::ColumnClick, &C::SetColumnClick>("ColumnClick")
            .Property<&C::Columns, &C::SetColumns>("Columns")
            .Property<&C::GridLines, &C::SetGridLines>("GridLines")
            .Property<&C::HideSelection, &C::SetHideSelection>("HideSelection")
            .Property<&C::HotTrack, &C::SetHotTrack>("HotTrack")
            .Property<&C::IconOptions, &C::SetIconOptions>("IconOptions")
            .Property<&C::Items, &C::SetItems>("Items")
            .Property<&C::LargeImages, &C::SetLargeImages>("LargeImages")
            .Property<&C::MultiSelect, &C::SetMultiSelect>("MultiSelect")
            .Property<&C::ReadOnly, &C::SetReadOnly>("ReadOnly")
            .Property<&C::RowSelect, &C::SetRowSelect>("RowSelect")
            .Property<&C::ShowColumnHeaders, &C::SetShowColumnHeaders>("ShowColumnHeaders")
            .Property<&C::SmallImages, &C::SetSmallImages>("SmallImages")
            .Property<&C::SortType, &C::SetSortType>("SortType")
            .Property<&C::StateImages, &C::SetStateImages>("StateImages")
            .Property<&C::ViewStyle, &C::SetViewStyle>("ViewStyle")
            .Field<&C::OnChange>("OnChange")
            .Field<&C::OnChanging>("OnChanging")
            .Field<&C::OnColumnClick>("OnColumnClick")
            .Field<&C::OnCompare>("OnCompare")
            .Field<&C::OnDeletion>("OnDeletion")
            .Field<&C::OnEdited>("OnEdited")
            .Field<&C::OnEditing>("OnEditing")
            .Field<&C::OnInsert>("OnInsert")
            .Field<&C::OnSelectItem>("OnSelectItem");
        return b.Build();
    }();
    return info;
}

TListView::TListView(TComponent* owner)
    : TWinControl(owner), FColumns(std::make_unique<TListColumns>(this)),
      FItems(std::make_unique<TListItems>(this)), FIconOptions(std::make_unique<TIconOptions>(this)) {
    SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csDoubleClicks});
    SetBounds(0, 0, 250, 150);
    SetColor(clWindow);
    // The control's own colour (the new colour equals the default, so
    // SetColor alone would keep taking the parent's).
    SetParentColor(false);
    SetTabStop(true);
}

// With no edited item, an EndEditCaption reached during teardown returns at once instead of
// writing to an item.
TListView::~TListView() { FEditItem = nullptr; }

void TListView::SetColumns(TListColumns* columns) { FColumns->Assign(columns); }

void TListView::SetItems(TListItems* items) { FItems->Assign(items); }

void TListView::SetIconOptions(TIconOptions* options) { FIconOptions->Assign(options); }

// ---------------------------------------------------------------- properties

void TListView::SetViewStyle(TViewStyle value) {
    if (value == FViewStyle) return;
    FViewStyle = value;
    Invalidate();
}

void TListView::SetMultiSelect(bool value) {
    if (value == FMultiSelect) return;
    FMultiSelect = value;
    // Keeps the first selected item in display order: with 2, 5 and 7 selected, 5 and 7 are
    // cleared. Going through SetItemState means that OnChanging is asked for each of them and may
    // refuse.
    if (!value) {
        TListItem* first = Selected();
        for (int i = 0; i < FItems->Count(); ++i) {
            TListItem* item = FItems->Item(i);
            if (item != first && item->FSelected) SetItemState(item, false, item->FFocused);
        }
    }
    Invalidate();
}

void TListView::SetRowSelect(bool value) {
    if (value == FRowSelect) return;
    FRowSelect = value;
    Invalidate();
}

void TListView::SetHideSelection(bool value) {
    if (value == FHideSelection) return;
    FHideSelection = value;
    Invalidate();
}

void TListView::SetGridLines(bool value) {
    if (value == FGridLines) return;
    FGridLines = value;
    Invalidate();
}

void TListView::SetShowColumnHeaders(bool value) {
    if (value == FShowColumnHeaders) return;
    FShowColumnHeaders = value;
    Invalidate();
}

void TListView::SetCheckboxes(bool value) {
    if (value == FCheckboxes) return;
    FCheckboxes = value;
    Invalidate();
}

void TListView::SetSortType(TSortType value) {
    if (value == FSortType) return;
    FSortType = value;
    // Changing to stNone leaves the items in their present order, since ResortIfNeeded does
    // nothing then.
    ResortIfNeeded();
}

void TListView::SetImageList(TImageList*& field, TImageList* images) {
    if (images == field) return;
    TImageList* old = field;
    // Stored before the test below, which must see the three fields as they are after the change.
    field = images;
    // The link stays while another of the three lists still is the old one.
    if (old != nullptr && old != FLargeImages && old != FSmallImages && old != FStateImages)
        RemoveFreeNotification(old);
    if (images != nullptr) FreeNotification(images);
    Invalidate();
}

void TListView::SetLargeImages(TImageList* images) { SetImageList(FLargeImages, images); }

void TListView::SetSmallImages(TImageList* images) { SetImageList(FSmallImages, images); }

void TListView::SetStateImages(TImageList* images) { SetImageList(FStateImages, images); }

void TListView::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation != opRemove) return;
    // Three separate tests, because one image list may serve in several roles and every pointer to
    // it has to go.
    if (component == FLargeImages) FLargeImages = nullptr;
    if (component == FSmallImages) FSmallImages = nullptr;
    if (component == FStateImages) FStateImages = nullptr;
}

// ---------------------------------------------------------------- events from the items

bool TListView::CanChange(TListItem* item, TItemChange change) {
    bool allow = true;
    // A change is allowed unless a handler clears the flag. During destruction no handler is
    // called, as its owner may be half gone.
    if (OnChanging && !ComponentState().Contains(csDestroying)) OnChanging(this, item, change, allow);
    return allow;
}

void TListView::Change(TListItem* item, TItemChange change) {
    if (OnChange && !ComponentState().Contains(csDestroying)) OnChange(this, item, change);
}

void TListView::ItemCaptionChanged(TListItem*) {
    // A width taken from the old captions no longer holds, so it goes back to -1; insertion and
    // deletion do the same.
    FWidestCaption = -1;
    if (FSortType == stText || FSortType == stBoth) ResortIfNeeded();
}

void TListView::ItemDataChanged(TListItem*) {
    if (FSortType == stData || FSortType == stBoth) ResortIfNeeded();
}

void TListView::ItemInserted(TListItem* item, int index) {
    // The anchor is an index, not an item, so it has to follow its item. With anchor 4, an
    // insertion at 2 or at 4 makes it 5 and one at 5 leaves it; -1 (no anchor) stays -1.
    if (FAnchor >= index) ++FAnchor;
    FWidestCaption = -1;
    Invalidate();
    if (OnInsert) OnInsert(this, item);
}

void TListView::ItemDeleting(TListItem* item, int index) {
    // Ends the edit without a commit, so EndEditCaption cannot later reach a freed item.
    if (item == FEditItem) FEditItem = nullptr;
    // With anchor 4, deleting item 2 makes it 3, and deleting item 4 itself leaves none; the next
    // Shift click then selects like a plain one.
    if (index == FAnchor) FAnchor = -1;
    else if (index < FAnchor) --FAnchor;
    FWidestCaption = -1;
    Invalidate();
    if (OnDeletion && !ComponentState().Contains(csDestroying)) OnDeletion(this, item);
}

void TListView::UpdateEnded() {
    if (FSortPending) {
        // Cleared before the sort, so a request made from now on counts as a new one.
        FSortPending = false;
        AlphaSort();
    }
    Invalidate();
}

void TListView::ColumnsChanged() {
    Invalidate();
    ApplyAutoSizeColumns();
}

// ---------------------------------------------------------------- selection

bool TListView::SetItemState(TListItem* item, bool selected, bool focused) {
    // Both marks pass through here while the item is in a view. The result is true when the marks
    // already stand as asked or were set, and false when OnChanging refused.
    bool changeSelected = item->FSelected != selected;
    bool changeFocused = item->FFocused != focused;
    if (!changeSelected && !changeFocused) return true;
    // Others first, as the platform tells them: the previous selection
    // (without MultiSelect) and the previous focus.
    for (int i = 0; i < FItems->Count(); ++i) {
        TListItem* other = FItems->Item(i);
        if (other == item) continue;
        // Another item loses its selection only if this call newly selects in a single-selection
        // view, and its focus only if this call newly focuses. Example: A has both marks and B is
        // to get both; the nested call first clears A, then B is set. The nesting ends there,
        // because a call that only clears marks touches no further item.
        bool otherSelected = other->FSelected && !(selected && changeSelected && !FMultiSelect);
        bool otherFocused = other->FFocused && !(focused && changeFocused);
        if (otherSelected != other->FSelected || otherFocused != other->FFocused)
            SetItemState(other, otherSelected, otherFocused);
    }
    // Asked after the other items were changed: a refusal leaves this item's marks alone but does
    // not give the others theirs back.
    if (!CanChange(item, ctState)) return false;
    // Both marks are stored before any event, so handlers see the final state. A pure focus move
    // raises OnChange but not OnSelectItem.
    item->FSelected = selected;
    item->FFocused = focused;
    Invalidate();
    Change(item, ctState);
    if (changeSelected && OnSelectItem) OnSelectItem(this, item, selected);
    return true;
}

TListItem* TListView::Selected() const { return GetNextSelected(nullptr); }

void TListView::SetSelected(TListItem* item) {
    if (item == nullptr) return ClearSelection();
    // With MultiSelect, SetItemState leaves other selections standing, so they are cleared here
    // one by one.
    for (int i = 0; i < FItems->Count(); ++i) {
        TListItem* other = FItems->Item(i);
        if (other != item && other->FSelected) SetItemState(other, false, other->FFocused);
    }
    SetItemState(item, true, true);
}

int TListView::SelCount() const {
    int n = 0;
    for (int i = 0; i < FItems->Count(); ++i)
        if (FItems->Item(i)->FSelected) ++n;
    return n;
}

TListItem* TListView::ItemFocused() const {
    for (int i = 0; i < FItems->Count(); ++i)
        if (FItems->Item(i)->FFocused) return FItems->Item(i);
    return nullptr;
}

void TListView::SetItemFocused(TListItem* item) {
    if (item != nullptr) {
        // Hands back the item's present selection mark, so only the focus moves.
        SetItemState(item, item->FSelected, true);
    } else if (TListItem* focused = ItemFocused()) {
        SetItemState(focused, focused->FSelected, false);
    }
}

void TListView::ClearSelection() {
    for (int i = 0; i < FItems->Count(); ++i) {
        TListItem* item = FItems->Item(i);
        if (item->FSelected) SetItemState(item, false, item->FFocused);
    }
}

void TListView::SelectAll() {
    if (!FMultiSelect) return;
    for (int i = 0; i < FItems->Count(); ++i) {
        TListItem* item = FItems->Item(i);
        if (!item->FSelected) SetItemState(item, true, item->FFocused);
    }
}

TListItem* TListView::GetNextSelected(const TListItem* item) const {
    // Starts after the given item, or at 0 for nullptr. Passing each result back in walks the
    // selection in display order until nullptr. An item outside a list has index -1 and so also
    // starts at 0.
    int start = item != nullptr ? item->Index() + 1 : 0;
    for (int i = std::max(start, 0); i < FItems->Count(); ++i)
        if (FItems->Item(i)->FSelected) return FItems->Item(i);
    return nullptr;
}

// ---------------------------------------------------------------- sorting

int TListView::Compare(TListItem* a, TListItem* b, int data) const {
    // A handler replaces the built-in order entirely; if it leaves result alone, the items count
    // as equal.
    if (OnCompare) {
        int result = 0;
        OnCompare(const_cast<TListView*>(this), a, b, data, result);
        return result;
    }
    auto byData = [&] {
        // Compared as integers, because the language gives no dependable order to pointers into
        // unrelated objects.
        auto x = reinterpret_cast<std::uintptr_t>(a->FData), y = reinterpret_cast<std::uintptr_t>(b->FData);
        return x < y ? -1 : (x > y ? 1 : 0);
    };
    if (FSortType == stData) return byData();
    // Reached for every sort type but stData, so AlphaSort called under stNone also orders by
    // caption. With stBoth the data breaks ties: captions b, a, b with data 2, 9, 1 come out as a,
    // b with 1, b with 2.
    int c = AnsiCompareText(a->FCaption, b->FCaption);
    if (c == 0 && FSortType == stBoth) c = byData();
    return c;
}

void TListView::SortItems(TLVCompare compare, int data) {
    // The flag turns away a sort started from inside a comparison, for instance by a handler that
    // sets a caption.
    if (FSorting || FItems->Count() < 2) return;
    FSorting = true;
    try {
        // Sorts a copy and writes it back only when all comparisons are done, so an exception from
        // a handler leaves the list's order as it was. The stable sort keeps equal items in their
        // previous order.
        std::vector<TListItem*> items = FItems->FItems.ToVector();
        std::stable_sort(items.begin(), items.end(), [&](TListItem* a, TListItem* b) {
            return (compare != nullptr ? compare(a, b, data) : Compare(a, b, data)) < 0;
        });
        FItems->FItems.Assign(items);
    } catch (...) {
        // Left set, the flag would make every later sort return at once.
        FSorting = false;
        throw;
    }
    FSorting = false;
    // The positions remembered by the items are stale after the reordering; renumbering here
    // spares the next Index call the correction.
    FItems->Renumber();
    // The anchor's old index now names some other item, so it moves to the focused one; with no
    // focus it keeps its number.
    if (TListItem* focused = ItemFocused()) FAnchor = focused->Index();
    Invalidate();
}

bool TListView::AlphaSort() {
    SortItems(nullptr, 0);
    return true;
}

bool TListView::CustomSort(TLVCompare compare, int data) {
    SortItems(compare, data);
    return true;
}

void TListView::ResortIfNeeded() {
    if (FSortType == stNone || FSorting) return;
    // Filling a sorted view with 1000 items between BeginUpdate and EndUpdate thus sorts once
    // instead of at every caption.
    if (FItems->Updating() || ComponentState().Contains(csLoading)) {
        FSortPending = true;
        return;
    }
    AlphaSort();
}

void TListView::Loaded() {
    TWinControl::Loaded();
    for (int i = 0; i < FColumns->Count(); ++i) {
        TListColumn* column = FColumns->Items(i);
        // A width still negative is a special one that waited for the items and captions. Going
        // left to right matters: a last column that fills the rest subtracts the widths before it,
        // and an unresolved one would count as 0.
        if (column->Width() < 0) column->ResolveWidth(column->Width());
    }
    // Runs after the special widths are resolved, because the automatic columns share what those
    // leave.
    ApplyAutoSizeColumns();
    // A view with a sort type is sorted even if nothing asked for it; a pending request is dropped
    // when the type is stNone by now.
    if (FSortPending || FSortType != stNone) {
        FSortPending = false;
        if (FSortType != stNone) AlphaSort();
    }
}

// ---------------------------------------------------------------- editing

bool TListView::EditCaption(TListItem* item) {
    if (item == nullptr || item->ListView() != this || FReadOnly) return false;
    // An edit in progress is accepted first, as the buffer and FEditItem serve one edit at a time.
    if (IsEditing()) EndEditCaption(true);
    bool allow = true;
    if (OnEditing) OnEditing(this, item, allow);
    if (!allow) return false;
    // The typed keys arrive in DefaultHandler, so the view needs the keyboard focus.
    if (CanFocus() && !Focused()) SetFocus();
    FEditItem = item;
    FEditBuffer.SetText(item->FCaption);
    // With everything selected, the first character typed replaces the old caption.
    FEditBuffer.SelectAll();
    Invalidate();
    return true;
}

void TListView::SetEditText(const std::string& text) {
    if (!IsEditing()) return;
    FEditBuffer.SetText(text);
    Invalidate();
}

void TListView::EndEditCaption(bool accept) {
    TListItem* item = FEditItem;
    if (item == nullptr) return;
    // Cleared before the handler runs: if OnEdited moves the focus away, CMExit calls back into
    // this method and must find no edit left.
    FEditItem = nullptr;
    Invalidate();
    if (!accept) return;
    std::string text = FEditBuffer.Text();
    if (OnEdited) OnEdited(this, item, text);
    // The handler may have deleted the item.
    if (FItems->IndexOf(item) >= 0) item->SetCaption(text);
}

void TListView::CMExit(TMessage& message) {
    // Leaving the control accepts the edit; of the keys, Escape is the one that discards it.
    EndEditCaption(true);
    TWinControl::CMExit(message);
}

// ---------------------------------------------------------------- geometry

int TListView::HeaderHeight() const {
    // Zero without a header, so the mouse code can compare with it in any view style. Text 13 high
    // gives a header of 19.
    return FViewStyle == vsReport && FShowColumnHeaders ? vcl::TextHeight(*Font()) + 6 : 0;
}

int TListView::RowHeight() const {
    // The taller of text and picture decides: 13-pixel text gives 17, and 24-pixel images raise
    // that to 25.
    int h = vcl::TextHeight(*Font()) + 4;
    if (FSmallImages != nullptr) h = std::max(h, FSmallImages->Height() + 1);
    return h;
}

// Without large images a picture width of 32 is assumed, which gives cells 75 wide.
int TListView::IconCellWidth() const { return (FLargeImages != nullptr ? FLargeImages->Width() : 32) + 43; }

int TListView::IconCellHeight() const {
    return (FLargeImages != nullptr ? FLargeImages->Height() : 32) + vcl::TextHeight(*Font()) + 20;
}

int TListView::ColumnAtX(int x) const {
    // Here x counts from the left end of the first column, so callers add the scroll position.
    // With widths 50 and 80, x 49 is column 0, 50 is column 1, and 130 is past the end (-1).
    if (x < 0) return -1;
    int left = 0;
    for (int i = 0; i < FColumns->Count(); ++i) {
        left += FColumns->Items(i)->Width();
        if (x < left) return i;
    }
    return -1;
}

int TListView::AutoColumnWidth(int column, int mode) const {
    int widest = 0;
    for (int i = 0; i < FItems->Count(); ++i) {
        TListItem* item = FItems->Item(i);
        std::string text;
        // Column 0 shows the caption and column n the sub-item n - 1; an item with fewer sub-items
        // counts as empty text there.
        if (column == 0) text = item->FCaption;
        else if (column - 1 < item->FSubItems->Count()) text = item->FSubItems->Strings(column - 1);
        widest = std::max(widest, vcl::TextWidth(*Font(), text));
    }
    // Only the first column has room for the small image and a gap of 2.
    if (column == 0 && FSmallImages != nullptr) widest += FSmallImages->Width() + 2;
    int width = widest + kColumnMargin;
    if (mode == ColumnHeaderWidth && column >= 0 && column < FColumns->Count()) {
        width = std::max(width, vcl::TextWidth(*Font(), FColumns->Items(column)->Caption()) + kColumnMargin);
        // The last column takes the rest of the view.
        if (column == FColumns->Count() - 1) {
            int others = 0;
            for (int i = 0; i < column; ++i) others += std::max(0, FColumns->Items(i)->Width());
            // With a client width of 300, other columns of 180 and text needing 72, the last
            // column gets 120. If the others already fill the view, the text's width stands.
            width = std::max(width, ClientWidth() - others);
        }
    }
    return width;
}

void TListView::ApplyAutoSizeColumns() {
    if (ComponentState().Contains(csLoading)) return;
    int autoCount = 0, fixed = 0;
    for (int i = 0; i < FColumns->Count(); ++i) {
        TListColumn* column = FColumns->Items(i);
        // A special width not yet resolved is negative and counts as 0 here.
        if (column->AutoSize()) ++autoCount;
        else fixed += std::max(0, column->Width());
    }
    if (autoCount == 0) return;
    // Client width 250 with 100 fixed and two automatic columns gives 75 each. The division drops
    // a remainder, and the share is 0 once the fixed columns fill the view.
    int share = std::max(0, (ClientWidth() - fixed) / autoCount);
    FColumns->BeginUpdate();
    for (int i = 0; i < FColumns->Count(); ++i)
        if (TListColumn* column = FColumns->Items(i); column->AutoSize()) column->StoreWidth(share);
    // The update's end tells ColumnsChanged once more; the widths are
    // settled by then, so it ends there.
    FColumns->EndUpdate();
}

void TListView::Resize() {
    TWinControl::Resize();
    ApplyAutoSizeColumns();
}

// ---------------------------------------------------------------- the user

void TListView::ClickItem(TListItem* item, TShiftState shift) {
    // An item that has left this view, or none at all, is ignored.
    if (item == nullptr || item->ListView() != this) return;
    int index = item->Index();
    if (FMultiSelect && shift.Contains(ssCtrl)) {
        // Ctrl toggles one item, leaves the other selections alone and makes this item the start
        // of the next range.
        SetItemState(item, !item->FSelected, true);
        FAnchor = index;
    } else if (FMultiSelect && shift.Contains(ssShift) && FAnchor >= 0) {
        // Anchor 5 and a click on 2 select items 2 to 5 and clear the rest. The anchor stays at 5,
        // so another Shift click spans from the same end.
        int a = std::min(FAnchor, index), z = std::max(FAnchor, index);
        for (int i = 0; i < FItems->Count(); ++i) {
            TListItem* other = FItems->Item(i);
            bool inRange = i >= a && i <= z;
            if (other != item && other->FSelected != inRange) SetItemState(other, inRange, other->FFocused);
        }
        SetItemState(item, true, true);
    } else {
        SetSelected(item);
        FAnchor = index;
    }
}

void TListView::ClickColumn(int index) {
    if (!FColumnClick || index < 0 || index >= FColumns->Count()) return;
    if (OnColumnClick) OnColumnClick(this, FColumns->Items(index));
}

bool TListView::SecondPressHits(int x, int y) const {
    x -= 2;
    y -= 2;
    // The test for nullptr comes first because with no item under the pointer and no focus the
    // comparison would hold. The focused item stands for the one the first press hit.
    return y >= HeaderHeight() && GetItemAt(x, y) != nullptr && GetItemAt(x, y) == ItemFocused();
}

void TListView::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // The header and the rows lie inside the 2-pixel sunken border, where
    // the platform's client area begins.
    x -= 2;
    y -= 2;
    // The scroll bars are asked before the rows, so a press on a bar neither selects an item nor
    // ends an edit.
    if (int pos = 0; button == mbLeft && FScrollMouse.Press(ScrollBarRect(), VerticalRange(), TPoint{x, y}, pos)) {
        SetTopIndex(pos);
        TWinControl::MouseDown(button, shift, x, y);
        return;
    }
    if (int pos = 0;
        button == mbLeft && FHorzMouse.Press(HorizontalScrollBarRect(), HorizontalRange(), TPoint{x, y}, pos)) {
        SetLeftPos(pos);
        TWinControl::MouseDown(button, shift, x, y);
        return;
    }
    if (button == mbLeft && !shift.Contains(ssDouble)) {
        // Accepting the caption may re-sort the list, so it has to happen before the item under
        // the pointer is looked up.
        if (IsEditing()) EndEditCaption(true);
        if (y < HeaderHeight()) {
            // The header scrolls with the rows.
            ClickColumn(ColumnAtX(x + LeftPos()));
        } else if (TListItem* item = GetItemAt(x, y)) {
            ClickItem(item, shift);
            // Held, the button drags the choice along (and past an edge
            // scrolls on); a plain press does not extend it.
            FDragging = !shift.Contains(ssCtrl);
        } else {
            // A press on empty space clears the selection but leaves the focus where it was.
            ClearSelection();
        }
    }
    TWinControl::MouseDown(button, shift, x, y);
}

void TListView::MouseMove(TShiftState shift, int x, int y) {
    // The bars work inside the border, so the pointer is moved by the same 2 pixels as for a
    // press.
    if (int pos = 0; FScrollMouse.Move(ScrollBarRect(), VerticalRange(), TPoint{x - 2, y - 2}, pos)) SetTopIndex(pos);
    if (int pos = 0; FHorzMouse.Move(HorizontalScrollBarRect(), HorizontalRange(), TPoint{x - 2, y - 2}, pos))
        SetLeftPos(pos);
    if (FDragging) DragTo(x - 2, y - 2);
    TWinControl::MouseMove(shift, x, y);
}

int TListView::DragStep(int x, int y) const {
    // The rows (cells) end where the bars begin.
    TRect bar = ScrollBarRect(), across = HorizontalScrollBarRect();
    // Without a bar the area ends at the inner side of the border, 2 pixels on each side: 250 wide
    // gives 246.
    const int right = bar.IsEmpty() ? ClientWidth() - 4 : bar.Left;
    const int bottom = across.IsEmpty() ? ClientHeight() - 4 : across.Top;
    // A layout in columns scrolls sideways, so there the left and right edges count and the step
    // is a whole column of items; elsewhere top and bottom count, with one line. Inside the area
    // the step is 0.
    if (InColumns()) return x < 0 ? -ItemsPerColumn() : x >= right ? ItemsPerColumn() : 0;
    return y < HeaderHeight() ? -ItemsPerLine() : y >= bottom ? ItemsPerLine() : 0;
}

void TListView::DragTo(int x, int y) {
    // Shift makes MoveFocus stretch the range from the anchor; without MultiSelect the single
    // choice just follows the pointer.
    TShiftState extend = FMultiSelect ? TShiftState{ssShift} : TShiftState{};
    TListItem* focused = ItemFocused();
    if (int step = DragStep(x, y); step != 0 && focused != nullptr) {
        // Past an edge: one line (column) further now, and on the clock
        // while the pointer stays there.
        auto further = [this, step, extend] {
            // Looked up at each run, because earlier runs moved the focus and the item may be gone
            // by now. The clamp stops at the ends: from item 8 of 10, a step of 3 goes to 9.
            TListItem* at = ItemFocused();
            if (at != nullptr)
                MoveFocus(std::clamp(at->Index() + step, 0, FItems->Count() - 1), extend);
        };
        further();
        FDragScroll.Hold(further);
        return;
    }
    // Back inside the area, the repeated stepping has to end, or the list would run on under the
    // pointer.
    FDragScroll.Stop();
    // Acts when the pointer reaches another item, not on every small movement within the focused
    // one.
    if (TListItem* item = GetItemAt(x, y); item != nullptr && item != focused) MoveFocus(item->Index(), extend);
}

void TListView::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    FScrollMouse.Release();
    FHorzMouse.Release();
    // Any button's release ends the drag and the timed scrolling.
    FDragging = false;
    FDragScroll.Stop();
    TWinControl::MouseUp(button, shift, x, y);
}

void TListView::MoveFocus(int index, TShiftState shift) {
    // Also catches the End key in an empty list, which asks for index -1.
    if (index < 0 || index >= FItems->Count()) return;
    MakeVisible(index);
    TListItem* item = FItems->Item(index);
    if (FMultiSelect && shift.Contains(ssCtrl)) {
        // Ctrl moves the focus alone, so that Ctrl+Space can then toggle single items.
        SetItemFocused(item);
    } else if (FMultiSelect && shift.Contains(ssShift)) {
        // Keeps the fixed end of the range through ClickItem: from anchor 3, Shift+Down twice
        // selects 3 to 4, then 3 to 5.
        int anchor = FAnchor;
        ClickItem(item, TShiftState{ssShift});
        FAnchor = anchor;
    } else {
        SetSelected(item);
        FAnchor = index;
    }
}

void TListView::DefaultHandler(TMessage& message) {
    // During an edit, keys and characters belong to the caption and the list does not navigate;
    // other messages, the wheel among them, go to the base class.
    if (IsEditing()) {
        if (message.Msg == WM_KEYDOWN) {
            auto key = static_cast<Word>(message.WParam);
            bool extend = KeyDataToShiftState(message.LParam).Contains(ssShift);
            switch (key) {
            case VK_RETURN: EndEditCaption(true); return;
            case VK_ESCAPE: EndEditCaption(false); return;
            case VK_LEFT: FEditBuffer.SetCaret(FEditBuffer.Caret() - 1, extend); break;
            case VK_RIGHT: FEditBuffer.SetCaret(FEditBuffer.Caret() + 1, extend); break;
            case VK_HOME: FEditBuffer.SetCaret(0, extend); break;
            case VK_END: FEditBuffer.SetCaret(FEditBuffer.Length(), extend); break;
            case VK_DELETE: FEditBuffer.DeleteForward(); break;
            // Keys without a meaning for the edit are swallowed; printable ones arrive again as
            // WM_CHAR.
            default: return;
            }
            Invalidate();
            return;
        }
        if (message.Msg == WM_CHAR) {
            auto ch = static_cast<char32_t>(message.WParam);
            // Code 8 is the backspace. Other control characters below 32 are ignored, so Enter or
            // Tab cannot end up in a caption.
            if (ch == 8) FEditBuffer.DeleteBackward();
            else if (ch >= 32) FEditBuffer.ReplaceSelection(std::u32string(1, ch));
            Invalidate();
            return;
        }
    } else if (message.Msg == WM_MOUSEWHEEL || message.Msg == WM_MOUSEHWHEEL) {
        // The high word holds a signed distance, and the cast to short keeps its sign: 0xFF88 is
        // -120, one notch towards the user.
        int lines = WheelLines(static_cast<short>((message.WParam >> 16) & 0xFFFF));
        // Shift turns the wheel sideways; the horizontal wheel's delta is
        // positive to the right.
        if (message.Msg == WM_MOUSEHWHEEL) ScrollSideways(-lines);
        else if ((message.WParam & MK_SHIFT) != 0 || InColumns()) ScrollSideways(lines);
        else SetTopIndex(TopIndex() + lines);
        message.Result = 1;
        return;
    } else if (message.Msg == WM_KEYDOWN) {
        auto key = static_cast<Word>(message.WParam);
        TShiftState shift = KeyDataToShiftState(message.LParam);
        TListItem* focused = ItemFocused();
        // With no focus this is -1, so Down in a one-item-per-line view goes to item 0.
        int current = focused != nullptr ? focused->Index() : -1;
        int count = FItems->Count();
        int page = ItemsPerPage();
        switch (key) {
        case VK_LEFT:
        case VK_RIGHT:
            if (FViewStyle == vsReport) {
                // A report has nothing to the left or right of a row, so these keys scroll its
                // columns instead.
                ScrollSideways(key == VK_LEFT ? -1 : 1);
                return;
            }
            if (InCells() || InColumns()) {
                // Across the columns of icons arranged at the left, along a
                // row of those arranged at the top.
                int step = (InColumns() ? ItemsPerColumn() : 1) * (key == VK_LEFT ? -1 : 1);
                MoveFocus(std::clamp(current + step, 0, count - 1), shift);
                return;
            }
            break;
        // Icons arranged at the top go up and down a row of cells.
        case VK_UP: MoveFocus(std::max(0, current - ItemsPerLine()), shift); return;
        case VK_DOWN: MoveFocus(std::min(count - 1, current + ItemsPerLine()), shift); return;
        case VK_HOME: MoveFocus(0, shift); return;
        case VK_END: MoveFocus(count - 1, shift); return;
        case VK_PRIOR: MoveFocus(std::max(0, current - page), shift); return;
        // An absent focus counts as item 0 here; with -1 the jump would fall one item short.
        case VK_NEXT: MoveFocus(std::min(count - 1, std::max(current, 0) + page), shift); return;
        // Falls back to the first selected item; EditCaption accepts nullptr and does nothing with
        // it.
        case VK_F2: EditCaption(focused != nullptr ? focused : Selected()); return;
        case VK_SPACE:
            if (FMultiSelect && focused != nullptr && shift.Contains(ssCtrl))
                SetItemState(focused, !focused->FSelected, true);
            // Space is used up even when it toggles nothing.
            return;
        default: break;
        }
    }
    TWinControl::DefaultHandler(message);
}

void TListView::WMGetDlgCode(TMessage& message) {
    // In a dialog, Enter and Escape would otherwise press its default or cancel button; while a
    // caption is edited the view claims all keys, so that they accept or discard the text.
    message.Result = DLGC_WANTARROWS | (IsEditing() ? DLGC_WANTALLKEYS | DLGC_WANTCHARS : 0);
}

} // namespace vcl
