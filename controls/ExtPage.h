// TExtPageControl: a page control whose tabs are drawn by the module
// (owner drawn): OnDrawTab when assigned, otherwise the active tab bold on
// the active-caption colour and the others on the inactive one. A tab shows
// the caption of the page whose place among the pages with a visible tab
// equals the tab index (VisibleTabCaption).
//
// Thin first version: owner drawing is switched on and the tab caption
// routine is there; the painting of the tabs comes with the controls issue.
#pragma once

#include "platform/stdctrls/PageControl.h"

#include <string>

namespace kqxr {

class TExtPageControl : public vcl::TPageControl {
    VCL_CLASS(TExtPageControl, vcl::TPageControl)

public:
    explicit TExtPageControl(vcl::TComponent* owner);
    ~TExtPageControl() override;

    // The caption drawn on tab TabIndex; empty when there is no such tab.
    std::string VisibleTabCaption(int TabIndex) const;
};

} // namespace kqxr
