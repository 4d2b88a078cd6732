/*
 * Runs the press rule of a button without a window and stores its look, asking for a repaint when
 * a look setting changes. An accelerator comes in through CMDialogChar and calls Click, which
 * settles Down through SetDown and then runs the inherited Click. No object stands for a group:
 * ForEachInGroup finds the members among the parent's controls on each call, so the shared
 * AllowAllUp is a copy in each button, passed on by SetAllowAllUp and picked up in SetGroupIndex.
 */
#include "platform/stdctrls/SpeedButton.h"

#include "platform/stdctrls/Publish.h"
#include "platform/ui/Keyboard.h"

#include <algorithm>

namespace vcl {

const TClassInfo& TSpeedButton::StaticClassInfo() {
    using C = TSpeedButton;
    static const TClassInfo info = [] {
        TClassBuilder<C> b("TSpeedButton");
        PublishGroups(b, pgAlign | pgAnchors | pgCaption | pgEnabled | pgFont | pgHints | pgVisible |
                             pgPopupMenu | pgClick | pgDblClick | pgMouse);
        b.Property<&C::AllowAllUp, &C::SetAllowAllUp>("AllowAllUp")
            .Property<&C::Down, &C::SetDown>("Down")
            .Property<&C::Flat, &C::SetFlat>("Flat")
            .Property<&C::GroupIndex, &C::SetGroupIndex>("GroupIndex")
            .Property<&C::Layout, &C::SetLayout>("Layout")
            .Property<&C::Margin, &C::SetMargin>("Margin")
            .Property<&C::NumGlyphs, &C::SetNumGlyphs>("NumGlyphs")
            .Property<&C::Spacing, &C::SetSpacing>("Spacing")
            .Property<&C::Transparent, &C::SetTransparent>("Transparent");
        return b.Build();
    }();
    return info;
}

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner) {
    SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csDoubleClicks, csReplicatable});
    SetBounds(0, 0, 23, 22);
}

TSpeedButton::~TSpeedButton() = default;

// Visits nobody when GroupIndex is 0 or the button has no parent, so a state set before the button
// gets its parent reaches no other button.
template <class F> void TSpeedButton::ForEachInGroup(F&& f) const {
    if (FGroupIndex == 0 || Parent() == nullptr) return;
    TWinControl* parent = Parent();
    for (int i = 0; i < parent->ControlCount(); ++i)
        if (auto* other = dynamic_cast<TSpeedButton*>(parent->Controls(i));
            other != nullptr && other != this && other->FGroupIndex == FGroupIndex)
            f(*other);
}

void TSpeedButton::SetGroupIndex(int value) {
    if (value == FGroupIndex) return;
    // Stored before the walks below, because ForEachInGroup matches the other buttons against this
    // field.
    FGroupIndex = value;
    // Joining a group: take its all-up rule, and a down button stays the
    // only one down.
    ForEachInGroup([&](TSpeedButton& other) { FAllowAllUp = other.FAllowAllUp; });
    if (FGroupIndex == 0) {
        FDown = false;
    } else if (FDown) {
        ForEachInGroup([](TSpeedButton& other) {
            other.FDown = false;
            other.Invalidate();
        });
    }
    Invalidate();
}

void TSpeedButton::SetDown(bool value) {
    // Without a group a button never stays down.
    if (FGroupIndex == 0) value = false;
    if (value == FDown) return;
    // Only a request to lift a down button gets this far with FDown set. Without AllowAllUp it is
    // refused; pressing another button of the group lifts this one.
    if (FDown && !FAllowAllUp) return;
    FDown = value;
    if (value)
        ForEachInGroup([](TSpeedButton& other) {
            if (!other.FDown) return;
            // Written straight to the field: SetDown(false) on the other button would be refused
            // while AllowAllUp is off.
            other.FDown = false;
            other.Invalidate();
        });
    Invalidate();
}

void TSpeedButton::SetAllowAllUp(bool value) {
    if (value == FAllowAllUp) return;
    FAllowAllUp = value;
    ForEachInGroup([&](TSpeedButton& other) { other.FAllowAllUp = value; });
}

void TSpeedButton::SetFlat(bool value) {
    if (value == FFlat) return;
    FFlat = value;
    Invalidate();
}

void TSpeedButton::SetTransparent(bool value) {
    if (value == FTransparent) return;
    FTransparent = value;
    Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout value) {
    if (value == FLayout) return;
    FLayout = value;
    Invalidate();
}

void TSpeedButton::SetSpacing(int value) {
    if (value == FSpacing) return;
    FSpacing = value;
    Invalidate();
}

void TSpeedButton::SetMargin(int value) {
    if (value < -1) value = -1;
    if (value == FMargin) return;
    FMargin = value;
    Invalidate();
}

// A 64x16 picture gives 4 frames and a 16x16 one gives 1; 96x16 would give 6 and is cut to 4. For
// 40x16 the width is no multiple of the height, so NumGlyphs keeps its value.
void TSpeedButton::SetGlyph(const render::TPixmap& glyph) {
    FGlyph = glyph;
    // A strip of square frames says how many frames it holds.
    if (!glyph.Empty() && glyph.Width() % glyph.Height() == 0)
        SetNumGlyphs(std::clamp(glyph.Width() / glyph.Height(), 1, 4));
    Invalidate();
}

void TSpeedButton::SetNumGlyphs(int value) {
    value = std::clamp(value, 1, 4);
    if (value == FNumGlyphs) return;
    FNumGlyphs = value;
    Invalidate();
}

void TSpeedButton::Click() {
    if (FGroupIndex != 0) {
        // Down changes before the inherited Click, so an OnClick handler reads the new state.
        // Pressing a down button that may not go up still clicks.
        if (!FDown) SetDown(true);
        else if (FAllowAllUp) SetDown(false);
    }
    TGraphicControl::Click();
}

void TSpeedButton::CMDialogChar(TMessage& message) {
    if (Enabled() && Visible() && IsAccel(static_cast<Word>(message.WParam), Caption()) &&
        Parent() != nullptr && Parent()->Showing()) {
        Click();
        // Marks the character as handled; the inherited handler is skipped.
        message.Result = 1;
        return;
    }
    TGraphicControl::CMDialogChar(message);
}

} // namespace vcl
