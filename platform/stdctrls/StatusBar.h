// TStatusBar: the bar at the bottom of a form: panels side by side, or one
// SimpleText across the bar when SimplePanel is on.
#pragma once

#include "platform/stdctrls/StatusPanels.h"
#include "platform/ui/WinControl.h"

#include <memory>
#include <string>

namespace vcl {

class TStatusBar : public TWinControl {
    VCL_CLASS(TStatusBar, TWinControl)

public:
    explicit TStatusBar(TComponent* owner);
    ~TStatusBar() override;

    TStatusPanels* Panels() const { return FPanels.get(); }
    void SetPanels(TStatusPanels* panels);
    bool SimplePanel() const { return FSimplePanel; }
    void SetSimplePanel(bool value);
    const std::string& SimpleText() const { return FSimpleText; }
    void SetSimpleText(const std::string& text);
    bool SizeGrip() const { return FSizeGrip; }
    void SetSizeGrip(bool value);

protected:
    // Draws the control (rendering layer), then its windowless children.
    void WMPaint(TMessage& message) override;

private:
    std::unique_ptr<TStatusPanels> FPanels;
    bool FSimplePanel = false;
    std::string FSimpleText;
    bool FSizeGrip = true;
};

} // namespace vcl
