#include "controls/VkRadioGroup.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/rtl/Exception.h"
#include "platform/stdctrls/TextMeasure.h"
#include "platform/ui/Application.h"

#include <algorithm>
#include <string>

namespace kqxr {

using namespace vcl;

const TClassInfo& TVkGroupButton::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TVkGroupButton>("TVkGroupButton").Build();
    return info;
}

TVkGroupButton::TVkGroupButton(TVkRadioGroup* group) : TVkRadioButton(group), FGroup(group) {}

TVkGroupButton::~TVkGroupButton() = default;

void TVkGroupButton::Click() {
    if (FInClick) return;
    FInClick = true;
    try {
        TVkRadioButton::Click();
        FGroup->ButtonClicked(this);
    } catch (const std::exception&) {
        Application->HandleException(this);
    }
    FInClick = false;
}

void TVkGroupButton::KeyPress(char16_t& key) {
    TVkRadioButton::KeyPress(key);
    FGroup->KeyPress(key);
}

void TVkGroupButton::KeyDown(Word& key, TShiftState shift) {
    TVkRadioButton::KeyDown(key, shift);
    FGroup->KeyDown(key, shift);
}

const TClassInfo& TVkRadioGroup::StaticClassInfo() {
    using C = TVkRadioGroup;
    static const TClassInfo info = TClassBuilder<C>("TVkRadioGroup")
        .Property<&C::Columns, &C::SetColumns>("Columns")
        .Property<&C::Items, &C::SetItems>("Items")
        .Property<&C::ItemIndex, &C::SetItemIndex>("ItemIndex")
        .Build();
    return info;
}

TVkRadioGroup::TVkRadioGroup(TComponent* owner)
    : TGroupBox(owner), FItems(std::make_unique<TItemStrings>(static_cast<IItemListener&>(*this))) {}

TVkRadioGroup::~TVkRadioGroup() {
    // The buttons are children: the window control frees them.
    FButtons.clear();
}

TStrings* TVkRadioGroup::Items() const { return FItems.get(); }

void TVkRadioGroup::SetItems(TStrings* items) { FItems->Assign(items); }

TVkGroupButton* TVkRadioGroup::Buttons(int index) const {
    if (index < 0 || index >= ButtonCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return FButtons[static_cast<std::size_t>(index)];
}

void TVkRadioGroup::SetItemIndex(int index) {
    // While reading, the items may come later: Loaded applies the value.
    if (ComponentState().Contains(csReading)) {
        FItemIndex = index;
        return;
    }
    index = std::clamp(index, -1, FItems->Count() - 1);
    if (index == FItemIndex) return;
    FItemIndex = index;
    CheckButton();
    Invalidate();
    Click();
}

void TVkRadioGroup::SetColumns(int value) {
    value = std::clamp(value, 1, 16);
    if (value == FColumns) return;
    FColumns = value;
    ArrangeButtons();
    Invalidate();
}

void TVkRadioGroup::Loaded() {
    TGroupBox::Loaded();
    FItemIndex = std::clamp(FItemIndex, -1, FItems->Count() - 1);
    UpdateButtons();
}

void TVkRadioGroup::ButtonClicked(TVkGroupButton* button) {
    if (FUpdating) return;
    auto it = std::find(FButtons.begin(), FButtons.end(), button);
    if (it == FButtons.end()) return;
    int index = static_cast<int>(it - FButtons.begin());
    if (index == FItemIndex) return;
    FItemIndex = index;
    Invalidate();
    Click();
}

void TVkRadioGroup::ItemsChanged() {
    if (ComponentState().Contains(csReading)) return;
    if (FItemIndex >= FItems->Count()) FItemIndex = FItems->Count() - 1;
    UpdateButtons();
}

void TVkRadioGroup::UpdateButtons() {
    FUpdating = true;
    while (static_cast<int>(FButtons.size()) > FItems->Count()) {
        TVkGroupButton* button = FButtons.back();
        FButtons.pop_back();
        delete button;
    }
    while (static_cast<int>(FButtons.size()) < FItems->Count()) {
        auto* button = new TVkGroupButton(this);
        button->SetParent(this);
        FButtons.push_back(button);
    }
    for (int i = 0; i < ButtonCount(); ++i) {
        TVkGroupButton* button = FButtons[static_cast<std::size_t>(i)];
        button->SetCaption(FItems->Strings(i));
        button->SetEnabled(Enabled());
    }
    FUpdating = false;
    CheckButton();
    ArrangeButtons();
}

void TVkRadioGroup::CheckButton() {
    FUpdating = true;
    for (int i = 0; i < ButtonCount(); ++i) FButtons[static_cast<std::size_t>(i)]->SetChecked(i == FItemIndex);
    FUpdating = false;
}

void TVkRadioGroup::ArrangeButtons() {
    if (FButtons.empty()) return;
    int count = ButtonCount();
    int perColumn = (count + FColumns - 1) / FColumns;
    int buttonWidth = (Width() - 10) / FColumns;
    int textHeight = vcl::TextHeight(*Font());
    int h = std::max(0, Height() - textHeight - 5);
    int buttonHeight = h / perColumn;
    int topMargin = textHeight + 1 + (h % perColumn) / 2;
    for (int i = 0; i < count; ++i) {
        int left = (i / perColumn) * buttonWidth + 8;
        FButtons[static_cast<std::size_t>(i)]->SetBounds(left, (i % perColumn) * buttonHeight + topMargin,
                                                         buttonWidth, buttonHeight);
    }
}

void TVkRadioGroup::BoundsChanged(bool sizeChanged) {
    TGroupBox::BoundsChanged(sizeChanged);
    if (sizeChanged) ArrangeButtons();
}

void TVkRadioGroup::CMFontChanged(TMessage& message) {
    TGroupBox::CMFontChanged(message);
    ArrangeButtons();
}

void TVkRadioGroup::CMEnabledChanged(TMessage& message) {
    TGroupBox::CMEnabledChanged(message);
    for (TVkGroupButton* button : FButtons) button->SetEnabled(Enabled());
}

} // namespace kqxr
