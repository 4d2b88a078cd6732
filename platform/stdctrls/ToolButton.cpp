/*
 * Implements a tool bar's button: joining and leaving the bar, the down state of check buttons and
 * the drop-down menu. FToolBar is null outside a bar, and its list of buttons decides both Index
 * and which check buttons form a group. A mouse press goes through MouseDown, which handles the
 * arrow part, and a click through Click, which opens a menu or changes the down state before
 * passing the click on. Changes that matter to the layout are handed to the bar's ArrangeButtons.
 */
#include "platform/stdctrls/ToolButton.h"

#include "platform/stdctrls/PopupMenu.h"
#include "platform/stdctrls/Publish.h"
#include "platform/stdctrls/ToolBar.h"

#include <algorithm>

namespace vcl {

const TClassInfo& TToolButton::StaticClassInfo() {
    using C = TToolButton;
    static const TClassInfo info = [] {
        TClassBuilder<C> b("TToolButton");
        PublishGroups(b, pgCaption | pgEnabled | pgHints | pgPopupMenu | pgVisible | pgClick |
                             pgDblClick | pgMouse);
        b.Property<&C::AllowAllUp, &C::SetAllowAllUp>("AllowAllUp")
            .Property<&C::Down, &C::SetDown>("Down")
            .Property<&C::DropdownMenu, &C::SetDropdownMenu>("DropdownMenu")
            .Property<&C::Grouped, &C::SetGrouped>("Grouped")
            .Property<&C::ImageIndex, &C::SetImageIndex>("ImageIndex")
            .Property<&C::Indeterminate, &C::SetIndeterminate>("Indeterminate")
            .Property<&C::Marked, &C::SetMarked>("Marked")
            .Property<&C::Style, &C::SetStyle>("Style")
            .Property<&C::Wrap, &C::SetWrap>("Wrap");
        return b.Build();
    }();
    return info;
}

TToolButton::TToolButton(TComponent* owner) : TGraphicControl(owner) {
    SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks});
    // The same size as a new bar's ButtonWidth and ButtonHeight.
    SetBounds(0, 0, 23, 22);
}

TToolButton::~TToolButton() {
    Destroying();
    // FToolBar is already null if the bar was destroyed first, as its destructor clears the
    // pointer.
    if (FToolBar != nullptr) FToolBar->RemoveButton(this);
}

// Leaves the old bar before the parent changes and joins the new one after, so the new bar's
// layout finds the parent in place. A parent that isn't a tool bar, or null, counts as no bar.
void TToolButton::SetParent(TWinControl* parent) {
    auto* bar = dynamic_cast<TToolBar*>(parent);
    // Setting the same bar again must not append the button twice or cost it its place.
    if (bar == FToolBar) return TGraphicControl::SetParent(parent);
    if (FToolBar != nullptr) FToolBar->RemoveButton(this);
    TGraphicControl::SetParent(parent);
    if (bar != nullptr) bar->InsertButton(this);
}

int TToolButton::Index() const { return FToolBar != nullptr ? FToolBar->IndexOf(this) : -1; }

void TToolButton::SetStyle(TToolButtonStyle value) {
    if (value == FStyle) return;
    // Read before FStyle changes: a separator turned into a divider keeps its width, while a
    // button turned into either shrinks to 8.
    bool wasGap = FStyle == tbsSeparator || FStyle == tbsDivider;
    FStyle = value;
    // A gap keeps its own width; a button takes the bar's.
    if (!wasGap && (value == tbsSeparator || value == tbsDivider)) SetWidth(8);
    Invalidate();
    if (FToolBar != nullptr) FToolBar->ArrangeButtons();
}

// Walks both ways from this button until a neighbour isn't a grouped check button, and leaves out
// the button itself. With grouped check buttons at 0, 1 and 3 and a separator at 2, button 1 gets
// button 0 and button 3 gets an empty result. Hidden buttons count like visible ones.
std::vector<TToolButton*> TToolButton::Group() const {
    std::vector<TToolButton*> group;
    if (FToolBar == nullptr || !FGrouped || FStyle != tbsCheck) return group;
    int index = Index();
    int first = index, last = index;
    auto inGroup = [&](int i) {
        TToolButton* b = FToolBar->Buttons(i);
        return b->FGrouped && b->FStyle == tbsCheck;
    };
    while (first > 0 && inGroup(first - 1)) --first;
    while (last + 1 < FToolBar->ButtonCount() && inGroup(last + 1)) ++last;
    for (int i = first; i <= last; ++i)
        if (i != index) group.push_back(FToolBar->Buttons(i));
    return group;
}

void TToolButton::SetDown(bool value) {
    if (value == FDown) return;
    // In a group one button stays down unless all may be up.
    std::vector<TToolButton*> group = Group();
    // Raising the down button of a group is refused, since another one going down is what releases
    // it.
    if (!value && !group.empty() && !FAllowAllUp) return;
    FDown = value;
    if (value)
        for (TToolButton* other : group)
            if (other->FDown) {
                // Written directly: SetDown(false) on the other button would be refused by the
                // rule above unless it has AllowAllUp.
                other->FDown = false;
                other->Invalidate();
            }
    Invalidate();
}

void TToolButton::SetDropdownMenu(TPopupMenu* menu) {
    if (menu == FDropdownMenu) return;
    // The menu isn't owned; the notification lets Notification clear the pointer when the menu is
    // freed.
    if (FDropdownMenu != nullptr) RemoveFreeNotification(FDropdownMenu);
    FDropdownMenu = menu;
    if (FDropdownMenu != nullptr) FreeNotification(FDropdownMenu);
}

void TToolButton::SetImageIndex(int value) {
    if (value == FImageIndex) return;
    FImageIndex = value;
    Invalidate();
}

void TToolButton::SetIndeterminate(bool value) {
    if (value == FIndeterminate) return;
    FIndeterminate = value;
    Invalidate();
}

void TToolButton::SetMarked(bool value) {
    if (value == FMarked) return;
    FMarked = value;
    Invalidate();
}

void TToolButton::SetWrap(bool value) {
    if (value == FWrap) return;
    FWrap = value;
    if (FToolBar != nullptr) FToolBar->ArrangeButtons();
}

bool TToolButton::CheckMenuDropdown() {
    if (FDropdownMenu == nullptr) return false;
    // The bottom left corner of the button, in screen coordinates.
    TPoint p = ClientToScreen(TPoint{0, Height()});
    FDropdownMenu->SetPopupComponent(this);
    FDropdownMenu->Popup(p.X, p.Y);
    return true;
}

void TToolButton::Click() {
    if (FStyle == tbsSeparator || FStyle == tbsDivider) return;
    // A push button with a menu stops here, so its OnClick doesn't run.
    if (FStyle == tbsButton && FDropdownMenu != nullptr) {
        CheckMenuDropdown();
        return;
    }
    if (FStyle == tbsCheck) {
        // In a group a click on the button that is down changes nothing unless AllowAllUp is set;
        // outside a group each click toggles.
        if (!Group().empty()) {
            if (!FDown) SetDown(true);
            else if (FAllowAllUp) SetDown(false);
        } else {
            SetDown(!FDown);
        }
    }
    // Runs after the state change, so a click handler sees the new Down value. It runs even when
    // the group left the state as it was.
    TGraphicControl::Click();
}

void TToolButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // At 37 wide the arrow part starts at x = 23.
    if (button == mbLeft && FStyle == tbsDropDown && x >= Width() - DropDownWidth) {
        // The arrow opens the menu; the release is no click.
        SetControlState(ControlState() - TControlState{csClicked});
        CheckMenuDropdown();
    }
    TGraphicControl::MouseDown(button, shift, x, y);
}

void TToolButton::Notification(TComponent* component, TOperation operation) {
    TGraphicControl::Notification(component, operation);
    if (operation == opRemove && component == FDropdownMenu) FDropdownMenu = nullptr;
}

void TToolButton::CMTextChanged(TMessage& message) {
    TGraphicControl::CMTextChanged(message);
    // Only a bar that shows captions is affected by the text.
    if (FToolBar != nullptr && FToolBar->ShowCaptions()) FToolBar->ArrangeButtons();
}

} // namespace vcl
