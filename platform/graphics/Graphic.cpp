/*
 * Supplies the common part of a picture: its published size and transparency, and the path by
 * which a change marks it modified and reaches the owner.
 */
#include "platform/graphics/Graphic.h"

#include "platform/classes/ClassBuilder.h"

namespace vcl {

const TClassInfo& TGraphic::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TGraphic>("TGraphic")
            .Property<&TGraphic::Height, &TGraphic::SetHeight>("Height")
            .Property<&TGraphic::Transparent, &TGraphic::SetTransparent>("Transparent")
            .Property<&TGraphic::Width, &TGraphic::SetWidth>("Width")
            .Build();
    return info;
}

TGraphic::~TGraphic() = default;

void TGraphic::SetTransparent(bool value) {
    if (value == FTransparent) return;
    FTransparent = value;
    Changed();
}

void TGraphic::Changed() {
    // Set before the handler runs, so a handler that clears the flag has the last word.
    FModified = true;
    if (OnChange) OnChange(this);
}

} // namespace vcl
