// TSpeedButton: a button without a window (tool bars, lookup buttons). It
// never takes the focus.
//
// With GroupIndex 0 it is a plain push button. With a GroupIndex it stays
// down when pressed: pressing a button that is up puts it down and the other
// buttons of the same parent and GroupIndex up; pressing it when down lifts
// it only when AllowAllUp (which the group shares). Down can be set from
// code by the same rule; setting it up is refused while the group does not
// allow all up. Click is the press: the rule, then OnClick.
//
// Glyph holds the picture (a strip of NumGlyphs frames: up, disabled,
// clicked, down); the painting layer and the suite's glyph library fill it.
#pragma once

#include "platform/render/Pixmap.h"
#include "platform/stdctrls/ButtonLayout.h"
#include "platform/ui/GraphicControl.h"

namespace vcl {

class TSpeedButton : public TGraphicControl {
    VCL_CLASS(TSpeedButton, TGraphicControl)

public:
    explicit TSpeedButton(TComponent* owner);
    ~TSpeedButton() override;

    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int value);
    bool Down() const { return FDown; }
    void SetDown(bool value);
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout value);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int value);
    int Margin() const { return FMargin; }
    void SetMargin(int value);

    const render::TPixmap& Glyph() const { return FGlyph; }
    void SetGlyph(const render::TPixmap& glyph);
    int NumGlyphs() const { return FNumGlyphs; }
    // 1..4.
    void SetNumGlyphs(int value);

    void Click() override;

protected:
    void Paint() override;
    void CMDialogChar(TMessage& message) override;

private:
    // Every other button of the group (same parent and GroupIndex).
    template <class F> void ForEachInGroup(F&& f) const;

    int FGroupIndex = 0;
    bool FDown = false;
    bool FAllowAllUp = false;
    bool FFlat = false;
    bool FTransparent = true;
    TButtonLayout FLayout = blGlyphLeft;
    int FSpacing = 4;
    int FMargin = -1;
    render::TPixmap FGlyph;
    int FNumGlyphs = 1;
};

} // namespace vcl
