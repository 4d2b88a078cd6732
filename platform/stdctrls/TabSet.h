// TTabSet: a row of tabs (Tabs) with one chosen (TabIndex, -1..Count-1).
// The user's choice (a click, SelectNext) asks OnChange, which can refuse;
// setting TabIndex from code runs no event. TabIndex follows its tab as
// tabs come and go.
#pragma once

#include "platform/classes/Events.h"
#include "platform/stdctrls/ItemStrings.h"
#include "platform/ui/CustomControl.h"

#include <memory>

namespace vcl {

// NewTab; AllowChange may be cleared.
using TTabChangeEvent = TEvent<"TTabChangeEvent", TObject*, int, bool&>;

class TTabSet : public TCustomControl, private IItemListener {
    VCL_CLASS(TTabSet, TCustomControl)

public:
    explicit TTabSet(TComponent* owner);
    ~TTabSet() override;

    TStrings* Tabs() const;
    void SetTabs(TStrings* tabs);
    int TabIndex() const { return FTabIndex; }
    void SetTabIndex(int index);
    // The user chooses tab index; false when refused.
    bool ChangeTab(int index);
    void SelectNext(bool goForward);
    TRect TabRect(int index) const;

    TTabChangeEvent OnChange;

    void Loaded() override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    void ItemInserted(int index) override;
    void ItemDeleted(int index) override;
    void ItemsCleared() override { FTabIndex = -1; }
    void ItemsReordering() override {}
    void ItemsReordered() override {}
    void ItemsChanged() override { Invalidate(); }

    std::unique_ptr<TItemStrings> FTabs;
    int FTabIndex = -1;
};

} // namespace vcl
