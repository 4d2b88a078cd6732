/*
 * Keeps the ordered list of a tool bar's buttons and lays them out in one row. Buttons enter and
 * leave through InsertButton and RemoveButton, called from the button's own SetParent and
 * destructor, and the list and each button's FToolBar are changed together. Setters that affect
 * the layout end in ArrangeButtons, which also repaints; purely visual ones just invalidate. While
 * the bar is loading no layout is done, and Loaded makes up for it.
 */
#include "platform/stdctrls/ToolBar.h"

#include "platform/rtl/Exception.h"
#include "platform/stdctrls/ImageList.h"
#include "platform/stdctrls/Publish.h"
#include "platform/stdctrls/ToolButton.h"

#include <algorithm>

namespace vcl {

const TClassInfo& TToolBar::StaticClassInfo() {
    using C = TToolBar;
    // Built once, on the first call, and shared by all tool bars.
    static const TClassInfo info = [] {
        TClassBuilder<C> b("TToolBar");
        PublishGroups(b, pgWinControl | pgCaption | pgResize);
        b.Property<&C::AutoSize, &C::SetAutoSize>("AutoSize")
            .Property<&C::ButtonHeight, &C::SetButtonHeight>("ButtonHeight")
            .Property<&C::ButtonWidth, &C::SetButtonWidth>("ButtonWidth")
            .Property<&C::Flat, &C::SetFlat>("Flat")
            .Property<&C::Images, &C::SetImages>("Images")
            .Property<&C::Indent, &C::SetIndent>("Indent")
            .Property<&C::List, &C::SetList>("List")
            .Property<&C::ShowCaptions, &C::SetShowCaptions>("ShowCaptions")
            .Property<&C::Transparent, &C::SetTransparent>("Transparent")
            .Property<&C::Wrapable, &C::SetWrapable>("Wrapable");
        return b.Build();
    }();
    return info;
}

TToolBar::TToolBar(TComponent* owner) : TWinControl(owner) {
    SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks,
                                  csSetCaption});
    SetAlign(alTop);
    SetBounds(0, 0, 150, 29);
    SetColor(clBtnFace);
}

TToolBar::~TToolBar() {
    // The buttons are children and go after this destructor: they must not
    // call back.
    for (TToolButton* button : FButtons) button->FToolBar = nullptr;
    FButtons.clear();
}

TToolButton* TToolBar::Buttons(int index) const {
    if (index < 0 || index >= ButtonCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return FButtons[static_cast<std::size_t>(index)];
}

int TToolBar::IndexOf(const TToolButton* button) const {
    auto it = std::find(FButtons.begin(), FButtons.end(), button);
    return it == FButtons.end() ? -1 : static_cast<int>(it - FButtons.begin());
}

// Appends without looking for duplicates; TToolButton::SetParent calls it only when the bar really
// changes. The back pointer is set before the layout touches the button.
void TToolBar::InsertButton(TToolButton* button) {
    FButtons.push_back(button);
    button->FToolBar = this;
    ArrangeButtons();
}

// A button that isn't in the list is ignored. The rest close the gap, unless the bar itself is
// being destroyed.
void TToolBar::RemoveButton(TToolButton* button) {
    auto it = std::find(FButtons.begin(), FButtons.end(), button);
    if (it == FButtons.end()) return;
    FButtons.erase(it);
    button->FToolBar = nullptr;
    if (!ComponentState().Contains(csDestroying)) ArrangeButtons();
}

void TToolBar::ArrangeButtons() {
    // FArranging stops a nested call, should resizing a button or the bar lead back here.
    if (FArranging || ComponentState().Contains(csLoading)) return;
    FArranging = true;
    int x = FIndent;
    for (TToolButton* button : FButtons) {
        // Hidden buttons take no room, so the next one moves up to their place.
        if (!button->Visible()) continue;
        int width = button->Width();
        // Gaps keep their own width but get the common height. With ButtonWidth 23 and Indent 0, a
        // push button, a gap of 8 and a drop-down button start at 0, 23 and 31, the last being 23
        // + 14 = 37 wide.
        if (button->Style() != tbsSeparator && button->Style() != tbsDivider)
            width = FButtonWidth + (button->Style() == tbsDropDown ? TToolButton::DropDownWidth : 0);
        button->SetBounds(x, 0, width, FButtonHeight);
        x += width;
    }
    // Still under FArranging, so that the height change can't start another layout.
    if (FAutoSize) SetHeight(FButtonHeight);
    FArranging = false;
    Invalidate();
}

void TToolBar::SetButtonWidth(int value) {
    // Clamped before the comparison, so a 0 while the width is already 1 changes nothing.
    if (value < 1) value = 1;
    if (value == FButtonWidth) return;
    FButtonWidth = value;
    ArrangeButtons();
}

void TToolBar::SetButtonHeight(int value) {
    if (value < 1) value = 1;
    if (value == FButtonHeight) return;
    FButtonHeight = value;
    ArrangeButtons();
}

void TToolBar::SetIndent(int value) {
    if (value < 0) value = 0;
    if (value == FIndent) return;
    FIndent = value;
    ArrangeButtons();
}

void TToolBar::SetFlat(bool value) {
    if (value == FFlat) return;
    FFlat = value;
    Invalidate();
}

void TToolBar::SetShowCaptions(bool value) {
    if (value == FShowCaptions) return;
    FShowCaptions = value;
    ArrangeButtons();
}

void TToolBar::SetList(bool value) {
    if (value == FList) return;
    FList = value;
    Invalidate();
}

void TToolBar::SetWrapable(bool value) {
    if (value == FWrapable) return;
    FWrapable = value;
    ArrangeButtons();
}

void TToolBar::SetTransparent(bool value) {
    if (value == FTransparent) return;
    FTransparent = value;
    Invalidate();
}

void TToolBar::SetAutoSize(bool value) {
    if (value == FAutoSize) return;
    FAutoSize = value;
    ArrangeButtons();
}

void TToolBar::SetImages(TImageList* images) {
    if (images == FImages) return;
    // The bar doesn't own the list. It asks to be told when the list is freed, and drops that
    // request for the old list first.
    if (FImages != nullptr) RemoveFreeNotification(FImages);
    FImages = images;
    if (FImages != nullptr) FreeNotification(FImages);
    Invalidate();
}

void TToolBar::Loaded() {
    TWinControl::Loaded();
    // Must follow the inherited call, as ArrangeButtons returns at once while csLoading is set.
    ArrangeButtons();
}

void TToolBar::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    // Without this FImages would dangle after the image list is freed, and the next paint would
    // use it.
    if (operation == opRemove && component == FImages) FImages = nullptr;
}

} // namespace vcl
