// TBitCheckBox: a check box drawn from three bitmaps (CheckedGlyph,
// GrayedGlyph, UncheckedGlyph, from the glyph library's "CHECKED",
// "GRAYED", "UNCHECKED" pictures unless replaced) with its caption in the
// control's own font. A glyph of two frames shows the second one while the
// box is disabled.
//
// Toggle: unchecked -> grayed (AllowGrayed) or checked; checked ->
// unchecked; grayed -> checked. A click (also a left press and release, or
// Space) toggles, runs OnClick, then focuses the box. The caption's
// accelerator focuses the box and toggles it without OnClick. Writing State
// or Checked from code runs nothing.
#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/stdctrls/StdEnums.h"
#include "platform/ui/CustomControl.h"

#include <memory>

namespace kqxr {

class TBitCheckBox : public vcl::TCustomControl {
    VCL_CLASS(TBitCheckBox, vcl::TCustomControl)

public:
    explicit TBitCheckBox(vcl::TComponent* owner);
    ~TBitCheckBox() override;

    vcl::TLeftRight Alignment() const { return FAlignment; }
    void SetAlignment(vcl::TLeftRight value);
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool value);
    bool Checked() const { return FState == vcl::cbChecked; }
    void SetChecked(bool value) { SetState(value ? vcl::cbChecked : vcl::cbUnchecked); }
    vcl::TCheckBoxState State() const { return FState; }
    void SetState(vcl::TCheckBoxState value);
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool value);

    // The glyph of each state. Writing nil or an empty bitmap reloads the
    // library's picture; a bitmap whose width is a whole multiple of its
    // height sets the frame count to width div height (clamped to 1..2).
    vcl::TBitmap* CheckedGlyph() const { return FGlyphs[vcl::cbChecked].Bitmap.get(); }
    void SetCheckedGlyph(vcl::TBitmap* value) { SetGlyph(vcl::cbChecked, value); }
    vcl::TBitmap* GrayedGlyph() const { return FGlyphs[vcl::cbGrayed].Bitmap.get(); }
    void SetGrayedGlyph(vcl::TBitmap* value) { SetGlyph(vcl::cbGrayed, value); }
    vcl::TBitmap* UncheckedGlyph() const { return FGlyphs[vcl::cbUnchecked].Bitmap.get(); }
    void SetUncheckedGlyph(vcl::TBitmap* value) { SetGlyph(vcl::cbUnchecked, value); }
    // Frame counts, clamped to 1..2.
    int CheckedNumGlyphs() const { return FGlyphs[vcl::cbChecked].NumGlyphs; }
    void SetCheckedNumGlyphs(int value) { SetNumGlyphs(vcl::cbChecked, value); }
    int GrayedNumGlyphs() const { return FGlyphs[vcl::cbGrayed].NumGlyphs; }
    void SetGrayedNumGlyphs(int value) { SetNumGlyphs(vcl::cbGrayed, value); }
    int UncheckedNumGlyphs() const { return FGlyphs[vcl::cbUnchecked].NumGlyphs; }
    void SetUncheckedNumGlyphs(int value) { SetNumGlyphs(vcl::cbUnchecked, value); }

    // Advances the state (above), running nothing.
    virtual void Toggle();
    // A caption still equal to the name follows it.
    void SetName(const std::string& name) override;
    void Click() override;

    // Where the glyph frame is drawn from: the frame index of the current
    // state's bitmap (1 while disabled with two frames, else 0).
    int GlyphFrame() const;
    // Draws the box on canvas (client coordinates).
    void PaintTo(vcl::TCanvas& canvas);

protected:
    void Paint() override;
    void KeyUp(vcl::Word& key, vcl::TShiftState shift) override;
    void CMDialogChar(vcl::TMessage& message) override;
    void CMEnabledChanged(vcl::TMessage& message) override;
    void CMFontChanged(vcl::TMessage& message) override;
    void CMTextChanged(vcl::TMessage& message) override;
    void CMFocusChanged(vcl::TMessage& message) override;

private:
    struct TGlyph {
        std::unique_ptr<vcl::TBitmap> Bitmap;
        int NumGlyphs = 1;
    };
    void SetGlyph(vcl::TCheckBoxState state, vcl::TBitmap* value);
    void SetNumGlyphs(vcl::TCheckBoxState state, int value);
    void LoadDefaultGlyph(vcl::TCheckBoxState state);

    vcl::TLeftRight FAlignment = vcl::taRightJustify;
    bool FAllowGrayed = false;
    bool FCtl3D = true;
    vcl::TCheckBoxState FState = vcl::cbUnchecked;
    TGlyph FGlyphs[3];
};

} // namespace kqxr
