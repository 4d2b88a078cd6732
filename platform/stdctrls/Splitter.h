// TSplitter: a bar between two aligned controls that the user drags to
// share the space between them. It resizes the control it is aligned
// against (the one ending where the splitter starts: for alLeft the
// control on its left, for alTop the one above, and so on), never below
// MinSize; OnCanResize may change or refuse the new size, OnMoved follows
// the drop.
#pragma once

#include "platform/classes/Events.h"
#include "platform/ui/GraphicControl.h"

namespace vcl {

VCL_DECLARE_ENUM(TResizeStyle, rsNone, rsLine, rsUpdate, rsPattern)

// NewSize may be changed; Accept set to false refuses the move.
using TCanResizeEvent = TEvent<"TCanResizeEvent", TObject*, int&, bool&>;

class TSplitter : public TGraphicControl {
    VCL_CLASS(TSplitter, TGraphicControl)

public:
    explicit TSplitter(TComponent* owner);
    ~TSplitter() override;

    int MinSize() const { return FMinSize; }
    void SetMinSize(int value) { FMinSize = value < 1 ? 1 : value; }
    bool Beveled() const { return FBeveled; }
    void SetBeveled(bool value);
    bool AutoSnap() const { return FAutoSnap; }
    void SetAutoSnap(bool value) { FAutoSnap = value; }
    TResizeStyle ResizeStyle() const { return FResizeStyle; }
    void SetResizeStyle(TResizeStyle value) { FResizeStyle = value; }

    // The control the splitter resizes now; nullptr when none is there.
    TControl* ResizedControl() const;
    // Moves the splitter by delta pixels (right or down positive) as a drag
    // would; false when nothing moved.
    bool MoveBy(int delta);

    TNotifyEvent OnMoved;
    TCanResizeEvent OnCanResize;

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    bool Horizontal() const { return Align() == alLeft || Align() == alRight; }

    int FMinSize = 30;
    bool FBeveled = false;
    bool FAutoSnap = true;
    TResizeStyle FResizeStyle = rsPattern;
    bool FDragging = false;
    TPoint FDownPos;
};

} // namespace vcl
