/*
 * Owns the root item of a menu tree and answers short cuts by searching that tree. A key and its
 * shift state are packed into a short cut, matched depth first against the items, and the match is
 * clicked. New images or a new owner drawing setting are reported through Changed, which derived
 * menus may override.
 */
#include "platform/stdctrls/Menu.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/stdctrls/ImageList.h"

namespace vcl {

const TClassInfo& TMenu::StaticClassInfo() {
    using C = TMenu;
    static const TClassInfo info = TClassBuilder<C>("TMenu")
                                       .Property<&C::Images, &C::SetImages>("Images")
                                       .Property<&C::OwnerDraw, &C::SetOwnerDraw>("OwnerDraw")
                                       .NotCreatable()
                                       .Build();
    return info;
}

TMenu::TMenu(TComponent* owner) : TComponent(owner), FItems(new TMenuItem(nullptr)) { FItems->FMenu = this; }

// The root item has no owner, so it is freed here, and its sub-items go with it. Changed calls
// made meanwhile run TMenu's own empty version, since the derived part is already gone.
TMenu::~TMenu() {
    Destroying();
    delete FItems;
}

void TMenu::SetImages(TImageList* images) {
    if (images == FImages) return;
    if (FImages != nullptr) RemoveFreeNotification(FImages);
    FImages = images;
    if (FImages != nullptr) FreeNotification(FImages);
    Changed();
}

void TMenu::SetOwnerDraw(bool value) {
    if (value == FOwnerDraw) return;
    FOwnerDraw = value;
    Changed();
}

void TMenu::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == FImages) FImages = nullptr;
}

namespace {
// A disabled or hidden item is skipped with its whole subtree. An item that has sub-items never
// matches itself.
TMenuItem* FindShortCutIn(const TMenuItem* parent, TShortCut shortCut) {
    for (int i = 0; i < parent->Count(); ++i) {
        TMenuItem* item = parent->Items(i);
        if (!item->Enabled() || !item->Visible()) continue;
        if (item->ShortCut() == shortCut && item->Count() == 0) return item;
        if (TMenuItem* found = FindShortCutIn(item, shortCut)) return found;
    }
    return nullptr;
}
} // namespace

TMenuItem* TMenu::FindShortCut(TShortCut shortCut) const {
    if (shortCut == scNone) return nullptr;
    return FindShortCutIn(FItems, shortCut);
}

bool TMenu::IsShortCut(Word key, TShiftState shift) {
    TMenuItem* item = FindShortCut(vcl::ShortCut(key, shift));
    if (item == nullptr) return false;
    item->Click();
    return true;
}

} // namespace vcl
