/*
 * Shows one of several tab sheets at a time under a row of tabs and handles the mouse and keys
 * that switch them. User input goes through ChangePage, which asks OnChanging, switches and then
 * runs OnChange; setting the page from code goes straight to ChangeActivePage and raises neither
 * event. ChangeActivePage does the actual switch and moves the focus. FPages holds the pages in
 * order, and tab indexes count only those with a visible tab. The sizes of tabs and pages are
 * computed from the font and the tab settings whenever they are needed.
 */
#include "platform/stdctrls/PageControl.h"

#include "platform/rtl/Exception.h"
#include "platform/stdctrls/ImageList.h"
#include "platform/stdctrls/Publish.h"
#include "platform/stdctrls/TabSheet.h"
#include "platform/stdctrls/TextMeasure.h"
#include "platform/ui/CustomForm.h"
#include "platform/ui/Keyboard.h"

#include <algorithm>

namespace vcl {

const TClassInfo& TPageControl::StaticClassInfo() {
    using C = TPageControl;
    static const TClassInfo info = [] {
        TClassBuilder<C> b("TPageControl");
        PublishGroups(b, pgWinControl | pgResize);
        b.Property<&C::ActivePage, &C::SetActivePage>("ActivePage")
            .Property<&C::HotTrack, &C::SetHotTrack>("HotTrack")
            .Property<&C::Images, &C::SetImages>("Images")
            .Property<&C::MultiLine, &C::SetMultiLine>("MultiLine")
            .Property<&C::OwnerDraw, &C::SetOwnerDraw>("OwnerDraw")
            .Property<&C::Style, &C::SetStyle>("Style")
            .Property<&C::TabHeight, &C::SetTabHeight>("TabHeight")
            .Property<&C::TabPosition, &C::SetTabPosition>("TabPosition")
            .Property<&C::TabWidth, &C::SetTabWidth>("TabWidth")
            .Field<&C::OnChange>("OnChange")
            .Field<&C::OnChanging>("OnChanging")
            .Field<&C::OnDrawTab>("OnDrawTab");
        return b.Build();
    }();
    return info;
}

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner) {
    SetControlStyle(TControlStyle{csDoubleClicks, csOpaque});
    SetBounds(0, 0, 289, 193);
    SetTabStop(true);
}

TPageControl::~TPageControl() {
    // The pages are children and go with the window control after this
    // destructor: they must not call back.
    for (TTabSheet* page : FPages) page->FPageControl = nullptr;
    FPages.clear();
    FActivePage = nullptr;
}

TTabSheet* TPageControl::Pages(int index) const {
    if (index < 0 || index >= PageCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return FPages[static_cast<std::size_t>(index)];
}

// ---------------------------------------------------------------- pages

void TPageControl::InsertPage(TTabSheet* page) {
    FPages.push_back(page);
    page->FPageControl = this;
    // A new page starts hidden; only ChangeActivePage or Loaded shows it.
    page->SetVisible(false);
    LayoutPages();
    // The first page shows itself, as the tabs select their first one; a
    // loading form decides in Loaded.
    if (FActivePage == nullptr && !ComponentState().Contains(csLoading) && page->TabVisible())
        ChangeActivePage(page);
    Invalidate();
}

void TPageControl::RemovePage(TTabSheet* page) {
    auto it = std::find(FPages.begin(), FPages.end(), page);
    if (it == FPages.end()) return;
    // Looked up before the erase, because the search starts from the page's own position. In A, B,
    // C, removing B selects C, and removing C wraps round to A. A lone page finds itself, and then
    // no page becomes active.
    TTabSheet* next = page == FActivePage ? FindNextPage(page, true, true) : nullptr;
    FPages.erase(it);
    page->FPageControl = nullptr;
    if (page == FActivePage) {
        // Cleared first, so ChangeActivePage does not treat the removed page as the old one, and
        // neither moves its focus nor hides it.
        FActivePage = nullptr;
        if (next != page && !ComponentState().Contains(csDestroying)) ChangeActivePage(next);
    }
    Invalidate();
}

void TPageControl::MovePage(TTabSheet* page, int index) {
    auto it = std::find(FPages.begin(), FPages.end(), page);
    if (it == FPages.end()) return;
    // The index is the final position, since the page is erased before it is inserted: moving A to
    // 2 in A, B, C gives B, C, A. The upper limit is the last position that still exists after the
    // erase.
    index = std::clamp(index, 0, PageCount() - 1);
    FPages.erase(it);
    FPages.insert(FPages.begin() + index, page);
    Invalidate();
}

void TPageControl::TabVisibilityChanged(TTabSheet* page) {
    if (page == FActivePage && !page->TabVisible()) {
        TTabSheet* next = FindNextPage(page, true, true);
        ChangeActivePage(next == page ? nullptr : next);
    } else if (FActivePage == nullptr && page->TabVisible() && !ComponentState().Contains(csLoading)) {
        ChangeActivePage(page);
    }
    // Showing the first tab or hiding the last one adds or removes the tab row, which changes the
    // room left for the pages.
    LayoutPages();
    Invalidate();
}

void TPageControl::SetActivePage(TTabSheet* page) {
    if (page != nullptr && page->FPageControl != this)
        throw EInvalidOperation("Tab sheet " + page->Name() + " is not a page of " + Name());
    ChangeActivePage(page);
}

int TPageControl::ActivePageIndex() const { return FActivePage != nullptr ? FActivePage->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int index) {
    // An index out of range leaves no page active instead of throwing.
    SetActivePage(index >= 0 && index < PageCount() ? FPages[static_cast<std::size_t>(index)] : nullptr);
}

std::vector<TTabSheet*> TPageControl::TabPages() const {
    std::vector<TTabSheet*> tabs;
    // Hidden tabs take no index: with A, B and C where the tab of B is hidden, C has tab index 1
    // but page index 2.
    for (TTabSheet* page : FPages)
        if (page->TabVisible()) tabs.push_back(page);
    return tabs;
}

TTabSheet* TPageControl::PageForTab(int tabIndex) const {
    std::vector<TTabSheet*> tabs = TabPages();
    return tabIndex >= 0 && tabIndex < static_cast<int>(tabs.size()) ? tabs[static_cast<std::size_t>(tabIndex)]
                                                                   : nullptr;
}

int TPageControl::TabIndex() const { return FActivePage != nullptr ? FActivePage->TabIndex() : -1; }

void TPageControl::SetTabIndex(int tabIndex) { ChangeActivePage(PageForTab(tabIndex)); }

TTabSheet* TPageControl::FindNextPage(TTabSheet* page, bool goForward, bool checkTabVisible) const {
    if (FPages.empty()) return nullptr;
    int count = PageCount();
    auto it = std::find(FPages.begin(), FPages.end(), page);
    // A page that is not in the list, or null, starts the search just outside it: forward tries
    // the first page first, backward the last.
    int start = it == FPages.end() ? (goForward ? count - 1 : 0) : static_cast<int>(it - FPages.begin());
    int i = start;
    do {
        // Adding count - 1 steps back without a negative value: from 0 of 3 pages it gives 2. The
        // start page is tried last, so it can be the result itself.
        i = goForward ? (i + 1) % count : (i + count - 1) % count;
        TTabSheet* candidate = FPages[static_cast<std::size_t>(i)];
        if (!checkTabVisible || candidate->TabVisible()) return candidate;
    } while (i != start);
    return nullptr;
}

void TPageControl::SelectNextPage(bool goForward, bool checkTabVisible) {
    TTabSheet* page = FindNextPage(FActivePage, goForward, checkTabVisible);
    if (page != nullptr && page != FActivePage) ChangePage(page);
}

bool TPageControl::CanChange() {
    // Without a handler the change is allowed; a handler vetoes it by clearing the flag.
    bool allow = true;
    if (OnChanging) OnChanging(this, allow);
    return allow;
}

void TPageControl::Change() {
    if (OnChange) OnChange(this);
}

// Returns true only when the page really changed. A null page, the active page, a page of another
// control, a veto and a focus that stays put all give false, and OnChange does not run.
bool TPageControl::ChangePage(TTabSheet* page) {
    if (page == nullptr || page == FActivePage || page->FPageControl != this) return false;
    if (!CanChange()) return false;
    if (!ChangeActivePage(page)) return false;
    Change();
    return true;
}

// The order matters: focus leaves the old page's controls, the new page is shown, the focus moves
// over, and only then is the old page hidden. This way the focus is not on the old page when it
// disappears, provided the new page or this control can take it. Null leaves no page active.
bool TPageControl::ChangeActivePage(TTabSheet* page) {
    if (page == FActivePage) return true;
    TCustomForm* form = GetParentForm(this);
    TTabSheet* old = FActivePage;
    bool focusOnOld = form != nullptr && old != nullptr && old->ContainsControl(form->ActiveControl()) &&
                      !ComponentState().Contains(csLoading);
    if (focusOnOld) {
        // The focus leaves the old page first; its OnExit may keep it there.
        form->SetActiveControl(old);
        // Nothing has been changed yet, so a refusal leaves the old page active and visible.
        if (form->ActiveControl() != old) return false;
    }
    if (page != nullptr) {
        page->BringToFront();
        page->SetVisible(true);
    }
    FActivePage = page;
    // The form is asked again, because showing the new page may have moved the focus elsewhere;
    // then it is left alone.
    if (focusOnOld && form->ActiveControl() == old) {
        if (page != nullptr && page->CanFocus()) form->SetActiveControl(page);
        else if (CanFocus()) form->SetActiveControl(this);
    }
    if (old != nullptr) old->SetVisible(false);
    // Goes on from the page to its first control only if the page still has the focus after the
    // old one was hidden.
    if (focusOnOld && page != nullptr && form->ActiveControl() == page) page->SelectFirst();
    Invalidate();
    return true;
}

void TPageControl::Loaded() {
    TWinControl::Loaded();
    if (FActivePage == nullptr) {
        if (TTabSheet* first = PageForTab(0)) ChangeActivePage(first);
    } else {
        // A page a form file made active shows; the others are hidden.
        for (TTabSheet* page : FPages) page->SetVisible(page == FActivePage);
    }
    LayoutPages();
}

// ---------------------------------------------------------------- geometry

TRect TPageControl::TabRect(int tabIndex) const {
    std::vector<TTabSheet*> tabs = TabPages();
    if (tabIndex < 0 || tabIndex >= static_cast<int>(tabs.size())) return TRect{};
    int height = FTabHeight > 0 ? FTabHeight : vcl::TextHeight(*Font()) + 6;
    int x = 2;
    // Has no end test of its own: the check above guarantees that tabIndex is reached. Measured
    // tabs of 40 and 60 pixels span x 2 to 42 and 42 to 102.
    for (int i = 0;; ++i) {
        int width = FTabWidth > 0 ? FTabWidth
                                  : vcl::TextWidth(*Font(), StripHotkey(tabs[static_cast<std::size_t>(i)]->Caption())) + 12;
        if (i == tabIndex) return TRect::FromBounds(x, 2, width, height);
        x += width;
    }
}

int TPageControl::TabAtPos(TPoint pos) const {
    int count = TabCount();
    for (int i = 0; i < count; ++i)
        if (TabRect(i).Contains(pos.X, pos.Y)) return i;
    return -1;
}

TRect TPageControl::DisplayRect() const {
    TRect r = ClientRect();
    // Leaves out the tab row and the 2 pixels above it; without visible tabs the pages get that
    // room too. Text 13 high makes tabs of 19, so a client area of 289 by 193 starts at 21 here,
    // and the margin of 4 leaves (4, 25) to (285, 189).
    if (TabCount() > 0) r.Top += (FTabHeight > 0 ? FTabHeight : vcl::TextHeight(*Font()) + 6) + 2;
    r = r.Inflate(-4, -4);
    // In a very small control the margins cross over; the rectangle then becomes empty rather than
    // negative.
    if (r.Right < r.Left) r.Right = r.Left;
    if (r.Bottom < r.Top) r.Bottom = r.Top;
    return r;
}

void TPageControl::LayoutPages() {
    TRect r = DisplayRect();
    // Hidden pages get the same bounds too, so switching pages needs no new layout.
    for (TTabSheet* page : FPages) page->SetBoundsRect(r);
}

void TPageControl::AlignControls(TControl* control, TRect& rect) {
    LayoutPages();
    TWinControl::AlignControls(control, rect);
}

// ---------------------------------------------------------------- properties

void TPageControl::SetMultiLine(bool value) {
    if (value == FMultiLine) return;
    FMultiLine = value;
    Invalidate();
}

void TPageControl::SetTabPosition(TTabPosition value) {
    if (value == FTabPosition) return;
    FTabPosition = value;
    Invalidate();
}

void TPageControl::SetStyle(TTabStyle value) {
    if (value == FStyle) return;
    FStyle = value;
    Invalidate();
}

void TPageControl::SetTabHeight(int value) {
    // Zero and below mean that the height is taken from the font.
    if (value < 0) value = 0;
    if (value == FTabHeight) return;
    FTabHeight = value;
    LayoutPages();
    Invalidate();
}

void TPageControl::SetTabWidth(int value) {
    if (value < 0) value = 0;
    if (value == FTabWidth) return;
    // The width only shifts the tabs along their row, so unlike the height it needs no new page
    // layout.
    FTabWidth = value;
    Invalidate();
}

void TPageControl::SetOwnerDraw(bool value) {
    if (value == FOwnerDraw) return;
    FOwnerDraw = value;
    Invalidate();
}

void TPageControl::SetImages(TImageList* images) {
    if (images == FImages) return;
    if (FImages != nullptr) RemoveFreeNotification(FImages);
    FImages = images;
    if (FImages != nullptr) FreeNotification(FImages);
    Invalidate();
}

void TPageControl::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    // The list is not owned here; its free notification clears the pointer before it can dangle.
    if (operation == opRemove && component == FImages) FImages = nullptr;
}

// ---------------------------------------------------------------- input

void TPageControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // The second press of a double click does not select again.
    if (button == mbLeft && !shift.Contains(ssDouble)) {
        int tab = TabAtPos(TPoint{x, y});
        if (tab >= 0) ChangePage(PageForTab(tab));
    }
    TWinControl::MouseDown(button, shift, x, y);
}

void TPageControl::KeyDown(Word& key, TShiftState shift) {
    // The inherited handling goes first and may change the key, as it is passed by reference. What
    // is left is used only without modifiers, and setting it to 0 marks it as handled.
    TWinControl::KeyDown(key, shift);
    if (!shift.Empty()) return;
    if (key == VK_LEFT || key == VK_RIGHT) {
        SelectNextPage(key == VK_RIGHT);
        key = 0;
    }
}

// Asks for the arrow keys, which dialog navigation would otherwise use to move the focus, so that
// KeyDown gets them.
void TPageControl::WMGetDlgCode(TMessage& message) { message.Result = DLGC_WANTARROWS; }

void TPageControl::CMDialogKey(TMessage& message) {
    TShiftState shift = KeyDataToShiftState(message.LParam);
    TCustomForm* form = GetParentForm(this);
    // Ctrl+Tab works while the focus is on a control inside the pages, and Shift reverses it. The
    // key counts as handled even when the page does not change.
    if (message.WParam == VK_TAB && shift.Contains(ssCtrl) && form != nullptr &&
        ContainsControl(form->ActiveControl())) {
        SelectNextPage(!shift.Contains(ssShift));
        message.Result = 1;
        return;
    }
    TWinControl::CMDialogKey(message);
}

} // namespace vcl
