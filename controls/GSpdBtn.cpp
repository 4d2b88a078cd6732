/*
 * Shows a numbered picture of the glyph library on a flat button. SetGlyphIndex first puts the
 * button in its pictureless state, with the number as caption, and replaces that only after a
 * bitmap has loaded. An early return or a failed load therefore leaves a complete, usable state
 * behind.
 */
#include "controls/GSpdBtn.h"

#include "controls/GlyphLibrary.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/graphics/Bitmap.h"
#include "platform/ui/MessageDialog.h"

#include <algorithm>
#include <exception>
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

void TGSpeedButton::SetGlyphIndex(int value) {
    FGlyphIndex = value;
    SetCaption(std::to_string(value));
    // Until a picture is loaded the button has none and shows the number.
    SetGlyph(render::TPixmap());
    SetNumGlyphs(1);
    try {
        const TGlyphLibrary& library = GlyphLibrary();
        if (value == 0 || value > library.GetMaxBmpID()) return;
        TBitmap bitmap;
        if (!bitmap.LoadGlyph(library.LoadBmp, value)) return;
        SetCaption(std::string());
        // A 32 by 16 strip gives 2 frames. A picture narrower than it is high divides to 0 and is
        // raised to 1; the inner max keeps a height of 0 from being a divisor.
        SetGlyph(bitmap.Pixmap());
        // A strip of square frames: normal, then disabled ...
        SetNumGlyphs(std::max(1, bitmap.Width() / std::max(1, bitmap.Height())));
    } catch (const std::exception&) {
        MessageDlg("读取 BMP 发生错误", mtError, TMsgDlgButtons{mbOK});
    }
}

} // namespace kqxr
