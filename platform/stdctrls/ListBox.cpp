/*
 * A list box's state and input handling: the chosen row, the multi-select marks, the scroll
 * position and the mouse and keyboard paths that change them. Presses and key messages are turned
 * into a row number and meet in MoveTo, which scrolls, updates the selection and then runs Click;
 * the public setters change the same state without a click. The item list calls back into the
 * control on each insertion, deletion, clearing or reordering, and those callbacks keep the marks,
 * the chosen row and the range anchor on their items. Mouse points are moved in by the 2-pixel
 * border before they are compared with rows or the scroll bar.
 */
#include "platform/stdctrls/ListBox.h"

#include "platform/stdctrls/TextMeasure.h"

#include "platform/rtl/Exception.h"
#include "platform/stdctrls/Publish.h"
#include "platform/ui/Keyboard.h"

#include <algorithm>

namespace vcl {

const TClassInfo& TListBox::StaticClassInfo() {
    using C = TListBox;
    static const TClassInfo info = [] {
        TClassBuilder<C> b("TListBox");
        PublishGroups(b, pgWinControl);
        b.Property<&C::ExtendedSelect, &C::SetExtendedSelect>("ExtendedSelect")
            .Property<&C::ItemHeight, &C::SetItemHeight>("ItemHeight")
            .Property<&C::Items, &C::SetItems>("Items")
            .Property<&C::ItemIndex, &C::SetItemIndex>("ItemIndex")
            .Property<&C::MultiSelect, &C::SetMultiSelect>("MultiSelect")
            .Property<&C::Sorted, &C::SetSorted>("Sorted")
            .Property<&C::Style, &C::SetStyle>("Style");
        return b.Build();
    }();
    return info;
}

TListBox::TListBox(TComponent* owner)
    : TWinControl(owner), FItems(std::make_unique<TItemStrings>(static_cast<IItemListener&>(*this))) {
    // Clicks come from choosing items, not from any press in the control.
    SetControlStyle(TControlStyle{csCaptureMouse, csSetCaption, csDoubleClicks, csOpaque});
    SetBounds(0, 0, 121, 97);
    SetColor(clWindow);
    // The control's own colour (the new colour equals the default, so
    // SetColor alone would keep taking the parent's).
    SetParentColor(false);
    SetTabStop(true);
}

TListBox::~TListBox() = default;

TStrings* TListBox::Items() const { return FItems.get(); }

// The list object itself stays, and with it the listener link to this control that the marks
// depend on.
void TListBox::SetItems(TStrings* items) { FItems->Assign(items); }

void TListBox::CheckIndex(int index) const {
    if (index < 0 || index >= FItems->Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

void TListBox::SetItemIndex(int index) {
    // Out-of-range values are pulled in, not refused: with 4 items, 9 becomes 3 and -5 becomes -1.
    // In an empty list both bounds are -1, so nothing is chosen.
    index = std::clamp(index, -1, FItems->Count() - 1);
    if (index == FItemIndex) return;
    FItemIndex = index;
    FAnchor = index;
    Invalidate();
}

void TListBox::SetStyle(TListBoxStyle style) {
    if (style == FStyle) return;
    FStyle = style;
    Invalidate();
}

void TListBox::SetMultiSelect(bool value) {
    if (value == FMultiSelect) return;
    FMultiSelect = value;
    std::fill(FSelected.begin(), FSelected.end(), false);
    Invalidate();
}

bool TListBox::Sorted() const { return FItems->Sorted(); }

void TListBox::SetSorted(bool value) { FItems->SetSorted(value); }

int TListBox::ItemHeight() const {
    // Never below 1, because VisibleRowCount and ItemAtPos divide by this value; SetItemHeight
    // keeps the stored height to the same minimum.
    return FStyle == lbStandard ? std::max(1, vcl::TextHeight(*Font())) : FItemHeight;
}

void TListBox::SetItemHeight(int value) {
    if (value < 1) value = 1;
    if (value == FItemHeight) return;
    FItemHeight = value;
    Invalidate();
}

void TListBox::SetTopIndex(int value) {
    // The inner max keeps the upper bound at 0 for an empty list; std::clamp requires that it is
    // not below the lower one.
    value = std::clamp(value, 0, std::max(0, FItems->Count() - 1));
    if (value == FTopIndex) return;
    FTopIndex = value;
    Invalidate();
}

// Counts whole rows between the borders: a client height of 97 with 13-pixel rows gives 93 / 13 =
// 7. The minimum of 1 keeps paging moving in a very low control.
int TListBox::VisibleRowCount() const { return std::max(1, (ClientHeight() - 4) / ItemHeight()); }

TScrollRange TListBox::VerticalRange() const {
    TScrollRange range;
    range.Count = FItems->Count();
    range.Page = VisibleRowCount();
    range.Pos = FTopIndex;
    return range;
}

// Measured from the inner corner of the border, so callers with control coordinates subtract 2
// first. At a client width of 121 the bar ends at 117, which is 119 in the control.
TRect TListBox::ScrollBarRect() const {
    if (!VerticalRange().Needed()) return TRect{};
    int w = ClientWidth() - 4, h = ClientHeight() - 4;
    return TRect{w - ScrollBarWidth, 0, w, h};
}

void TListBox::MakeVisible(int index) {
    if (index < 0 || index >= FItems->Count()) return;
    SetTopIndex(ScrollToShow(VerticalRange(), index));
}

bool TListBox::Selected(int index) const {
    CheckIndex(index);
    if (!FMultiSelect) return index == FItemIndex;
    return FSelected[static_cast<std::size_t>(index)];
}

void TListBox::SetSelected(int index, bool value) {
    CheckIndex(index);
    if (!FMultiSelect) {
        if (value) SetItemIndex(index);
        else if (index == FItemIndex) SetItemIndex(-1);
        return;
    }
    if (FSelected[static_cast<std::size_t>(index)] == value) return;
    FSelected[static_cast<std::size_t>(index)] = value;
    Invalidate();
}

int TListBox::SelCount() const {
    if (!FMultiSelect) return FItemIndex >= 0 ? 1 : 0;
    return static_cast<int>(std::count(FSelected.begin(), FSelected.end(), true));
}

void TListBox::ClearSelection() {
    if (!FMultiSelect) return SetItemIndex(-1);
    std::fill(FSelected.begin(), FSelected.end(), false);
    Invalidate();
}

int TListBox::ItemAtPos(TPoint pos) const {
    // Refuses negative points before the division below, which rounds toward zero and would give
    // the top row for a Y of -1.
    if (!ClientRect().Contains(pos.X, pos.Y)) return -1;
    if (TRect bar = ScrollBarRect(); !bar.IsEmpty() && pos.X >= bar.Left) return -1;
    // With TopIndex 5 and 13-pixel rows, a Y of 30 gives 5 + 2 = row 7.
    int index = FTopIndex + pos.Y / ItemHeight();
    return index < FItems->Count() ? index : -1;
}

void TListBox::MoveTo(int index, TShiftState shift) {
    if (index < 0 || index >= FItems->Count()) return;
    MakeVisible(index);
    if (FMultiSelect) {
        // The anchor stays put here, so a later Shift choice starts from the same row: from anchor
        // 3, choosing 6 marks 3 to 6, and then choosing 1 marks 1 to 3.
        if (shift.Contains(ssShift) && FAnchor >= 0) {
            int a = std::min(FAnchor, index), z = std::max(FAnchor, index);
            for (int i = 0; i < FItems->Count(); ++i) FSelected[static_cast<std::size_t>(i)] = i >= a && i <= z;
        } else if (!FExtendedSelect || shift.Contains(ssCtrl)) {
            FSelected[static_cast<std::size_t>(index)] = !FSelected[static_cast<std::size_t>(index)];
            FAnchor = index;
        } else {
            std::fill(FSelected.begin(), FSelected.end(), false);
            FSelected[static_cast<std::size_t>(index)] = true;
            FAnchor = index;
        }
        FItemIndex = index;
    } else {
        FItemIndex = index;
        FAnchor = index;
    }
    Invalidate();
    // Last, so that a click handler sees the new selection. It runs even when the row was already
    // the chosen one.
    Click();
}

void TListBox::ClickItem(int index, TShiftState shift) {
    CheckIndex(index);
    MoveTo(index, shift);
}

bool TListBox::SecondPressHits(int x, int y) const {
    return ItemAtPos(TPoint{x - 2, y - 2}) == FItemIndex;
}

void TListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // The bar lies inside the 2-pixel border, like the rows.
    if (int pos = 0;
        button == mbLeft && FScrollMouse.Press(ScrollBarRect(), VerticalRange(), TPoint{x - 2, y - 2}, pos)) {
        SetTopIndex(pos);
        TWinControl::MouseDown(button, shift, x, y);
        return;
    }
    if (button == mbLeft) {
        // The second press of a double click does not go through MoveTo, which could toggle the
        // row's mark back.
        if (shift.Contains(ssDouble)) {
            DblClick();
        } else {
            // The rows lie inside the 2-pixel sunken border, where the
            // platform's client area begins.
            int index = ItemAtPos(TPoint{x - 2, y - 2});
            if (index >= 0) MoveTo(index, shift);
        }
    }
    TWinControl::MouseDown(button, shift, x, y);
}

void TListBox::MouseMove(TShiftState shift, int x, int y) {
    if (int pos = 0; FScrollMouse.Move(ScrollBarRect(), VerticalRange(), TPoint{x - 2, y - 2}, pos)) SetTopIndex(pos);
    TWinControl::MouseMove(shift, x, y);
}

void TListBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    FScrollMouse.Release();
    TWinControl::MouseUp(button, shift, x, y);
}

void TListBox::DefaultHandler(TMessage& message) {
    if (message.Msg == WM_MOUSEWHEEL) {
        // The wheel distance is the signed high word of WParam; the cast to short keeps its sign,
        // so 0xFF88 is read as -120.
        SetTopIndex(VerticalRange().Clamp(FTopIndex + WheelLines(static_cast<short>((message.WParam >> 16) & 0xFFFF))));
        message.Result = 1;
        return;
    }
    if (message.Msg == WM_KEYDOWN) {
        auto key = static_cast<Word>(message.WParam);
        TShiftState shift = KeyDataToShiftState(message.LParam);
        int count = FItems->Count();
        int page = VisibleRowCount();
        // -1 means no move. In an empty list Down, End and Page Down yield -1, while Up, Home and
        // Page Up yield 0, which MoveTo rejects as out of range.
        int target = -1;
        switch (key) {
        case VK_UP: target = std::max(0, FItemIndex - 1); break;
        case VK_DOWN: target = std::min(count - 1, FItemIndex + 1); break;
        case VK_HOME: target = 0; break;
        case VK_END: target = count - 1; break;
        case VK_PRIOR: target = std::max(0, FItemIndex - page); break;
        case VK_NEXT: target = std::min(count - 1, std::max(FItemIndex, 0) + page); break;
        case VK_SPACE:
            // Passing Ctrl selects MoveTo's toggling branch whatever ExtendedSelect says.
            if (FMultiSelect && FItemIndex >= 0) MoveTo(FItemIndex, TShiftState{ssCtrl});
            return;
        default: break;
        }
        // Moving with the arrows chooses in a single-select list; in a
        // multi-select one Shift extends, else the item alone is chosen.
        if (target >= 0 && target != FItemIndex) MoveTo(target, shift - TShiftState{ssCtrl});
        return;
    }
    TWinControl::DefaultHandler(message);
}

void TListBox::WMGetDlgCode(TMessage& message) { message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; }

// ---------------------------------------------------------------- items

void TListBox::ItemInserted(int index) {
    // The new row starts unmarked, and positions at or after it move down by one: a chosen row 3
    // becomes 4 after an insertion at 3. An index of -1 is never shifted.
    FSelected.insert(FSelected.begin() + index, false);
    if (FItemIndex >= index) ++FItemIndex;
    if (FAnchor >= index) ++FAnchor;
}

void TListBox::ItemDeleted(int index) {
    FSelected.erase(FSelected.begin() + index);
    if (index == FItemIndex) FItemIndex = -1;
    else if (index < FItemIndex) --FItemIndex;
    // Without an anchor, a Shift choice in MoveTo is handled as one without a range and sets a new
    // anchor.
    if (index == FAnchor) FAnchor = -1;
    else if (index < FAnchor) --FAnchor;
}

void TListBox::ItemsCleared() {
    FSelected.clear();
    FItemIndex = FAnchor = -1;
    FTopIndex = 0;
}

// Row numbers do not survive a reordering, so the marked and chosen items are remembered by text
// and object.
void TListBox::ItemsReordering() {
    FSavedSelection.clear();
    for (int i = 0; i < FItems->Count(); ++i)
        if (FSelected[static_cast<std::size_t>(i)]) FSavedSelection.emplace_back(FItems->Strings(i), FItems->Objects(i));
    FSavedIndex = FItemIndex >= 0 ? std::make_pair(FItems->Strings(FItemIndex), FItems->Objects(FItemIndex))
                                  : std::make_pair(std::string(), static_cast<TObject*>(nullptr));
}

void TListBox::ItemsReordered() {
    int count = FItems->Count();
    // Rows already claimed by a saved mark; two marked items with equal text and object thus get
    // two different rows.
    std::vector<bool> taken(static_cast<std::size_t>(count), false);
    auto find = [&](const std::pair<std::string, TObject*>& item) {
        for (int i = 0; i < count; ++i)
            if (!taken[static_cast<std::size_t>(i)] && FItems->Objects(i) == item.second &&
                FItems->Strings(i) == item.first)
                return i;
        return -1;
    };
    std::fill(FSelected.begin(), FSelected.end(), false);
    for (const auto& item : FSavedSelection) {
        int i = find(item);
        if (i < 0) continue;
        taken[static_cast<std::size_t>(i)] = true;
        FSelected[static_cast<std::size_t>(i)] = true;
    }
    if (FItemIndex >= 0) {
        // The chosen item may also be a marked one, so the claims are dropped before it is looked
        // up.
        std::fill(taken.begin(), taken.end(), false);
        FItemIndex = find(FSavedIndex);
    }
    // The anchor's own item was not saved, so ranges restart from the chosen row.
    FAnchor = FItemIndex;
    FSavedSelection.clear();
}

void TListBox::ItemsChanged() { Invalidate(); }

} // namespace vcl
