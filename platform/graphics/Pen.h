// TPen: how lines are drawn (colour, width, dash style and raster mode).
#pragma once

#include "platform/classes/Colors.h"
#include "platform/classes/EnumInfo.h"
#include "platform/graphics/GraphicsObject.h"

namespace vcl {

VCL_DECLARE_ENUM(TPenStyle, psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame)
VCL_DECLARE_ENUM(TPenMode, pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot,
                 pmMaskPenNot, pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask,
                 pmXor, pmNotXor)

class TPen : public TGraphicsObject {
    VCL_CLASS(TPen, TGraphicsObject)

public:
    TPen() = default;
    ~TPen() override;

    // Published, in the platform's order: Color (clBlack), Mode (pmCopy),
    // Style (psSolid), Width (1).
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    TPenMode Mode() const { return FMode; }
    void SetMode(TPenMode mode);
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle style);
    int Width() const { return FWidth; }
    // 0 draws one pixel wide, as 1 does; a negative width is ignored, as on
    // the platform.
    void SetWidth(int width);

    // Copies another pen; OnChange fires once when anything changed.
    void Assign(const TPersistent* source) override;

private:
    TColor FColor = clBlack;
    TPenMode FMode = pmCopy;
    TPenStyle FStyle = psSolid;
    int FWidth = 1;
};

} // namespace vcl
