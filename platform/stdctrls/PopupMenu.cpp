/*
 * Keeps the state of a popup menu: where it opened, for which component, how often, and whether it
 * is open now. A right click enters through PopupFor, which records the control and goes on to
 * Popup; a clicked item ends in CloseMenu.
 */
#include "platform/stdctrls/PopupMenu.h"

#include "platform/classes/ClassBuilder.h"

namespace vcl {

const TTypeInfo& PopupMenuPropType() { return TPopupMenu::StaticClassInfo().TypeInfo(); }

const TClassInfo& TPopupMenu::StaticClassInfo() {
    using C = TPopupMenu;
    static const TClassInfo info = TClassBuilder<C>("TPopupMenu")
                                       .Property<&C::Alignment, &C::SetAlignment>("Alignment")
                                       .Property<&C::AutoPopup, &C::SetAutoPopup>("AutoPopup")
                                       .Field<&C::OnPopup>("OnPopup")
                                       .Build();
    return info;
}

TPopupMenu::TPopupMenu(TComponent* owner) : TMenu(owner) {}

TPopupMenu::~TPopupMenu() = default;

void TPopupMenu::Popup(int x, int y) {
    FPopupPoint = TPoint{x, y};
    // The handler already sees the new PopupPoint, but IsOpen and PopupCount change only after it
    // returns.
    DoPopup();
    FOpen = true;
    ++FPopupCount;
}

void TPopupMenu::DoPopup() {
    if (OnPopup) OnPopup(this);
}

void TPopupMenu::SetPopupComponent(TComponent* component) {
    if (component == FPopupComponent) return;
    // Moves the free notification from the old component to the new one, so that Notification can
    // clear the pointer when the component is destroyed.
    if (FPopupComponent != nullptr) RemoveFreeNotification(FPopupComponent);
    FPopupComponent = component;
    if (FPopupComponent != nullptr) FreeNotification(FPopupComponent);
}

void TPopupMenu::CloseMenu() { FOpen = false; }

void TPopupMenu::PopupFor(TControl* control, int x, int y) {
    if (!FAutoPopup) return;
    // Set before Popup so that OnPopup can read PopupComponent.
    SetPopupComponent(control);
    Popup(x, y);
}

void TPopupMenu::ItemClicked(TMenuItem*) { CloseMenu(); }

void TPopupMenu::Notification(TComponent* component, TOperation operation) {
    TMenu::Notification(component, operation);
    if (operation == opRemove && component == FPopupComponent) FPopupComponent = nullptr;
}

} // namespace vcl
