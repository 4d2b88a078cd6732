/*
 * Publishes the panel's properties and keeps its frame settings in step with the layout of its
 * children. Setters that change the inset go through FrameChanged, which repaints and realigns;
 * the inset itself is worked out afresh from the fields in AdjustClientRect. Setting a value that
 * is already in place does nothing.
 */
#include "platform/stdctrls/Panel.h"

#include "platform/rtl/Exception.h"
#include "platform/stdctrls/Publish.h"

namespace vcl {

const TClassInfo& TPanel::StaticClassInfo() {
    using C = TPanel;
    // Built on the first call and shared by later ones.
    static const TClassInfo info = [] {
        TClassBuilder<C> b("TPanel");
        PublishGroups(b, pgWinControl | pgCaption | pgResize);
        b.Property<&C::Alignment, &C::SetAlignment>("Alignment")
            .Property<&C::BevelInner, &C::SetBevelInner>("BevelInner")
            .Property<&C::BevelOuter, &C::SetBevelOuter>("BevelOuter")
            .Property<&C::BevelWidth, &C::SetBevelWidth>("BevelWidth")
            .Property<&C::BorderStyle, &C::SetBorderStyle>("BorderStyle")
            .Property<&C::BorderWidth, &C::SetBorderWidth>("BorderWidth")
            .Property<&C::FullRepaint, &C::SetFullRepaint>("FullRepaint");
        return b.Build();
    }();
    return info;
}

TPanel::TPanel(TComponent* owner) : TCustomControl(owner) {
    SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption,
                                  csOpaque, csDoubleClicks, csReplicatable});
    SetBounds(0, 0, 185, 41);
    SetColor(clBtnFace);
}

TPanel::~TPanel() = default;

void TPanel::SetAlignment(TAlignment value) {
    if (value == FAlignment) return;
    FAlignment = value;
    // Alignment is no part of the inset, so a repaint is enough and the children are not
    // realigned.
    Invalidate();
}

void TPanel::SetBevelInner(TBevelCut value) {
    if (value == FBevelInner) return;
    FBevelInner = value;
    FrameChanged();
}

void TPanel::SetBevelOuter(TBevelCut value) {
    if (value == FBevelOuter) return;
    FBevelOuter = value;
    FrameChanged();
}

void TPanel::SetBevelWidth(int value) {
    // Clamped before the comparison, so setting 0 while the width is 1 counts as no change.
    if (value < 1) value = 1;
    if (value == FBevelWidth) return;
    FBevelWidth = value;
    FrameChanged();
}

void TPanel::SetBorderWidth(int value) {
    if (value < 0) value = 0;
    if (value == FBorderWidth) return;
    FBorderWidth = value;
    FrameChanged();
}

void TPanel::SetBorderStyle(TBorderStyle value) {
    if (value == FBorderStyle) return;
    // Checked before the field is written, so a refused style leaves the panel as it was.
    if (value != bsNone && value != bsSingle)
        throw EInvalidOperation("The border of panel " + Name() + " is bsNone or bsSingle, not " + GetEnumName(value));
    FBorderStyle = value;
    FrameChanged();
}

void TPanel::FrameChanged() {
    Invalidate();
    Realign();
}

// With BorderWidth 3, BevelWidth 2, both bevels on and a single border the inset is 3 + 2 + 2 + 2
// = 9 pixels on each side.
void TPanel::AdjustClientRect(TRect& rect) const {
    int inset = FBorderWidth;
    if (FBevelOuter != bvNone) inset += FBevelWidth;
    if (FBevelInner != bvNone) inset += FBevelWidth;
    if (FBorderStyle == bsSingle) inset += 2;
    rect = rect.Inflate(-inset, -inset);
}

} // namespace vcl
