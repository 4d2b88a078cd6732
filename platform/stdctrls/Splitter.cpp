/*
 * Turns a drag of the bar into a new width or height for the control beside it. MouseDown notes
 * the grab point, and MoveBy does the resizing, either on each MouseMove (rsUpdate) or once on
 * MouseUp. MoveBy asks ResizedControl for its target every time, so no pointer to the neighbour is
 * kept between calls.
 */
#include "platform/stdctrls/Splitter.h"

#include "platform/stdctrls/Publish.h"
#include "platform/ui/WinControl.h"

#include <algorithm>

namespace vcl {

const TClassInfo& TSplitter::StaticClassInfo() {
    using C = TSplitter;
    static const TClassInfo info = [] {
        TClassBuilder<C> b("TSplitter");
        PublishGroups(b, pgAlign | pgColor | pgHints | pgVisible);
        b.Property<&C::AutoSnap, &C::SetAutoSnap>("AutoSnap")
            .Property<&C::Beveled, &C::SetBeveled>("Beveled")
            .Property<&C::MinSize, &C::SetMinSize>("MinSize")
            .Property<&C::ResizeStyle, &C::SetResizeStyle>("ResizeStyle")
            .Field<&C::OnCanResize>("OnCanResize")
            .Field<&C::OnMoved>("OnMoved");
        return b.Build();
    }();
    return info;
}

TSplitter::TSplitter(TComponent* owner) : TGraphicControl(owner) {
    SetAlign(alLeft);
    SetBounds(0, 0, 3, 100);
    SetCursor(crHSplit);
}

TSplitter::~TSplitter() = default;

void TSplitter::SetBeveled(bool value) {
    if (value == FBeveled) return;
    FBeveled = value;
    Invalidate();
}

TControl* TSplitter::ResizedControl() const {
    TWinControl* parent = Parent();
    if (parent == nullptr) return nullptr;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        // Only a visible control with the same alignment counts, so the client area on the other
        // side of the bar is never picked.
        if (c == this || !c->Visible() || c->Align() != Align()) continue;
        bool adjacent = false;
        switch (Align()) {
        // The edges must meet exactly: a control at Left 0 with Width 100 matches a splitter at
        // Left 100. If several match, the first in the parent's order wins.
        case alLeft: adjacent = c->Left() + c->Width() == Left(); break;
        case alRight: adjacent = c->Left() == Left() + Width(); break;
        case alTop: adjacent = c->Top() + c->Height() == Top(); break;
        case alBottom: adjacent = c->Top() == Top() + Height(); break;
        default: break;
        }
        if (adjacent) return c;
    }
    return nullptr;
}

bool TSplitter::MoveBy(int delta) {
    TControl* control = ResizedControl();
    if (control == nullptr || delta == 0) return false;
    // A splitter on the right or bottom grows its control by moving back.
    bool trailing = Align() == alRight || Align() == alBottom;
    // For alRight a control 100 wide and a delta of -20 give 100 + 20 = 120.
    int size = (Horizontal() ? control->Width() : control->Height()) + (trailing ? -delta : delta);
    // The limit is applied before OnCanResize, so the handler is offered a size of at least
    // MinSize.
    size = std::max(size, FMinSize);
    bool accept = true;
    if (OnCanResize) OnCanResize(this, size, accept);
    if (!accept) return false;
    int old = Horizontal() ? control->Width() : control->Height();
    // Pulling on a control already at its minimum ends here, so OnMoved runs only after a size was
    // set.
    if (size == old) return false;
    if (Horizontal()) control->SetWidth(size);
    else control->SetHeight(size);
    if (OnMoved) OnMoved(this);
    return true;
}

void TSplitter::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseDown(button, shift, x, y);
    if (button != mbLeft) return;
    // With no control to resize, the press starts no drag.
    FDragging = ResizedControl() != nullptr;
    FDownPos = TPoint{x, y};
}

void TSplitter::MouseMove(TShiftState shift, int x, int y) {
    TGraphicControl::MouseMove(shift, x, y);
    // The control follows while dragging when the style says so.
    if (!FDragging || FResizeStyle != rsUpdate) return;
    // The splitter moves with its control, so the grab point stays where it is.
    MoveBy(Horizontal() ? x - FDownPos.X : y - FDownPos.Y);
}

void TSplitter::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft && FDragging) {
        // Cleared before MoveBy runs the event handlers, so a mouse move that arrives during them
        // is no longer taken as part of the drag.
        FDragging = false;
        MoveBy(Horizontal() ? x - FDownPos.X : y - FDownPos.Y);
    }
    TGraphicControl::MouseUp(button, shift, x, y);
}

} // namespace vcl
