/*
 * Keeps the state of a menu entry and the tree that entries form. Each item holds its parent and
 * its list of sub-items, and Insert and Remove keep the two links in step. The property setters
 * here ignore an equal value and otherwise call MenuChanged, which climbs to the root item and
 * tells its menu, if there is one. Click updates the check mark, informs the menu and then runs
 * OnClick.
 */
#include "platform/stdctrls/MenuItem.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/rtl/Exception.h"
#include "platform/stdctrls/Menu.h"

#include <algorithm>

namespace vcl {

const TTypeInfo& TypeInfoShortCut() {
    static const TTypeInfo info = [] {
        TTypeInfo t;
        t.Kind = tkInteger;
        t.Name = "TShortCut";
        t.MinValue = 0;
        t.MaxValue = 65535;
        return t;
    }();
    return info;
}

const TClassInfo& TMenuItem::StaticClassInfo() {
    using C = TMenuItem;
    static const TClassInfo info = TClassBuilder<C>("TMenuItem")
                                       .Property<&C::AutoCheck, &C::SetAutoCheck>("AutoCheck")
                                       .Property<&C::Caption, &C::SetCaption>("Caption")
                                       .Property<&C::Checked, &C::SetChecked>("Checked")
                                       .Property<&C::Default, &C::SetDefault>("Default")
                                       .Property<&C::Enabled, &C::SetEnabled>("Enabled")
                                       .Property<&C::GroupIndex, &C::SetGroupIndex>("GroupIndex")
                                       .Property<&C::Hint, &C::SetHint>("Hint")
                                       .Property<&C::ImageIndex, &C::SetImageIndex>("ImageIndex")
                                       .Property<&C::RadioItem, &C::SetRadioItem>("RadioItem")
                                       .Property<&C::ShortCut, &C::SetShortCut>("ShortCut", &TypeInfoShortCut)
                                       .Property<&C::Visible, &C::SetVisible>("Visible")
                                       .Field<&C::OnClick>("OnClick")
                                       .Build();
    return info;
}

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

// Sub-items go first, while FParent is still set, so their removal is still reported to the menu.
// Leaving the parent last keeps its list free of a dangling pointer.
TMenuItem::~TMenuItem() {
    Destroying();
    Clear();
    if (FParent != nullptr) FParent->Remove(this);
}

void TMenuItem::MenuChanged() {
    if (TMenu* menu = Menu()) menu->Changed();
}

void TMenuItem::SetCaption(const std::string& caption) {
    if (caption == FCaption) return;
    FCaption = caption;
    MenuChanged();
}

void TMenuItem::SetChecked(bool value) {
    if (value == FChecked) return;
    FChecked = value;
    // FChecked is already set here. The siblings are called with false, which skips this block, so
    // the calls do not recurse further.
    if (value && FRadioItem && FParent != nullptr)
        for (TMenuItem* sibling : FParent->FItems)
            if (sibling != this && sibling->FRadioItem && sibling->FGroupIndex == FGroupIndex)
                sibling->SetChecked(false);
    MenuChanged();
}

void TMenuItem::SetRadioItem(bool value) {
    if (value == FRadioItem) return;
    FRadioItem = value;
    MenuChanged();
}

void TMenuItem::SetGroupIndex(Byte value) {
    if (value == FGroupIndex) return;
    FGroupIndex = value;
    MenuChanged();
}

void TMenuItem::SetEnabled(bool value) {
    if (value == FEnabled) return;
    FEnabled = value;
    MenuChanged();
}

void TMenuItem::SetVisible(bool value) {
    if (value == FVisible) return;
    FVisible = value;
    MenuChanged();
}

void TMenuItem::SetDefault(bool value) {
    if (value == FDefault) return;
    // One default item per level.
    if (value && FParent != nullptr)
        for (TMenuItem* sibling : FParent->FItems) sibling->FDefault = false;
    // The loop above clears this item too, so the flag must be set after it. Siblings are written
    // directly, which leaves one MenuChanged for the whole switch.
    FDefault = value;
    MenuChanged();
}

void TMenuItem::SetShortCut(TShortCut value) {
    if (value == FShortCut) return;
    FShortCut = value;
    MenuChanged();
}

void TMenuItem::SetImageIndex(int value) {
    if (value == FImageIndex) return;
    FImageIndex = value;
    MenuChanged();
}

// ---------------------------------------------------------------- tree

TMenuItem* TMenuItem::Items(int index) const {
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return FItems[static_cast<std::size_t>(index)];
}

TMenu* TMenuItem::Menu() const {
    const TMenuItem* root = this;
    while (root->FParent != nullptr) root = root->FParent;
    return root->FMenu;
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item) {
    if (item == nullptr) return;
    // The walk starts at this item, so it catches both adding an item to itself and adding one of
    // its ancestors. The checks come before the removal below, so a throw leaves the tree as it
    // was.
    for (const TMenuItem* p = this; p != nullptr; p = p->FParent)
        if (p == item) throw EInvalidOperation("A menu item cannot go under itself");
    if (item->FMenu != nullptr) throw EInvalidOperation("The root item of a menu cannot be moved");
    if (item->FParent != nullptr) item->FParent->Remove(item);
    // Clamped only now, because taking the item from this same parent shortens the list. With A,
    // B, C, inserting A at 3 first leaves B, C, so the index becomes 2 and the order B, C, A.
    index = std::clamp(index, 0, Count());
    FItems.insert(FItems.begin() + index, item);
    item->FParent = this;
    MenuChanged();
}

void TMenuItem::Remove(TMenuItem* item) {
    auto it = std::find(FItems.begin(), FItems.end(), item);
    if (it == FItems.end()) return;
    FItems.erase(it);
    item->FParent = nullptr;
    MenuChanged();
}

// Nothing is erased here: each deleted item takes itself out of FItems in its destructor, and that
// is what ends the loop.
void TMenuItem::Clear() {
    while (!FItems.empty()) delete FItems.back();
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
    auto it = std::find(FItems.begin(), FItems.end(), item);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

void TMenuItem::SetMenuIndex(int index) {
    if (FParent == nullptr) return;
    // Remove clears FParent, so the parent is kept for the Insert. The index counts positions
    // after the removal.
    TMenuItem* parent = FParent;
    parent->Remove(this);
    parent->Insert(index, this);
}

TMenuItem* TMenuItem::Find(std::string_view caption) const {
    std::string wanted = StripHotkey(caption);
    for (TMenuItem* item : FItems)
        if (StripHotkey(item->FCaption) == wanted) return item;
    return nullptr;
}

void TMenuItem::Click() {
    if (!FEnabled) return;
    // A radio item ends up checked however often it is clicked; other items toggle.
    if (FAutoCheck) SetChecked(FRadioItem ? true : !FChecked);
    TMenu* menu = Menu();
    if (menu != nullptr) menu->ItemClicked(this);
    if (OnClick) OnClick(this);
}

bool TMenuItem::HasParent() const { return true; }

// A top-level item reports the menu itself, not the hidden root item, which matches what
// SetParentComponent accepts.
TComponent* TMenuItem::GetParentComponent() const {
    if (FParent == nullptr) return nullptr;
    if (FParent->FMenu != nullptr) return FParent->FMenu;
    return FParent;
}

// A null parent matches neither cast and does not throw; the item stays where it is.
void TMenuItem::SetParentComponent(TComponent* parent) {
    if (auto* menu = dynamic_cast<TMenu*>(parent)) menu->Items()->Add(this);
    else if (auto* item = dynamic_cast<TMenuItem*>(parent)) item->Add(this);
    else if (parent != nullptr)
        throw EInvalidOperation("A menu item goes into a menu or a menu item, not a " + parent->ClassName());
}

} // namespace vcl
