// TRadioGroup: a group box holding one radio button per item. ItemIndex
// (kept inside -1..Count-1) checks its button; a change of ItemIndex, from
// the user's click or from code, runs OnClick. The buttons belong to the
// group (they are not components of the form) and are rebuilt whenever the
// items change; Columns (1..16) spreads them over columns.
#pragma once

#include "platform/stdctrls/GroupBox.h"
#include "platform/stdctrls/ItemStrings.h"

#include <memory>
#include <vector>

namespace vcl {

class TRadioButton;

class TRadioGroup : public TGroupBox, private IItemListener {
    VCL_CLASS(TRadioGroup, TGroupBox)

public:
    explicit TRadioGroup(TComponent* owner);
    ~TRadioGroup() override;

    TStrings* Items() const;
    void SetItems(TStrings* items);
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int index);
    int Columns() const { return FColumns; }
    void SetColumns(int value);
    int ButtonCount() const { return static_cast<int>(FButtons.size()); }
    TRadioButton* Buttons(int index) const;

    void Loaded() override;

    // The handler of the buttons' clicks.
    void ButtonClick(TObject* sender);

protected:
    // A new button for one item, owned and parented by the group; a
    // descendant that uses its own button class overrides it (its buttons
    // then tell the group of their clicks through ButtonClick).
    virtual TRadioButton* CreateButton();

    void BoundsChanged(bool sizeChanged) override;
    void CMFontChanged(TMessage& message) override;
    void CMEnabledChanged(TMessage& message) override;

private:
    void ItemInserted(int) override {}
    void ItemDeleted(int) override {}
    void ItemsCleared() override {}
    void ItemsReordering() override {}
    void ItemsReordered() override {}
    void ItemsChanged() override;

    void UpdateButtons();
    void ArrangeButtons();
    void CheckButton();

    std::unique_ptr<TItemStrings> FItems;
    std::vector<TRadioButton*> FButtons;
    int FItemIndex = -1;
    int FColumns = 1;
    bool FUpdating = false;
};

} // namespace vcl
