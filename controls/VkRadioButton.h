// TVkRadioButton: a radio button that paints its caption again with its
// own font after the standard painting, so that the form's run-time font
// (code-page switches) shows. The caption starts CaptionOffset(points)
// pixels from the left.
#pragma once

#include "platform/stdctrls/RadioButton.h"

namespace vcl {
class TCanvas;
}

namespace kqxr {

class TVkRadioButton : public vcl::TRadioButton {
    VCL_CLASS(TVkRadioButton, vcl::TRadioButton)

public:
    explicit TVkRadioButton(vcl::TComponent* owner);
    ~TVkRadioButton() override;

    // Where the caption starts for a font of that many points.
    static int CaptionOffset(int points);
    // A caption still equal to the name follows it.
    void SetName(const std::string& name) override;
    // Repaints the caption on canvas (the control's client coordinates).
    void PaintCaption(vcl::TCanvas& canvas);

protected:
    void WMPaint(vcl::TMessage& message) override;
    void CMEnabledChanged(vcl::TMessage& message) override;
};

} // namespace kqxr
