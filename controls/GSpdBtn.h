// TGSpeedButton: a flat speed button that names its picture by a number of
// the glyph library (GlyphIndex, GlyphLibrary.h) instead of storing a
// bitmap. A number without a picture (0, above the library's highest, or
// one the library lacks) leaves the button without a glyph, showing the
// number as its caption. A failure while loading is reported with the
// message "读取 BMP 发生错误" and swallowed; the number stays.
#pragma once

#include "platform/stdctrls/SpeedButton.h"

namespace kqxr {

class TGSpeedButton : public vcl::TSpeedButton {
    VCL_CLASS(TGSpeedButton, vcl::TSpeedButton)

public:
    explicit TGSpeedButton(vcl::TComponent* owner);
    ~TGSpeedButton() override;

    int GlyphIndex() const { return FGlyphIndex; }
    // Loads the picture every time it is written (also with the same
    // number), as the form files rely on a stored number being applied.
    void SetGlyphIndex(int value);
    int HintIndex() const { return FHintIndex; }
    void SetHintIndex(int value) { FHintIndex = value; }

private:
    int FGlyphIndex = 0;
    int FHintIndex = 0;
};

} // namespace kqxr
