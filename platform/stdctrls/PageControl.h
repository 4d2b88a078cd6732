// TPageControl: pages (TTabSheet) of which one is shown, chosen by tabs.
//
// ActivePage / ActivePageIndex choose a page from code: no events run. The
// user's choice (a click on a tab, Left/Right on the focused control,
// Ctrl+Tab / Ctrl+Shift+Tab inside it, SelectNextPage, ChangePage) first
// asks OnChanging, which can refuse; when the focus is on the page being
// left it moves off it first (an OnExit that keeps the focus there stops
// the change); then the pages swap and OnChange runs. A page whose tab is
// hidden is skipped by the tabs and by SelectNextPage; hiding the tab of
// the active page shows the next page with a visible tab. TabIndex is the
// active page's place among the pages with a visible tab.
//
// Tabs are a row along the top, each as wide as its caption plus 12
// pixels (or TabWidth) and TabHeight high (or the text height plus 6);
// the pages fill the rest less a 4-pixel frame.
#pragma once

#include "platform/classes/Events.h"
#include "platform/render/Geometry.h"
#include "platform/ui/WinControl.h"

#include <vector>

namespace vcl {

class TTabSheet;
class TImageList;

VCL_DECLARE_ENUM(TTabPosition, tpTop, tpBottom, tpLeft, tpRight)
VCL_DECLARE_ENUM(TTabStyle, tsTabs, tsButtons, tsFlatButtons)

// AllowChange may be set to false to refuse the change.
using TTabChangingEvent = TEvent<"TTabChangingEvent", TObject*, bool&>;
// The painting layer's owner-drawn tab: control, tab index, its
// rectangle, whether it is the active one.
using TDrawTabEvent = TEvent<"TDrawTabEvent", TWinControl*, int, const TRect&, bool>;

class TPageControl : public TWinControl {
    VCL_CLASS(TPageControl, TWinControl)

public:
    explicit TPageControl(TComponent* owner);
    ~TPageControl() override;

    int PageCount() const { return static_cast<int>(FPages.size()); }
    // EListError outside 0..PageCount()-1.
    TTabSheet* Pages(int index) const;
    TTabSheet* ActivePage() const { return FActivePage; }
    // nullptr or one of the pages (others: EInvalidOperation).
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);

    // The pages with a visible tab, in page order.
    std::vector<TTabSheet*> TabPages() const;
    int TabCount() const { return static_cast<int>(TabPages().size()); }
    // The page whose tab is at tabIndex; nullptr when none.
    TTabSheet* PageForTab(int tabIndex) const;
    int TabIndex() const;
    void SetTabIndex(int tabIndex);

    // The page after (or before) page, wrapping, skipping pages with a
    // hidden tab when checkTabVisible; nullptr when there is none.
    TTabSheet* FindNextPage(TTabSheet* page, bool goForward, bool checkTabVisible) const;
    // The user moves to the next (previous) page.
    void SelectNextPage(bool goForward, bool checkTabVisible = true);
    // The user chooses page: OnChanging, the swap, OnChange. False when
    // refused (or page is already active or not one of the pages).
    bool ChangePage(TTabSheet* page);

    TRect TabRect(int tabIndex) const;
    int TabAtPos(TPoint pos) const;
    // The area the pages take.
    TRect DisplayRect() const;

    bool MultiLine() const { return FMultiLine; }
    void SetMultiLine(bool value);
    TTabPosition TabPosition() const { return FTabPosition; }
    void SetTabPosition(TTabPosition value);
    TTabStyle Style() const { return FStyle; }
    void SetStyle(TTabStyle value);
    int TabHeight() const { return FTabHeight; }
    void SetTabHeight(int value);
    int TabWidth() const { return FTabWidth; }
    void SetTabWidth(int value);
    bool HotTrack() const { return FHotTrack; }
    void SetHotTrack(bool value) { FHotTrack = value; }
    bool OwnerDraw() const { return FOwnerDraw; }
    void SetOwnerDraw(bool value);
    TImageList* Images() const { return FImages; }
    void SetImages(TImageList* images);

    TNotifyEvent OnChange;
    TTabChangingEvent OnChanging;
    TDrawTabEvent OnDrawTab;

    void Loaded() override;

protected:
    // Draws the control (rendering layer), then its windowless children.
    void WMPaint(TMessage& message) override;
    virtual bool CanChange();
    virtual void Change();
    // Swaps the pages without events; false when the focus could not leave
    // the old page.
    bool ChangeActivePage(TTabSheet* page);
    void AlignControls(TControl* control, TRect& rect) override;
    void Notification(TComponent* component, TOperation operation) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void KeyDown(Word& key, TShiftState shift) override;
    void WMGetDlgCode(TMessage& message) override;
    void CMDialogKey(TMessage& message) override;

private:
    friend class TTabSheet;
    void InsertPage(TTabSheet* page);
    void RemovePage(TTabSheet* page);
    void MovePage(TTabSheet* page, int index);
    void TabVisibilityChanged(TTabSheet* page);
    void LayoutPages();

    std::vector<TTabSheet*> FPages;
    TTabSheet* FActivePage = nullptr;
    bool FMultiLine = false;
    TTabPosition FTabPosition = tpTop;
    TTabStyle FStyle = tsTabs;
    int FTabHeight = 0;
    int FTabWidth = 0;
    bool FHotTrack = false;
    bool FOwnerDraw = false;
    TImageList* FImages = nullptr;
};

} // namespace vcl
