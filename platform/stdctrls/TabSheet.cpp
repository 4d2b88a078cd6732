/*
 * Ties a page to its page control and passes on what affects the tab. Changing the parent takes
 * the page out of the old control's list and enters it in the new one, so parent and list must
 * change together in SetParent. Caption, image and highlight changes repaint the page control
 * rather than the page, and changes of showing state become OnShow or OnHide.
 */
#include "platform/stdctrls/TabSheet.h"

#include "platform/stdctrls/PageControl.h"
#include "platform/stdctrls/Publish.h"

#include <algorithm>

namespace vcl {

const TClassInfo& TTabSheet::StaticClassInfo() {
    using C = TTabSheet;
    static const TClassInfo info = [] {
        TClassBuilder<C> b("TTabSheet");
        PublishGroups(b, pgCaption | pgColor | pgFont | pgEnabled | pgHints | pgPopupMenu | pgVisible |
                             pgMouse | pgFocusEvents | pgResize);
        b.Property<&C::Highlighted, &C::SetHighlighted>("Highlighted")
            .Property<&C::ImageIndex, &C::SetImageIndex>("ImageIndex")
            .Property<&C::PageIndex, &C::SetPageIndex>("PageIndex")
            .Property<&C::TabVisible, &C::SetTabVisible>("TabVisible")
            .Field<&C::OnHide>("OnHide")
            .Field<&C::OnShow>("OnShow");
        return b.Build();
    }();
    return info;
}

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) {
    SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption,
                                  csDoubleClicks});
    // A new page starts hidden and stays so until something makes it visible.
    SetVisible(false);
}

TTabSheet::~TTabSheet() {
    // Marks the page as being destroyed first, so a showing change caused by its removal does not
    // run OnHide.
    Destroying();
    if (FPageControl != nullptr) FPageControl->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl* pageControl) { SetParent(pageControl); }

void TTabSheet::SetParent(TWinControl* parent) {
    auto* pageControl = dynamic_cast<TPageControl*>(parent);
    // Also taken when neither the old nor the new parent is a page control; the page lists are
    // then left alone.
    if (pageControl == FPageControl) return TWinControl::SetParent(parent);
    // Leaves the old list while the old parent is still set, and joins the new one once the new
    // parent is in place.
    if (FPageControl != nullptr) FPageControl->RemovePage(this);
    TWinControl::SetParent(parent);
    if (pageControl != nullptr) pageControl->InsertPage(this);
}

// Relies on FPageControl being set only while the page is in FPages; a page missing from the list
// would give the page count, not -1.
int TTabSheet::PageIndex() const {
    if (FPageControl == nullptr) return -1;
    const auto& pages = FPageControl->FPages;
    return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

// Without a page control the request is dropped, not remembered for later.
void TTabSheet::SetPageIndex(int index) {
    if (FPageControl != nullptr) FPageControl->MovePage(this, index);
}

void TTabSheet::SetTabVisible(bool value) {
    if (value == FTabVisible) return;
    // Stored before the call, so the page control already reads the new value when it reacts.
    FTabVisible = value;
    if (FPageControl != nullptr) FPageControl->TabVisibilityChanged(this);
}

// With pages A, B and C and the tab of B hidden, C has PageIndex 2 but TabIndex 1.
int TTabSheet::TabIndex() const {
    if (FPageControl == nullptr || !FTabVisible) return -1;
    std::vector<TTabSheet*> tabs = FPageControl->TabPages();
    return static_cast<int>(std::find(tabs.begin(), tabs.end(), this) - tabs.begin());
}

void TTabSheet::SetImageIndex(int value) {
    if (value == FImageIndex) return;
    FImageIndex = value;
    if (FPageControl != nullptr) FPageControl->Invalidate();
}

void TTabSheet::SetHighlighted(bool value) {
    if (value == FHighlighted) return;
    FHighlighted = value;
    if (FPageControl != nullptr) FPageControl->Invalidate();
}

void TTabSheet::DoShow() {
    if (OnShow) OnShow(this);
}

void TTabSheet::DoHide() {
    if (OnHide) OnHide(this);
}

void TTabSheet::CMShowingChanged(TMessage& message) {
    TWinControl::CMShowingChanged(message);
    // The handlers belong to the application and should not be called for a page that is going
    // away.
    if (ComponentState().Contains(csDestroying)) return;
    if (Showing()) DoShow();
    else DoHide();
}

void TTabSheet::CMTextChanged(TMessage& message) {
    TWinControl::CMTextChanged(message);
    if (FPageControl != nullptr) FPageControl->Invalidate();
}

} // namespace vcl
