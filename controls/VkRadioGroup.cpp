/*
 * Supplies a radio group with buttons that hand their clicks and keys on to it. The group creates
 * each button through CreateButton and is both its owner and the target of its FGroup pointer.
 */
#include "controls/VkRadioGroup.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/ui/Application.h"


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
    // Set before the base click, so a click raised from within it or from the group's ButtonClick
    // returns at once.
    FInClick = true;
    try {
        TVkRadioButton::Click();
        FGroup->ButtonClick(this);
    } catch (const std::exception&) {
        Application->HandleException(this);
    }
    FInClick = false;
}

void TVkGroupButton::KeyPress(char16_t& key) {
    TVkRadioButton::KeyPress(key);
    // The key is passed by reference, so the group sees whatever the button's own handling left in
    // it.
    FGroup->KeyPress(key);
}

void TVkGroupButton::KeyDown(Word& key, TShiftState shift) {
    TVkRadioButton::KeyDown(key, shift);
    FGroup->KeyDown(key, shift);
}

const TClassInfo& TVkRadioGroup::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TVkRadioGroup>("TVkRadioGroup").Build();
    return info;
}

TVkRadioGroup::TVkRadioGroup(TComponent* owner) : TRadioGroup(owner) {}

TVkRadioGroup::~TVkRadioGroup() = default;

TRadioButton* TVkRadioGroup::CreateButton() { return new TVkGroupButton(this); }

} // namespace kqxr
