/*
 * Keeps a list of items, the chosen index and, in the edit styles, a text buffer in step with one
 * another. Code enters through SetItemIndex and SetTextValue, which send CM_TEXTCHANGED but call
 * neither Change nor Select. The user's keys arrive in DefaultHandler and end in PickItem, which
 * takes an item, or in EditChanged, which takes edited text; those two also run the events. The
 * item list calls back the Item... methods when its contents move, so that FItemIndex still points
 * at the same item. The list opens and closes through SetDroppedDown.
 */
#include "platform/stdctrls/ComboBox.h"

#include "platform/rtl/Text.h"
#include "platform/rtl/Unicode.h"
#include "platform/stdctrls/Publish.h"
#include "platform/ui/Keyboard.h"

#include <algorithm>

namespace vcl {

namespace {
// One more than kComboButtonWidth: LineArea takes off those 16 pixels and then insets by 1, so the
// button part begins where PlaceCaret stops accepting presses.
constexpr int kButtonWidth = 17; // the drop-down button at the right
}

const TClassInfo& TComboBox::StaticClassInfo() {
    using C = TComboBox;
    static const TClassInfo info = [] {
        TClassBuilder<C> b("TComboBox");
        // Style first, Items before ItemIndex and Text: a written form file
        // sets them in the table's order.
        b.Property<&C::Style, &C::SetStyle>("Style");
        PublishGroups(b, pgWinControl);
        // ItemIndex is clamped to the items present, so read before Items it would end as -1. Text
        // follows both because in an edit style ItemIndex puts the item's text into the edit, and
        // a differing Text must replace it.
        b.Property<&C::DropDownCount, &C::SetDropDownCount>("DropDownCount")
            .Property<&C::ItemHeight, &C::SetItemHeight>("ItemHeight")
            .Property<&C::Items, &C::SetItems>("Items")
            .Property<&C::ItemIndex, &C::SetItemIndex>("ItemIndex")
            .Property<&C::MaxLength, &C::SetMaxLength>("MaxLength")
            .Property<&C::Sorted, &C::SetSorted>("Sorted")
            .Property<&C::Text, &C::SetText>("Text")
            .Field<&C::OnChange>("OnChange")
            .Field<&C::OnCloseUp>("OnCloseUp")
            .Field<&C::OnDropDown>("OnDropDown")
            .Field<&C::OnSelect>("OnSelect");
        return b.Build();
    }();
    return info;
}

// The item list gets this control as its listener, which is how inserts, deletes and sorts reach
// FItemIndex. IItemListener is a private base, so the conversion has to be made inside the class.
TComboBox::TComboBox(TComponent* owner)
    : TWinControl(owner), FItems(std::make_unique<TItemStrings>(static_cast<IItemListener&>(*this))) {
    // OnClick comes from choosing an item, not from any press.
    SetControlStyle(TControlStyle{csCaptureMouse, csSetCaption, csDoubleClicks, csFixedHeight});
    SetBounds(0, 0, 145, 21);
    SetColor(clWindow);
    // The control's own colour (the new colour equals the default, so
    // SetColor alone would keep taking the parent's).
    SetParentColor(false);
    SetTabStop(true);
}

TComboBox::~TComboBox() = default;

TStrings* TComboBox::Items() const { return FItems.get(); }

// Assigns into the existing list rather than replacing the object, so the listener stays
// connected.
void TComboBox::SetItems(TStrings* items) { FItems->Assign(items); }

void TComboBox::SetItemIndex(int index) {
    // With 5 items, 9 becomes 4 and -7 becomes -1. With an empty list both bounds are -1, so
    // nothing can be chosen.
    index = std::clamp(index, -1, FItems->Count() - 1);
    if (index == FItemIndex) return;
    FItemIndex = index;
    ShowItemText();
    Invalidate();
    Perform(CM_TEXTCHANGED);
}

// Copies the chosen item into the edit and selects it, so the next typed character replaces it.
// With no item chosen the edit is emptied. The list styles need no copy because GetTextValue reads
// the item itself.
void TComboBox::ShowItemText() {
    if (!HasEdit()) return;
    FBuffer.SetText(FItemIndex >= 0 ? FItems->Strings(FItemIndex) : std::string());
    FBuffer.SelectAll();
}

void TComboBox::SetStyle(TComboBoxStyle style) {
    if (style == FStyle) return;
    // Taken before FStyle changes, because HasEdit reads FStyle.
    bool hadEdit = HasEdit();
    FStyle = style;
    // Into an edit style the edit starts with the chosen item.
    if (HasEdit() && !hadEdit) ShowItemText();
    if (FStyle != csSimple) SetDroppedDown(false);
    Invalidate();
}

void TComboBox::SetItemHeight(int value) {
    if (value < 1) value = 1;
    if (value == FItemHeight) return;
    FItemHeight = value;
    Invalidate();
}

bool TComboBox::Sorted() const { return FItems->Sorted(); }

void TComboBox::SetSorted(bool value) { FItems->SetSorted(value); }

void TComboBox::SetDroppedDown(bool value) {
    if (value == FDroppedDown) return;
    // The flag is set before the event runs, so a handler that reads DroppedDown sees the new
    // state, and one that sets the same value again returns at once.
    FDroppedDown = value;
    Invalidate();
    if (value) DropDown();
    else CloseUp();
}

std::string TComboBox::GetTextValue() const {
    if (HasEdit()) return FBuffer.Text();
    return FItemIndex >= 0 ? FItems->Strings(FItemIndex) : std::string();
}

// In a list style the text can only choose an item; text that matches none clears the choice. In
// an edit style the text is kept as given and the index merely follows it, so ShowItemText is not
// called here.
void TComboBox::SetTextValue(const std::string& text) {
    if (!HasEdit()) {
        SetItemIndex(FItems->IndexOf(text));
        return;
    }
    if (text == FBuffer.Text()) return;
    FBuffer.SetText(text);
    FItemIndex = FItems->IndexOf(text);
    Invalidate();
    Perform(CM_TEXTCHANGED);
}

void TComboBox::SelectAll() {
    FBuffer.SelectAll();
    Invalidate();
}

// Values set while the form file is being read must not run the handler.
void TComboBox::Change() {
    if (ComponentState().Contains(csLoading)) return;
    if (OnChange) OnChange(this);
}

void TComboBox::Select() {
    if (OnSelect) OnSelect(this);
    else Change();
}

void TComboBox::DropDown() {
    if (OnDropDown) OnDropDown(this);
}

void TComboBox::CloseUp() {
    if (OnCloseUp) OnCloseUp(this);
}

// Closes the list first, so choosing the item already shown still closes it, though without
// events. In an edit style the text counts too: if "red" was typed and matched item "Red", picking
// that item is a change because the text differs. Index, text and CM_TEXTCHANGED are done before
// Click and Select, so handlers see the new choice.
void TComboBox::PickItem(int index) {
    if (FStyle != csSimple) SetDroppedDown(false);
    index = std::clamp(index, -1, FItems->Count() - 1);
    if (index < 0) return;
    bool changed = index != FItemIndex || (HasEdit() && FBuffer.Text() != FItems->Strings(index));
    if (!changed) return;
    FItemIndex = index;
    ShowItemText();
    Invalidate();
    Perform(CM_TEXTCHANGED);
    Click();
    Select();
}

// ---------------------------------------------------------------- items

void TComboBox::ItemInserted(int index) {
    if (FItemIndex >= index) ++FItemIndex;
}

// With item 3 chosen, deleting item 1 moves the index to 2. When the chosen item itself goes, an
// edit keeps its text, so CM_TEXTCHANGED is sent only in the list styles, where the text came from
// that item.
void TComboBox::ItemDeleted(int index) {
    if (index == FItemIndex) {
        FItemIndex = -1;
        if (!HasEdit()) Perform(CM_TEXTCHANGED);
    } else if (index < FItemIndex) {
        --FItemIndex;
    }
}

void TComboBox::ItemsCleared() { FItemIndex = -1; }

// Positions mean nothing after a sort, so the chosen item's text and object are remembered while
// the index is still valid. ItemsReordered looks for the pair.
void TComboBox::ItemsReordering() {
    FSavedText = FItemIndex >= 0 ? FItems->Strings(FItemIndex) : std::string();
    FSavedObject = FItemIndex >= 0 ? FItems->Objects(FItemIndex) : nullptr;
}

void TComboBox::ItemsReordered() {
    if (FItemIndex < 0) return;
    // Both text and object must match, which tells apart items with equal texts but different
    // objects. If both are equal, the first one found is taken.
    for (int i = 0; i < FItems->Count(); ++i)
        if (FItems->Objects(i) == FSavedObject && FItems->Strings(i) == FSavedText) {
            FItemIndex = i;
            return;
        }
    FItemIndex = -1;
}

void TComboBox::ItemsChanged() { Invalidate(); }

// ---------------------------------------------------------------- keys

void TComboBox::EditChanged(const TTextBuffer& edited) {
    // Compared before the buffer is replaced. A mere caret or selection move repaints but leaves
    // the index alone and runs no event.
    bool changed = edited.Chars() != FBuffer.Chars();
    FBuffer = edited;
    Invalidate();
    if (!changed) return;
    FItemIndex = FItems->IndexOf(FBuffer.Text());
    Perform(CM_TEXTCHANGED);
    Change();
}

// Handles opening and closing first, then moves through the items, and last moves the caret or
// deletes in the edit. Home and End choose items only without an edit; with one they leave target
// at -1 and reach the second switch.
void TComboBox::KeyDownDefault(Word key, TShiftState shift) {
    if (key == VK_F4 || ((key == VK_DOWN || key == VK_UP) && shift.Contains(ssAlt))) {
        if (FStyle != csSimple) SetDroppedDown(!FDroppedDown);
        return;
    }
    if ((key == VK_RETURN || key == VK_ESCAPE) && FDroppedDown) {
        SetDroppedDown(false);
        return;
    }
    int count = FItems->Count();
    int target = -1;
    switch (key) {
    case VK_UP: target = FItemIndex <= 0 ? 0 : FItemIndex - 1; break;
    case VK_DOWN: target = FItemIndex + 1 >= count ? count - 1 : FItemIndex + 1; break;
    case VK_PRIOR: target = std::max(0, FItemIndex - FDropDownCount); break;
    // Counts from item 0 when none is chosen: with 20 items and a DropDownCount of 8 the first
    // press goes to 8, then 16, then 19.
    case VK_NEXT: target = std::min(count - 1, std::max(FItemIndex, 0) + FDropDownCount); break;
    case VK_HOME:
    case VK_END:
        if (HasEdit()) break;
        target = key == VK_HOME ? 0 : count - 1;
        break;
    default: break;
    }
    if (target >= 0 && count > 0) {
        // Keeps the list open when it is open.
        bool dropped = FDroppedDown;
        // PickItem closes the list, hence the reopening after it. OnCloseUp and OnDropDown
        // therefore both run for such a key.
        PickItem(target);
        if (dropped && FStyle != csSimple) SetDroppedDown(true);
        return;
    }
    if (!HasEdit()) return;
    TTextBuffer edited = FBuffer;
    bool extend = shift.Contains(ssShift);
    switch (key) {
    case VK_LEFT: edited.SetCaret(edited.Caret() - 1, extend); break;
    case VK_RIGHT: edited.SetCaret(edited.Caret() + 1, extend); break;
    case VK_HOME: edited.SetCaret(0, extend); break;
    case VK_END: edited.SetCaret(edited.Length(), extend); break;
    case VK_DELETE:
        if (!edited.DeleteForward()) return;
        break;
    default: return;
    }
    EditChanged(edited);
}

void TComboBox::CharDefault(char32_t ch) {
    if (!HasEdit()) {
        // A letter chooses the next item that starts with it.
        if (ch < 32 || FItems->Count() == 0) return;
        char32_t wanted = UnicodeUpper(ch);
        int count = FItems->Count();
        // Starts after the chosen item and wraps round to end on it: with 4 items and item 2
        // chosen the order is 3, 0, 1, 2. With none chosen it starts at 0.
        for (int step = 1; step <= count; ++step) {
            int i = ((FItemIndex < 0 ? -1 : FItemIndex) + step) % count;
            std::u32string item = Utf8ToChars(FItems->Strings(i));
            if (!item.empty() && UnicodeUpper(item[0]) == wanted) {
                PickItem(i);
                return;
            }
        }
        return;
    }
    TTextBuffer edited = FBuffer;
    if (ch == 8) {
        if (!edited.DeleteBackward()) return;
    } else if (ch >= 32) {
        // The selection will be replaced, so it does not count. With a limit of 5 and 5
        // characters, typing is refused, but with 2 of them selected 5 - 2 + 1 = 4 fits. A limit
        // of 0 means none.
        if (FMaxLength > 0 && edited.Length() - edited.SelLength() + 1 > FMaxLength) return;
        edited.ReplaceSelection(std::u32string(1, ch));
    } else {
        return;
    }
    EditChanged(edited);
}

void TComboBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // A press on the button part (or anywhere without an edit) opens or
    // closes the list; one on the edit part places the caret.
    if (button == mbLeft && !PlaceCaret(shift, x, y) && !shift.Contains(ssDouble) && FStyle != csSimple &&
        (!HasEdit() || x >= Width() - kButtonWidth))
        SetDroppedDown(!FDroppedDown);
    TWinControl::MouseDown(button, shift, x, y);
}

void TComboBox::DefaultHandler(TMessage& message) {
    switch (message.Msg) {
    case WM_KEYDOWN:
    // Keys pressed with Alt come as WM_SYSKEYDOWN, so Alt+Down would not open the list without
    // this case.
    case WM_SYSKEYDOWN:
        KeyDownDefault(static_cast<Word>(message.WParam), KeyDataToShiftState(message.LParam));
        return;
    case WM_CHAR: CharDefault(static_cast<char32_t>(message.WParam)); return;
    default: TWinControl::DefaultHandler(message); return;
    }
}

void TComboBox::WMGetDlgCode(TMessage& message) {
    // While the list is open Enter and Escape must come here to close it, rather than go to the
    // dialog's default and cancel buttons.
    message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | (FDroppedDown ? DLGC_WANTALLKEYS : 0);
}

void TComboBox::CMExit(TMessage& message) {
    // An open list must not outlast the focus.
    SetDroppedDown(false);
    TWinControl::CMExit(message);
}

} // namespace vcl
