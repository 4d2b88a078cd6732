// TPopupMenu: a menu shown at a point, by a right click on a control that
// has it as PopupMenu (when AutoPopup is on) or by Popup(x, y).
//
// Headless the menu does not wait for a choice: Popup runs OnPopup, records
// where and for which control the menu opened and returns; a test or a
// script then clicks one of its items (TMenuItem::Click), which closes it.
// The painting layer shows the open menu and clicks the chosen item.
#pragma once

#include "platform/render/Geometry.h"
#include "platform/stdctrls/Menu.h"
#include "platform/ui/Control.h"

namespace vcl {

VCL_DECLARE_ENUM(TPopupAlignment, paLeft, paRight, paCenter)

class TPopupMenu : public TMenu, public IPopupMenu {
    VCL_CLASS(TPopupMenu, TMenu)

public:
    explicit TPopupMenu(TComponent* owner);
    ~TPopupMenu() override;

    bool AutoPopup() const { return FAutoPopup; }
    void SetAutoPopup(bool value) { FAutoPopup = value; }
    TPopupAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TPopupAlignment value) { FAlignment = value; }

    // Opens the menu at the screen point (x, y): OnPopup, then it is open.
    virtual void Popup(int x, int y);
    // The control the menu was last opened for (nullptr: opened by code).
    TComponent* PopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(TComponent* component);
    // Open now (until an item is clicked or CloseMenu).
    bool IsOpen() const { return FOpen; }
    void CloseMenu();
    TPoint PopupPoint() const { return FPopupPoint; }
    // How many times the menu has opened.
    int PopupCount() const { return FPopupCount; }

    // IPopupMenu: a right click on control.
    void PopupFor(TControl* control, int x, int y) override;
    void ItemClicked(TMenuItem* item) override;

    TNotifyEvent OnPopup;

protected:
    virtual void DoPopup();
    void Notification(TComponent* component, TOperation operation) override;

private:
    bool FAutoPopup = true;
    TPopupAlignment FAlignment = paLeft;
    TComponent* FPopupComponent = nullptr;
    bool FOpen = false;
    TPoint FPopupPoint;
    int FPopupCount = 0;
};

} // namespace vcl
