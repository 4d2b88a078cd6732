// TMainMenu: the menu bar of a form (the form's Menu). Its short cuts are
// found with IsShortCut; its bar takes its height from the form's client
// area (IFormMenuBar).
//
// The bar's state is kept here, as an open popup menu keeps its own: the
// selected top-level item (the keyboard's or the mouse's, nullptr while
// the bar is not in use) and whether its drop-down is open. The window
// layer draws the bar and the drop-down from it and changes it on input;
// headless a test or a script uses the same calls.
#pragma once

#include "platform/stdctrls/Menu.h"
#include "platform/ui/FormMenuBar.h"

namespace vcl {

class TMainMenu : public TMenu, public IFormMenuBar {
    VCL_CLASS(TMainMenu, TMenu)

public:
    explicit TMainMenu(TComponent* owner);
    ~TMainMenu() override;

    bool AutoMerge() const { return FAutoMerge; }
    void SetAutoMerge(bool value) { FAutoMerge = value; }

    int MenuBarHeight(int width) const override;
    bool OpenAccelerator(Word charCode) override;

    // --- the bar in use
    TMenuItem* Selected() const { return FSelected; }
    // The selected item's drop-down is open.
    bool DroppedDown() const;
    // Drop-downs open as the selection moves (it moved from an open one,
    // maybe onto an item that has none to show).
    bool DropWanted() const { return FSelected != nullptr && FDropped; }
    // Selects a visible top-level item (nullptr closes the bar); with drop
    // its drop-down is open whenever the item is enabled and has sub-items.
    // EInvalidOperation for an item that is not a visible top-level item of
    // this menu.
    void Select(TMenuItem* item, bool drop);
    // Opens item as a click on the bar does: its drop-down, or, for an item
    // without sub-items, the bar closes and the item is clicked. Opened by
    // the keyboard (fromKeyboard), the drop-down shows its first entry
    // highlighted: the request waits for the painting layer
    // (TakeHighlightRequest).
    void OpenItem(TMenuItem* item, bool fromKeyboard = false);
    bool TakeHighlightRequest();
    // The visible top-level items, in bar order.
    std::vector<TMenuItem*> BarItems() const;
    // The neighbour of the selected item (step +1 right, -1 left), wrapping
    // round; nullptr when nothing is selected.
    TMenuItem* Neighbour(int step) const;
    // The enabled visible top-level item whose caption has that accelerator letter.
    TMenuItem* FindAccelerator(Word letter) const;
    void CloseBar() { Select(nullptr, false); }

    void ItemClicked(TMenuItem* item) override;
    void Changed() override;

private:
    void FormsChanged();

    bool FAutoMerge = false;
    TMenuItem* FSelected = nullptr;
    bool FDropped = false;
    bool FHighlightFirst = false;
    mutable int FCachedWidth = -1;
    mutable int FCachedHeight = 0;
    mutable unsigned FCachedGeneration = 0;
    // The menu font the height was measured in.
    mutable std::string FCachedFontName;
    mutable int FCachedFontHeight = 0;
    mutable int FCachedCharset = -1; // a TFontCharset
};

} // namespace vcl
