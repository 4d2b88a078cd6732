// The standard event types and the small enumerations and sets they pass.
//
// Each event type is a TEvent (Method.h) named as the platform names it; the
// name is what the property's type info reports, the parameter list is what
// decides which handlers fit. Later layers add theirs the same way.
#pragma once

#include "platform/classes/Method.h"
#include "platform/classes/Set.h"
#include "platform/rtl/Types.h"

namespace vcl {

class TObject;

VCL_DECLARE_ENUM(TShiftStateItem, ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble)
VCL_DECLARE_SET(TShiftState, TShiftStateItem)

VCL_DECLARE_ENUM(TMouseButton, mbLeft, mbRight, mbMiddle)

// What happens to a form that closes (OnClose may change it).
VCL_DECLARE_ENUM(TCloseAction, caNone, caHide, caFree, caMinimize)

using TNotifyEvent = TEvent<"TNotifyEvent", TObject*>;
// Key: the virtual key code (VK_RETURN ...); a handler may change it or set 0.
using TKeyEvent = TEvent<"TKeyEvent", TObject*, Word&, TShiftState>;
// Key: one UTF-16 code unit of the typed text (a character outside the basic
// plane arrives as two calls, as the platform's character messages do); a
// handler may change it or set 0 to swallow it.
using TKeyPressEvent = TEvent<"TKeyPressEvent", TObject*, char16_t&>;
using TCloseEvent = TEvent<"TCloseEvent", TObject*, TCloseAction&>;
using TCloseQueryEvent = TEvent<"TCloseQueryEvent", TObject*, bool&>;
using TMouseEvent = TEvent<"TMouseEvent", TObject*, TMouseButton, TShiftState, int, int>;
using TMouseMoveEvent = TEvent<"TMouseMoveEvent", TObject*, TShiftState, int, int>;

} // namespace vcl
