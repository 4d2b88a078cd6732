/*
 * Implements a pen as four published values whose setters drop an equal value and report any other
 * through Changed().
 */
#include "platform/graphics/Pen.h"

#include "platform/classes/ClassBuilder.h"

namespace vcl {

const TClassInfo& TPen::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TPen>("TPen")
                                       .Property<&TPen::Color, &TPen::SetColor>("Color", &TypeInfoColor)
                                       .Property<&TPen::Mode, &TPen::SetMode>("Mode")
                                       .Property<&TPen::Style, &TPen::SetStyle>("Style")
                                       .Property<&TPen::Width, &TPen::SetWidth>("Width")
                                       .Build();
    return info;
}

TPen::~TPen() = default;

void TPen::SetColor(TColor color) {
    if (color == FColor) return;
    FColor = color;
    Changed();
}

void TPen::SetMode(TPenMode mode) {
    if (mode == FMode) return;
    FMode = mode;
    Changed();
}

void TPen::SetStyle(TPenStyle style) {
    if (style == FStyle) return;
    FStyle = style;
    Changed();
}

void TPen::SetWidth(int width) {
    // Zero is stored as given and reads back as 0, so going from 1 to 0 still notifies.
    if (width < 0 || width == FWidth) return;
    FWidth = width;
    Changed();
}

void TPen::Assign(const TPersistent* source) {
    if (auto* pen = dynamic_cast<const TPen*>(source)) {
        if (pen == this) return;
        // Holds notifications back while the setters run: a source differing in colour and width
        // causes one OnChange, an identical one none.
        BeginChange();
        SetColor(pen->FColor);
        SetMode(pen->FMode);
        SetStyle(pen->FStyle);
        SetWidth(pen->FWidth);
        EndChange();
        return;
    }
    // Reached for a null source too, since the cast then yields null.
    TGraphicsObject::Assign(source);
}

} // namespace vcl
