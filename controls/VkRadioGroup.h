// TVkRadioGroup: a radio group (the platform's TRadioGroup: one button per
// item in Columns (1..16) columns, ItemIndex kept inside -1..Count-1, the
// buttons rebuilt when the items change) whose buttons are TVkGroupButtons
// (TVkRadioButtons). The buttons belong to the group and are not stored in
// form files.
#pragma once

#include "controls/VkRadioButton.h"
#include "platform/stdctrls/RadioGroup.h"

namespace kqxr {

class TVkRadioGroup;

class TVkGroupButton : public TVkRadioButton {
    VCL_CLASS(TVkGroupButton, TVkRadioButton)

public:
    explicit TVkGroupButton(TVkRadioGroup* group);
    ~TVkGroupButton() override;

    // The user's click: checks the button and tells the group; a click
    // that arrives while the previous one is still handled is ignored, and
    // an error it raises goes to the application's exception handler.
    void Click() override;

protected:
    void KeyPress(char16_t& key) override;
    void KeyDown(vcl::Word& key, vcl::TShiftState shift) override;

private:
    TVkRadioGroup* FGroup;
    bool FInClick = false;
};

// The platform's radio group with the suite's buttons: the layout, the
// items and ItemIndex are the platform's.
class TVkRadioGroup : public vcl::TRadioGroup {
    VCL_CLASS(TVkRadioGroup, vcl::TRadioGroup)
    friend class TVkGroupButton;

public:
    explicit TVkRadioGroup(vcl::TComponent* owner);
    ~TVkRadioGroup() override;

protected:
    vcl::TRadioButton* CreateButton() override;
};

} // namespace kqxr
