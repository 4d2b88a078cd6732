// TTabSheet: one page of a TPageControl. Putting it into a page control
// (Parent or PageControl) appends it to the pages; PageIndex is its place
// there. A page whose tab is hidden (TabVisible off) cannot be chosen by
// its tab; TabIndex is its place among the pages with a visible tab (-1
// when its tab is hidden). OnShow and OnHide follow the page coming into
// and out of view.
#pragma once

#include "platform/ui/WinControl.h"

namespace vcl {

class TPageControl;

class TTabSheet : public TWinControl {
    VCL_CLASS(TTabSheet, TWinControl)

public:
    explicit TTabSheet(TComponent* owner);
    ~TTabSheet() override;

    TPageControl* PageControl() const { return FPageControl; }
    void SetPageControl(TPageControl* pageControl);
    void SetParent(TWinControl* parent) override;
    // -1 without a page control; setting moves the page (clamped).
    int PageIndex() const;
    void SetPageIndex(int index);
    bool TabVisible() const { return FTabVisible; }
    void SetTabVisible(bool value);
    int TabIndex() const;
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);
    bool Highlighted() const { return FHighlighted; }
    void SetHighlighted(bool value);

    TNotifyEvent OnShow;
    TNotifyEvent OnHide;

protected:
    virtual void DoShow();
    virtual void DoHide();
    void CMShowingChanged(TMessage& message) override;
    void CMTextChanged(TMessage& message) override;

private:
    friend class TPageControl;
    TPageControl* FPageControl = nullptr;
    bool FTabVisible = true;
    int FImageIndex = -1;
    bool FHighlighted = false;
};

} // namespace vcl
