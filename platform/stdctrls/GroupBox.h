// TGroupBox: a frame with a caption around a group of controls. Its
// children are aligned below the caption's line and inside the frame. The
// caption's accelerator focuses the first control of the group.
#pragma once

#include "platform/ui/CustomControl.h"

namespace vcl {

class TGroupBox : public TCustomControl {
    VCL_CLASS(TGroupBox, TCustomControl)

public:
    explicit TGroupBox(TComponent* owner);
    ~TGroupBox() override;

    void AdjustClientRect(TRect& rect) const override;

protected:
    void Paint() override;
    void CMDialogChar(TMessage& message) override;
    void CMTextChanged(TMessage& message) override;
    void CMFontChanged(TMessage& message) override;
};

} // namespace vcl
