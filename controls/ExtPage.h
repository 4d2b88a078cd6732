// TExtPageControl: a page control whose tabs are drawn by the module
// (owner drawn): OnDrawTab when assigned, otherwise DrawTab: the active tab
// shrunk by 2 on the active-caption colour with a bold caption, the others
// on the inactive-caption colour. A tab shows the caption of the page whose
// place among the pages with a visible tab equals the tab index
// (VisibleTabCaption).
#pragma once

#include "platform/stdctrls/PageControl.h"

#include <string>

namespace vcl {
class TCanvas;
}

namespace kqxr {

class TExtPageControl : public vcl::TPageControl {
    VCL_CLASS(TExtPageControl, vcl::TPageControl)

public:
    explicit TExtPageControl(vcl::TComponent* owner);
    ~TExtPageControl() override;

    // The caption drawn on tab TabIndex; empty when there is no such tab.
    std::string VisibleTabCaption(int TabIndex) const;
    // The drawing of one tab when OnDrawTab is not assigned.
    void DrawTab(vcl::TCanvas& canvas, int TabIndex, const vcl::TRect& rect, bool active);

protected:
    void WMPaint(vcl::TMessage& message) override;

private:
    void DrawTabEvent(vcl::TWinControl* control, int TabIndex, const vcl::TRect& rect, bool active);
    vcl::TCanvas* FPaintCanvas = nullptr;
};

} // namespace kqxr
