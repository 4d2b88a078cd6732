/*
 * Keeps one process-wide hook, null at start; PaintShownFormsNow calls it or does nothing.
 */
#include "platform/ui/PaintNow.h"

namespace vcl {

namespace {

TPaintNowHook gHook = nullptr;

} // namespace

TPaintNowHook SetPaintNowHook(TPaintNowHook hook) {
    TPaintNowHook previous = gHook;
    gHook = hook;
    return previous;
}

void PaintShownFormsNow() {
    if (gHook != nullptr) gHook();
}

} // namespace vcl
