// TListBox: a list of items to choose from. ItemIndex is the chosen item
// (with MultiSelect: the item with the focus); it is kept inside
// -1..Count-1 and follows its item as items come and go, like the
// selection marks of a multi-select list. The user's choice (a click, the
// arrow keys, Space in a multi-select list) runs OnClick. Items are
// ItemHeight pixels high, from TopIndex on.
#pragma once

#include "platform/classes/EnumInfo.h"
#include "platform/stdctrls/ItemStrings.h"
#include "platform/stdctrls/ScrollBar.h"
#include "platform/ui/WinControl.h"

#include <memory>
#include <vector>

namespace vcl {

VCL_DECLARE_ENUM(TListBoxStyle, lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable)

class TListBox : public TWinControl, private IItemListener {
    VCL_CLASS(TListBox, TWinControl)

public:
    explicit TListBox(TComponent* owner);
    ~TListBox() override;

    TStrings* Items() const;
    void SetItems(TStrings* items);
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int index);
    TListBoxStyle Style() const { return FStyle; }
    void SetStyle(TListBoxStyle style);
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool value);
    // With MultiSelect: a click chooses one item, Ctrl+click adds or
    // removes, Shift+click a range; without it a click toggles the item.
    bool ExtendedSelect() const { return FExtendedSelect; }
    void SetExtendedSelect(bool value) { FExtendedSelect = value; }
    bool Sorted() const;
    void SetSorted(bool value);
    // A standard list box's rows are as high as its font's lines (the
    // stored value counts for the owner-drawn styles), as on the platform.
    int ItemHeight() const;
    void SetItemHeight(int value);
    int TopIndex() const { return FTopIndex; }
    void SetTopIndex(int value);
    // Scrolling: rows shown whole, the scroll state, the vertical scroll bar
    // at the right (inside the border, empty when every row fits); the
    // wheel scrolls three rows a notch, the keys keep ItemIndex in view.
    int VisibleRowCount() const;
    TScrollRange VerticalRange() const;
    TRect ScrollBarRect() const;
    void MakeVisible(int index);

    // EListError outside 0..Count-1. Without MultiSelect, selecting an item
    // makes it the ItemIndex (and unselecting it leaves none).
    bool Selected(int index) const;
    void SetSelected(int index, bool value);
    int SelCount() const;
    void ClearSelection();
    // The item at a point of the client area; -1 when none.
    int ItemAtPos(TPoint pos) const;

    // The user clicks item index (with the shift state of the click).
    void ClickItem(int index, TShiftState shift = {});

protected:
    // Draws the control (rendering layer), then its windowless children.
    void WMPaint(TMessage& message) override;
    bool TakesFocusOnClick() const override { return true; }
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    bool SecondPressHits(int x, int y) const override;
    void DefaultHandler(TMessage& message) override;
    void WMGetDlgCode(TMessage& message) override;

private:
    void ItemInserted(int index) override;
    void ItemDeleted(int index) override;
    void ItemsCleared() override;
    void ItemsReordering() override;
    void ItemsReordered() override;
    void ItemsChanged() override;
    void CheckIndex(int index) const;
    void MoveTo(int index, TShiftState shift);

    std::unique_ptr<TItemStrings> FItems;
    std::vector<bool> FSelected; // multi-select marks, parallel to the items
    TScrollBarMouse FScrollMouse;
    int FItemIndex = -1;
    int FAnchor = -1;
    TListBoxStyle FStyle = lbStandard;
    bool FMultiSelect = false;
    bool FExtendedSelect = true;
    int FItemHeight = 13;
    int FTopIndex = 0;
    std::vector<std::pair<std::string, TObject*>> FSavedSelection;
    std::pair<std::string, TObject*> FSavedIndex;
};

} // namespace vcl
