// TVkRadioGroup: a group box holding one TVkGroupButton (a TVkRadioButton)
// per item, laid out in Columns (1..16) columns. ItemIndex (kept inside
// -1..Count-1) checks its button; a click on a button sets ItemIndex and
// runs OnClick. Changing the items rebuilds the buttons and keeps ItemIndex
// below the item count. The buttons belong to the group and are not stored
// in form files.
#pragma once

#include "controls/VkRadioButton.h"
#include "platform/stdctrls/GroupBox.h"
#include "platform/stdctrls/ItemStrings.h"

#include <memory>
#include <vector>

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

class TVkRadioGroup : public vcl::TGroupBox, private vcl::IItemListener {
    VCL_CLASS(TVkRadioGroup, vcl::TGroupBox)
    friend class TVkGroupButton;

public:
    explicit TVkRadioGroup(vcl::TComponent* owner);
    ~TVkRadioGroup() override;

    vcl::TStrings* Items() const;
    void SetItems(vcl::TStrings* items);
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int index);
    int Columns() const { return FColumns; }
    void SetColumns(int value);
    int ButtonCount() const { return static_cast<int>(FButtons.size()); }
    TVkGroupButton* Buttons(int index) const;

    void Loaded() override;

protected:
    void BoundsChanged(bool sizeChanged) override;
    void CMFontChanged(vcl::TMessage& message) override;
    void CMEnabledChanged(vcl::TMessage& message) override;

private:
    void ItemInserted(int) override {}
    void ItemDeleted(int) override {}
    void ItemsCleared() override {}
    void ItemsReordering() override {}
    void ItemsReordered() override {}
    void ItemsChanged() override;
    void ButtonClicked(TVkGroupButton* button);
    void UpdateButtons();
    void ArrangeButtons();
    void CheckButton();

    std::unique_ptr<vcl::TItemStrings> FItems;
    std::vector<TVkGroupButton*> FButtons;
    int FItemIndex = -1;
    int FColumns = 1;
    bool FUpdating = false;
};

} // namespace kqxr
