/*
 * Keeps the caption side and word wrapping for buttons that draw a mark beside their caption,
 * repainting only on a real change.
 */
#include "platform/stdctrls/ButtonControl.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/rtl/Exception.h"

namespace vcl {

const TClassInfo& TButtonControl::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TButtonControl>("TButtonControl").Build();
    return info;
}

TButtonControl::TButtonControl(TComponent* owner) : TWinControl(owner) {}

TButtonControl::~TButtonControl() = default;

void TButtonControl::SetAlignment(TLeftRight value) {
    if (value == FAlignment) return;
    // Refused before the field is written, so the old side survives the exception and painting has
    // just two sides to handle.
    if (value == taCenter)
        throw EInvalidOperation("The caption of " + ClassName() +
                                " goes left or right of the box, not centred");
    FAlignment = value;
    Invalidate();
}

void TButtonControl::SetWordWrap(bool value) {
    if (value == FWordWrap) return;
    FWordWrap = value;
    Invalidate();
}

} // namespace vcl
