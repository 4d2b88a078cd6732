#include "controls/GSpdBtn.h"

#include "platform/classes/ClassBuilder.h"

#include <string>

namespace kqxr {

using namespace vcl;

const TClassInfo& TGSpeedButton::StaticClassInfo() {
    using C = TGSpeedButton;
    static const TClassInfo info = TClassBuilder<C>("TGSpeedButton")
        .Property<&C::GlyphIndex, &C::SetGlyphIndex>("GlyphIndex")
        .Property<&C::HintIndex, &C::SetHintIndex>("HintIndex")
        .Build();
    return info;
}

TGSpeedButton::TGSpeedButton(TComponent* owner) : TSpeedButton(owner) { SetFlat(true); }

TGSpeedButton::~TGSpeedButton() = default;

// The picture itself comes from the glyph library later; until then the
// button shows the number, as it does for a number the library lacks.
void TGSpeedButton::SetGlyphIndex(int value) {
    FGlyphIndex = value;
    SetCaption(std::to_string(value));
}

} // namespace kqxr
