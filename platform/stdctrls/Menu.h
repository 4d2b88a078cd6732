// TMenu: the base of the main menu and of popup menus: a tree of items
// under Items (the root item, which belongs to the menu), the images the
// items show, and owner drawing.
#pragma once

#include "platform/ui/ShortCutMenu.h"

#include "platform/classes/Component.h"
#include "platform/stdctrls/MenuItem.h"

namespace vcl {

class TImageList;

class TMenu : public TComponent, public IShortCutMenu {
    VCL_CLASS(TMenu, TComponent)

public:
    explicit TMenu(TComponent* owner);
    ~TMenu() override;

    TMenuItem* Items() const { return FItems; }
    TImageList* Images() const { return FImages; }
    void SetImages(TImageList* images);
    bool OwnerDraw() const { return FOwnerDraw; }
    void SetOwnerDraw(bool value);

    // The enabled, visible item (at any depth) with that short cut; nullptr
    // when none.
    TMenuItem* FindShortCut(TShortCut shortCut) const;
    // Clicks the item of the key's short cut; true when there was one.
    bool IsShortCut(Word key, TShiftState shift) override;

    // An item of this menu was clicked (popup menus close).
    virtual void ItemClicked(TMenuItem* item) {}
    // Something in the tree changed (for the painting layer).
    virtual void Changed() {}

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TMenuItem* FItems;
    TImageList* FImages = nullptr;
    bool FOwnerDraw = false;
};

} // namespace vcl
