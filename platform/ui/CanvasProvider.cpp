/*
 * Keeps one program-wide canvas provider and one invalidate hook, both null at first; each setter
 * swaps in the new pointer and hands back the old, so a caller can restore it.
 */
#include "platform/ui/CanvasProvider.h"

namespace vcl {

namespace {
ICanvasProvider* gProvider = nullptr;
TInvalidateHook gInvalidateHook = nullptr;
} // namespace

ICanvasProvider* SetCanvasProvider(ICanvasProvider* provider) {
    ICanvasProvider* previous = gProvider;
    gProvider = provider;
    return previous;
}

ICanvasProvider* CanvasProvider() { return gProvider; }

TInvalidateHook SetInvalidateHook(TInvalidateHook hook) {
    TInvalidateHook previous = gInvalidateHook;
    gInvalidateHook = hook;
    return previous;
}

TInvalidateHook InvalidateHook() { return gInvalidateHook; }

} // namespace vcl
