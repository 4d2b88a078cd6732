/*
 * Keeps the state of a form's menu bar, which is the selected top-level item, whether its
 * drop-down is wanted and a pending request to highlight the first entry, and caches the bar's
 * height. Mouse, keyboard and accelerator input comes in through OpenItem or Select. A real change
 * of state there, or a change of the menu itself, ends in FormsChanged, which realigns and
 * repaints the forms showing this menu.
 */
#include "platform/stdctrls/MainMenu.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/graphics/Font.h"
#include "platform/rtl/Exception.h"
#include "platform/stdctrls/MenuBarPaint.h"
#include "platform/stdctrls/TextMeasure.h"
#include "platform/ui/CustomForm.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"

#include <algorithm>

namespace vcl {

const TClassInfo& TMainMenu::StaticClassInfo() {
    using C = TMainMenu;
    static const TClassInfo info =
        TClassBuilder<C>("TMainMenu").Property<&C::AutoMerge, &C::SetAutoMerge>("AutoMerge").Build();
    return info;
}

TMainMenu::TMainMenu(TComponent* owner) : TMenu(owner) {}

TMainMenu::~TMainMenu() = default;

int TMainMenu::MenuBarHeight(int width) const {
    // The frame asks often (every client origin); the layout measures text.
    unsigned generation = TextMeasurerGeneration();
    const TFont& font = *Screen->MenuFont();
    // The height depends on the width, the measurer's generation and the menu font, so a
    // difference in one of them lays the bar out again.
    if (width != FCachedWidth || generation != FCachedGeneration || font.Height() != FCachedFontHeight ||
        font.Charset() != FCachedCharset || font.Name() != FCachedFontName) {
        FCachedHeight = LayoutMenuBar(*Items(), font, width).Height;
        FCachedWidth = width;
        FCachedGeneration = generation;
        FCachedFontName = font.Name();
        FCachedFontHeight = font.Height();
        FCachedCharset = font.Charset();
    }
    return FCachedHeight;
}

std::vector<TMenuItem*> TMainMenu::BarItems() const {
    std::vector<TMenuItem*> items;
    for (int i = 0; i < Items()->Count(); ++i)
        if (Items()->Items(i)->Visible()) items.push_back(Items()->Items(i));
    return items;
}

void TMainMenu::Select(TMenuItem* item, bool drop) {
    // The check comes before any field is written, so a refused item leaves the bar as it was.
    if (item != nullptr && (item->Parent() != Items() || !item->Visible()))
        throw EInvalidOperation("TMainMenu.Select: " + item->Name() + " is not on the bar of " + Name());
    bool dropped = item != nullptr && drop;
    // Cleared even when the selection stays the same, so an earlier keyboard request cannot
    // outlive a later Select.
    FHighlightFirst = false;
    if (item == FSelected && dropped == FDropped) return;
    FSelected = item;
    FDropped = dropped;
    FormsChanged();
}

bool TMainMenu::DroppedDown() const {
    return DropWanted() && FSelected->Enabled() && FSelected->Count() > 0;
}

void TMainMenu::OpenItem(TMenuItem* item, bool fromKeyboard) {
    if (item != nullptr && item->Count() == 0) {
        // The bar is closed before the click runs, so the item's handler already finds nothing
        // selected.
        CloseBar();
        item->Click();
        return;
    }
    Select(item, true);
    // Set after Select, which clears it. An item whose drop-down cannot show leaves no request
    // behind.
    FHighlightFirst = fromKeyboard && DroppedDown();
}

bool TMainMenu::TakeHighlightRequest() {
    bool request = FHighlightFirst && DroppedDown();
    FHighlightFirst = false;
    return request;
}

TMenuItem* TMainMenu::Neighbour(int step) const {
    std::vector<TMenuItem*> items = BarItems();
    auto at = std::find(items.begin(), items.end(), FSelected);
    if (at == items.end()) return nullptr;
    int n = static_cast<int>(items.size());
    int index = static_cast<int>(at - items.begin());
    // The second modulo keeps the index in range for a negative step: with three items, index 0
    // and step -1, -1 % 3 is -1, and (-1 + 3) % 3 is 2, the last item.
    return items[static_cast<std::size_t>(((index + step) % n + n) % n)];
}

TMenuItem* TMainMenu::FindAccelerator(Word letter) const {
    for (TMenuItem* item : BarItems())
        if (item->Enabled() && IsAccel(letter, item->Caption())) return item;
    return nullptr;
}

bool TMainMenu::OpenAccelerator(Word charCode) {
    TMenuItem* item = FindAccelerator(charCode);
    if (item == nullptr) return false;
    OpenItem(item, true);
    return true;
}

void TMainMenu::ItemClicked(TMenuItem*) { CloseBar(); }

void TMainMenu::Changed() {
    // No bar has a width of -1, so the next MenuBarHeight measures again. This must precede
    // FormsChanged, or realigned forms could get the old height.
    FCachedWidth = -1;
    // A selected item that went away leaves the bar closed.
    if (FSelected != nullptr && (FSelected->Parent() != Items() || !FSelected->Visible())) {
        FSelected = nullptr;
        FDropped = false;
    }
    FormsChanged();
}

void TMainMenu::FormsChanged() {
    if (Screen == nullptr) return;
    for (int i = 0; i < Screen->CustomFormCount(); ++i) {
        TCustomForm* form = Screen->CustomForms(i);
        if (form->Menu() != this) continue;
        form->Realign();
        form->Invalidate();
    }
}

} // namespace vcl
