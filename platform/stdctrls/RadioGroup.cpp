/*
 * Shows a list of strings as radio buttons, one per item, and keeps FItemIndex and the checked
 * button in agreement. Changes to the items arrive in ItemsChanged, which has UpdateButtons match
 * the buttons to the list; a button checked by the user arrives in ButtonClick. FUpdating is set
 * while the group itself changes the buttons, so their OnClick is not taken for the user's choice.
 * During reading the index is only stored, and Loaded brings everything into line.
 */
#include "platform/stdctrls/RadioGroup.h"

#include "platform/rtl/Exception.h"
#include "platform/stdctrls/Publish.h"
#include "platform/stdctrls/RadioButton.h"
#include "platform/stdctrls/TextMeasure.h"

#include <algorithm>

namespace vcl {

const TClassInfo& TRadioGroup::StaticClassInfo() {
    using C = TRadioGroup;
    static const TClassInfo info = [] {
        TClassBuilder<C> b("TRadioGroup");
        b.Property<&C::Columns, &C::SetColumns>("Columns")
            .Property<&C::Items, &C::SetItems>("Items")
            .Property<&C::ItemIndex, &C::SetItemIndex>("ItemIndex");
        return b.Build();
    }();
    return info;
}

TRadioGroup::TRadioGroup(TComponent* owner)
    : TGroupBox(owner), FItems(std::make_unique<TItemStrings>(static_cast<IItemListener&>(*this))) {}

TRadioGroup::~TRadioGroup() {
    // The buttons are children: the window control frees them. Forget them.
    FButtons.clear();
}

TStrings* TRadioGroup::Items() const { return FItems.get(); }

void TRadioGroup::SetItems(TStrings* items) { FItems->Assign(items); }

TRadioButton* TRadioGroup::Buttons(int index) const {
    if (index < 0 || index >= ButtonCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return FButtons[static_cast<std::size_t>(index)];
}

void TRadioGroup::SetItemIndex(int index) {
    // While reading, the items may come later: the value is applied in Loaded.
    if (ComponentState().Contains(csReading)) {
        FItemIndex = index;
        return;
    }
    // With 3 items, 7 becomes 2; with none, any index becomes -1, meaning no choice.
    index = std::clamp(index, -1, FItems->Count() - 1);
    if (index == FItemIndex) return;
    FItemIndex = index;
    // The buttons' own clicks are ignored during this call, so the Click below is the only one the
    // group runs.
    CheckButton();
    Invalidate();
    Click();
}

void TRadioGroup::SetColumns(int value) {
    // The lower limit also keeps ArrangeButtons from dividing by zero.
    value = std::clamp(value, 1, 16);
    if (value == FColumns) return;
    FColumns = value;
    ArrangeButtons();
    Invalidate();
}

void TRadioGroup::Loaded() {
    TGroupBox::Loaded();
    // Only now are the items known, so the stored index can be limited; no Click runs for it.
    FItemIndex = std::clamp(FItemIndex, -1, FItems->Count() - 1);
    UpdateButtons();
}

// The button has already unchecked its siblings, so only the index has to follow.
void TRadioGroup::ButtonClick(TObject* sender) {
    if (FUpdating) return;
    auto it = std::find(FButtons.begin(), FButtons.end(), sender);
    if (it == FButtons.end()) return;
    int index = static_cast<int>(it - FButtons.begin());
    if (index == FItemIndex) return;
    FItemIndex = index;
    Invalidate();
    Click();
}

void TRadioGroup::ItemsChanged() {
    if (ComponentState().Contains(csReading)) return;
    // If the chosen last item of five goes, index 4 becomes 3; an emptied list gives -1. Click
    // does not run.
    if (FItemIndex >= FItems->Count()) FItemIndex = FItems->Count() - 1;
    UpdateButtons();
}

// Reuses existing buttons, adding or removing at the end only, then rewrites the captions, since
// an item may have changed anywhere in the list.
void TRadioGroup::UpdateButtons() {
    FUpdating = true;
    while (static_cast<int>(FButtons.size()) > FItems->Count()) {
        TRadioButton* button = FButtons.back();
        // Taken out of the list before it is deleted, so FButtons never holds a dead pointer.
        FButtons.pop_back();
        delete button;
    }
    while (static_cast<int>(FButtons.size()) < FItems->Count()) {
        TRadioButton* button = CreateButton();
        button->SetParent(this);
        FButtons.push_back(button);
    }
    for (int i = 0; i < ButtonCount(); ++i) {
        TRadioButton* button = FButtons[static_cast<std::size_t>(i)];
        button->SetCaption(FItems->Strings(i));
        button->SetEnabled(Enabled());
    }
    FUpdating = false;
    // Runs after FUpdating is cleared because CheckButton sets and clears the same flag, which
    // does not nest.
    CheckButton();
    ArrangeButtons();
}

TRadioButton* TRadioGroup::CreateButton() {
    auto* button = new TRadioButton(this);
    button->OnClick = MakeEvent<&TRadioGroup::ButtonClick>(this);
    return button;
}

void TRadioGroup::CheckButton() {
    FUpdating = true;
    for (int i = 0; i < ButtonCount(); ++i) FButtons[static_cast<std::size_t>(i)]->SetChecked(i == FItemIndex);
    FUpdating = false;
}

void TRadioGroup::ArrangeButtons() {
    // Without buttons perColumn would be 0 and the divisions below would fail.
    if (FButtons.empty()) return;
    int count = ButtonCount();
    // Rounds up, and columns fill from top to bottom: 7 buttons in 3 columns give 3 per column, so
    // button 4 is the second one in the second column.
    int perColumn = (count + FColumns - 1) / FColumns;
    int buttonWidth = (Width() - 10) / FColumns;
    int textHeight = vcl::TextHeight(*Font());
    int h = std::max(0, Height() - textHeight - 5);
    int buttonHeight = h / perColumn;
    // Half of the height left over goes above the buttons: height 107 and text height 13 give h
    // 89, three rows of 29 and a top margin of 14 + 1 = 15.
    int topMargin = textHeight + 1 + (h % perColumn) / 2;
    for (int i = 0; i < count; ++i)
        FButtons[static_cast<std::size_t>(i)]->SetBounds((i / perColumn) * buttonWidth + 8,
                                                         (i % perColumn) * buttonHeight + topMargin,
                                                         buttonWidth, buttonHeight);
}

void TRadioGroup::BoundsChanged(bool sizeChanged) {
    TGroupBox::BoundsChanged(sizeChanged);
    // The buttons' places depend on the group's size, not on its position.
    if (sizeChanged) ArrangeButtons();
}

void TRadioGroup::CMFontChanged(TMessage& message) {
    TGroupBox::CMFontChanged(message);
    // The text height sets the top margin and the room left for the buttons.
    ArrangeButtons();
}

void TRadioGroup::CMEnabledChanged(TMessage& message) {
    TGroupBox::CMEnabledChanged(message);
    for (TRadioButton* button : FButtons) button->SetEnabled(Enabled());
}

} // namespace vcl
