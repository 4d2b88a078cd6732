// TBrush: how areas are filled (colour and pattern).
#pragma once

#include "platform/classes/Colors.h"
#include "platform/classes/EnumInfo.h"
#include "platform/graphics/GraphicsObject.h"

namespace vcl {

VCL_DECLARE_ENUM(TBrushStyle, bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal,
                 bsCross, bsDiagCross)

class TBrush : public TGraphicsObject {
    VCL_CLASS(TBrush, TGraphicsObject)

public:
    TBrush() = default;
    ~TBrush() override;

    // Published: Color (clWhite), Style (bsSolid).
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle style);

    // Copies another brush; OnChange fires once when anything changed.
    void Assign(const TPersistent* source) override;

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
};

} // namespace vcl
