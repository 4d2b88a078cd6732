// TComboBox: a list of items with the chosen one shown in a field.
//
// Styles: csDropDown (an edit with a drop-down list), csSimple (an edit
// with the list always open), csDropDownList (no edit: the text is the
// chosen item), csOwnerDrawFixed and csOwnerDrawVariable (as
// csDropDownList, with items the painting layer draws). In the two edit
// styles Text is free; the user's typing selects the item it equals
// (ignoring case), or none.
//
// ItemIndex is kept inside -1..Count-1 (larger values take the last item,
// smaller ones -1) and follows its item when items are inserted, deleted
// or sorted; deleting or clearing the chosen item leaves none chosen.
// Setting ItemIndex or Text from code runs no event. The user's choice
// (PickItem, the arrow keys, typing the first letter in a list style) runs
// OnClick, then OnSelect (or OnChange when OnSelect is not assigned);
// typing in an edit style runs OnChange. F4 or Alt+Down opens and closes
// the list (OnDropDown, OnCloseUp).
//
// The edit part scrolls sideways as a one-line edit does: the text moves
// when the caret leaves the part shown, and a click puts the caret at the
// nearest character (Shift extends the selection), a double click selects
// the word under the pointer.
#pragma once

#include "platform/classes/EnumInfo.h"
#include "platform/stdctrls/EditLine.h"
#include "platform/stdctrls/ItemStrings.h"
#include "platform/stdctrls/TextBuffer.h"
#include "platform/ui/WinControl.h"

#include <memory>

namespace vcl {

VCL_DECLARE_ENUM(TComboBoxStyle, csDropDown, csSimple, csDropDownList, csOwnerDrawFixed,
                 csOwnerDrawVariable)

// The drop-down button at the right of the field.
constexpr int kComboButtonWidth = 16;

class TComboBox : public TWinControl, private IItemListener {
    VCL_CLASS(TComboBox, TWinControl)

public:
    explicit TComboBox(TComponent* owner);
    ~TComboBox() override;

    TStrings* Items() const;
    void SetItems(TStrings* items);
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int index);
    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle style);
    // csDropDown and csSimple have an edit; the others show the chosen item.
    bool HasEdit() const { return FStyle == csDropDown || FStyle == csSimple; }
    int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int value) { FDropDownCount = value < 1 ? 1 : value; }
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int value);
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int value) { FMaxLength = value < 0 ? 0 : value; }
    bool Sorted() const;
    void SetSorted(bool value);
    bool DroppedDown() const { return FDroppedDown; }
    void SetDroppedDown(bool value);

    // The user chooses item index from the list (the list closes).
    void PickItem(int index);
    void SelectAll();
    int SelStart() const { return FBuffer.SelStart(); }
    int SelLength() const { return FBuffer.SelLength(); }
    // The edit part: where its text stands, and the pixels of text
    // scrolled out at its left (0 without the focus or an edit).
    TRect LineArea() const;
    int ScrollX() const;

    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;

protected:
    // Draws the control (rendering layer), then its windowless children.
    void WMPaint(TMessage& message) override;
    std::string GetTextValue() const override;
    void SetTextValue(const std::string& text) override;
    virtual void Change();
    virtual void Select();
    virtual void DropDown();
    virtual void CloseUp();
    bool TakesFocusOnClick() const override { return true; }
    void WMLButtonDown(TMessage& message) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void DefaultHandler(TMessage& message) override;
    void WMGetDlgCode(TMessage& message) override;
    void CMExit(TMessage& message) override;

private:
    void ItemInserted(int index) override;
    void ItemDeleted(int index) override;
    void ItemsCleared() override;
    void ItemsReordering() override;
    void ItemsReordered() override;
    void ItemsChanged() override;

    void KeyDownDefault(Word key, TShiftState shift);
    void CharDefault(char32_t ch);
    void EditChanged(const TTextBuffer& edited);
    // The edit shows the chosen item (edit styles).
    void ShowItemText();
    // A press in the edit part puts the caret there, a double click selects
    // the word there; false elsewhere.
    bool PlaceCaret(TShiftState shift, int x, int y);

    std::unique_ptr<TItemStrings> FItems;
    int FItemIndex = -1;
    TComboBoxStyle FStyle = csDropDown;
    int FDropDownCount = 8;
    int FItemHeight = 16;
    int FMaxLength = 0;
    bool FDroppedDown = false;
    TTextBuffer FBuffer;
    mutable TLineScroll FScroll;
    int FPressScroll = 0;
    std::string FSavedText; // the chosen item across a reordering
    TObject* FSavedObject = nullptr;
};

} // namespace vcl
