// TMenuItem: one entry of a menu, with its own sub-items.
//
// Items belong to their form like other components; the tree is kept
// separately: Add/Insert put an item under this one, and a form file puts
// an object nested in a menu or an item there. Freeing an item frees its
// sub-items. Checking a radio item (RadioItem on) unchecks the other radio
// items of the same GroupIndex under the same parent. Click runs OnClick
// when the item is enabled (AutoCheck toggles it first) and closes the
// popup menu it was shown from.
#pragma once

#include "platform/classes/Component.h"
#include "platform/classes/Events.h"
#include "platform/classes/TypeInfo.h"
#include "platform/ui/Keyboard.h"

#include <string>
#include <vector>

namespace vcl {

class TMenu;

// tkInteger "TShortCut" (0..65535).
const TTypeInfo& TypeInfoShortCut();

class TMenuItem : public TComponent {
    VCL_CLASS(TMenuItem, TComponent)

public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& caption);
    // A caption of "-" makes a separator line.
    bool IsLine() const { return FCaption == "-"; }
    bool Checked() const { return FChecked; }
    void SetChecked(bool value);
    bool RadioItem() const { return FRadioItem; }
    void SetRadioItem(bool value);
    Byte GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(Byte value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    bool Default() const { return FDefault; }
    void SetDefault(bool value);
    bool AutoCheck() const { return FAutoCheck; }
    void SetAutoCheck(bool value) { FAutoCheck = value; }
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut value);
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& hint) { FHint = hint; }
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);

    // --- the tree
    int Count() const { return static_cast<int>(FItems.size()); }
    // EListError outside 0..Count()-1.
    TMenuItem* Items(int index) const;
    TMenuItem* Parent() const { return FParent; }
    // The menu at the root of the tree; nullptr for a loose item.
    TMenu* Menu() const;
    void Add(TMenuItem* item);
    // Takes item from its old parent first; an item cannot go under itself
    // or its sub-items (EInvalidOperation).
    void Insert(int index, TMenuItem* item);
    // Takes the item out without freeing it.
    void Remove(TMenuItem* item);
    void Delete(int index) { Remove(Items(index)); }
    // Frees every sub-item.
    void Clear();
    int IndexOf(const TMenuItem* item) const;
    int MenuIndex() const { return FParent != nullptr ? FParent->IndexOf(this) : -1; }
    void SetMenuIndex(int index);
    // The sub-item with that caption (accelerators ignored); nullptr when none.
    TMenuItem* Find(std::string_view caption) const;

    virtual void Click();

    TNotifyEvent OnClick;

    bool HasParent() const override;
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* parent) override;

protected:
    void MenuChanged();

private:
    friend class TMenu;
    std::string FCaption;
    bool FChecked = false;
    bool FRadioItem = false;
    Byte FGroupIndex = 0;
    bool FEnabled = true;
    bool FVisible = true;
    bool FDefault = false;
    bool FAutoCheck = false;
    TShortCut FShortCut = 0;
    std::string FHint;
    int FImageIndex = -1;
    TMenuItem* FParent = nullptr;
    std::vector<TMenuItem*> FItems;
    TMenu* FMenu = nullptr; // set on the root item only
};

} // namespace vcl
