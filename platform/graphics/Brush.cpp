/*
 * Holds a fill colour and pattern, and reports a change only when a value really differs. Assign
 * goes through the setters, so both follow the same rule.
 */
#include "platform/graphics/Brush.h"

#include "platform/classes/ClassBuilder.h"

namespace vcl {

const TClassInfo& TBrush::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TBrush>("TBrush")
            .Property<&TBrush::Color, &TBrush::SetColor>("Color", &TypeInfoColor)
            .Property<&TBrush::Style, &TBrush::SetStyle>("Style")
            .Build();
    return info;
}

TBrush::~TBrush() = default;

void TBrush::SetColor(TColor color) {
    if (color == FColor) return;
    FColor = color;
    Changed();
}

void TBrush::SetStyle(TBrushStyle style) {
    if (style == FStyle) return;
    FStyle = style;
    Changed();
}

void TBrush::Assign(const TPersistent* source) {
    if (auto* brush = dynamic_cast<const TBrush*>(source)) {
        if (brush == this) return;
        // The bracket joins the two setters' notifications into one; an equal brush triggers
        // neither setter's Changed.
        BeginChange();
        SetColor(brush->FColor);
        SetStyle(brush->FStyle);
        EndChange();
        return;
    }
    TGraphicsObject::Assign(source);
}

} // namespace vcl
