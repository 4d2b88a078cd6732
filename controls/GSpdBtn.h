// TGSpeedButton: a flat speed button that names its picture by a number of
// the glyph resource library (GlyphIndex) instead of storing a bitmap.
//
// Thin first version: the number is kept and shown as the caption; loading
// the picture from the glyph library comes with the controls issue.
#pragma once

#include "platform/stdctrls/SpeedButton.h"

namespace kqxr {

class TGSpeedButton : public vcl::TSpeedButton {
    VCL_CLASS(TGSpeedButton, vcl::TSpeedButton)

public:
    explicit TGSpeedButton(vcl::TComponent* owner);
    ~TGSpeedButton() override;

    int GlyphIndex() const { return FGlyphIndex; }
    void SetGlyphIndex(int value);
    int HintIndex() const { return FHintIndex; }
    void SetHintIndex(int value) { FHintIndex = value; }

private:
    int FGlyphIndex = 0;
    int FHintIndex = 0;
};

} // namespace kqxr
