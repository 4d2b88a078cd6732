/*
 * Shows a row of tabs and keeps track of the chosen one by index. Clicks and SelectNext go through
 * ChangeTab, which asks OnChange before it calls SetTabIndex. The tab list reports its changes
 * back to this control, which shifts or clears the index and repaints.
 */
#include "platform/stdctrls/TabSet.h"

#include "platform/stdctrls/Publish.h"
#include "platform/stdctrls/TextMeasure.h"
#include "platform/ui/Keyboard.h"

#include <algorithm>

namespace vcl {

const TClassInfo& TTabSet::StaticClassInfo() {
    using C = TTabSet;
    static const TClassInfo info = [] {
        TClassBuilder<C> b("TTabSet");
        PublishGroups(b, pgAlign | pgFont | pgEnabled | pgHints | pgPopupMenu | pgVisible | pgTabs | pgClick |
                             pgMouse | pgFocusEvents);
        b.Property<&C::Tabs, &C::SetTabs>("Tabs")
            .Property<&C::TabIndex, &C::SetTabIndex>("TabIndex")
            .Field<&C::OnChange>("OnChange");
        return b.Build();
    }();
    return info;
}

TTabSet::TTabSet(TComponent* owner)
    : TCustomControl(owner), FTabs(std::make_unique<TItemStrings>(static_cast<IItemListener&>(*this))) {
    SetBounds(0, 0, 185, 21);
}

TTabSet::~TTabSet() = default;

TStrings* TTabSet::Tabs() const { return FTabs.get(); }

void TTabSet::SetTabs(TStrings* tabs) { FTabs->Assign(tabs); }

// With 3 tabs the range is -1..2, so 7 becomes 2; with none only -1 is left. While csReading is
// set the value is stored unchecked, and Loaded brings it into range.
void TTabSet::SetTabIndex(int index) {
    // A form file may set the index before the tabs.
    if (!ComponentState().Contains(csReading)) index = std::clamp(index, -1, FTabs->Count() - 1);
    if (index == FTabIndex) return;
    FTabIndex = index;
    Invalidate();
}

void TTabSet::Loaded() {
    TCustomControl::Loaded();
    FTabIndex = std::clamp(FTabIndex, -1, FTabs->Count() - 1);
}

// The handler runs before FTabIndex changes, so TabIndex still gives the old tab there. Choosing
// the current tab again returns false without an event.
bool TTabSet::ChangeTab(int index) {
    if (index < 0 || index >= FTabs->Count() || index == FTabIndex) return false;
    bool allow = true;
    if (OnChange) OnChange(this, index, allow);
    if (!allow) return false;
    SetTabIndex(index);
    return true;
}

void TTabSet::SelectNext(bool goForward) {
    int count = FTabs->Count();
    if (count == 0) return;
    // Going back adds count - 1 instead of subtracting, which keeps the sum from going negative:
    // with 3 tabs, 0 leads to 2. With no tab chosen, both directions try the first.
    int index = FTabIndex < 0 ? 0 : (FTabIndex + (goForward ? 1 : count - 1)) % count;
    ChangeTab(index);
}

// Adds up the widths of the tabs before it: captions of 30 and 40 pixels give 2..44 and 44..96. An
// index without a tab gives an empty rectangle.
TRect TTabSet::TabRect(int index) const {
    int x = 2;
    for (int i = 0; i < FTabs->Count(); ++i) {
        int width = vcl::TextWidth(*Font(), StripHotkey(FTabs->Strings(i))) + 12;
        if (i == index) return TRect::FromBounds(x, 0, width, Height());
        x += width;
    }
    return TRect{};
}

void TTabSet::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft && !shift.Contains(ssDouble))
        for (int i = 0; i < FTabs->Count(); ++i)
            if (TabRect(i).Contains(x, y)) {
                ChangeTab(i);
                break;
            }
    TCustomControl::MouseDown(button, shift, x, y);
}

// A tab put in at or before the chosen one pushes it along: with 2 chosen, an insertion at 2 makes
// it 3. An index of -1 stays.
void TTabSet::ItemInserted(int index) {
    if (FTabIndex >= index) ++FTabIndex;
}

// Deleting the chosen tab leaves none chosen, and no neighbour takes over. OnChange does not run.
void TTabSet::ItemDeleted(int index) {
    if (index == FTabIndex) FTabIndex = -1;
    else if (index < FTabIndex) --FTabIndex;
}

} // namespace vcl
