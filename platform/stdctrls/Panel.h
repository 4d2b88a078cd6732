// TPanel: a container with bevels, a border and a caption. Its children are
// aligned inside the border and the bevels: BorderWidth, then BevelWidth for
// each of BevelOuter and BevelInner that is not bvNone, then 2 pixels for a
// single border (BorderStyle bsSingle).
#pragma once

#include "platform/stdctrls/StdEnums.h"
#include "platform/ui/CustomControl.h"

namespace vcl {

class TPanel : public TCustomControl {
    VCL_CLASS(TPanel, TCustomControl)

public:
    explicit TPanel(TComponent* owner);
    ~TPanel() override;

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut value);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut value);
    int BevelWidth() const { return FBevelWidth; }
    // At least 1.
    void SetBevelWidth(int value);
    int BorderWidth() const { return FBorderWidth; }
    // At least 0.
    void SetBorderWidth(int value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    // bsNone or bsSingle (others: EInvalidOperation).
    void SetBorderStyle(TBorderStyle value);
    bool FullRepaint() const { return FFullRepaint; }
    void SetFullRepaint(bool value) { FFullRepaint = value; }

    void AdjustClientRect(TRect& rect) const override;

protected:
    void Paint() override;

private:
    // The children's area changed: realign them.
    void FrameChanged();

    TAlignment FAlignment = taCenter;
    TBevelCut FBevelInner = bvNone;
    TBevelCut FBevelOuter = bvRaised;
    int FBevelWidth = 1;
    int FBorderWidth = 0;
    TBorderStyle FBorderStyle = bsNone;
    bool FFullRepaint = true;
};

} // namespace vcl
