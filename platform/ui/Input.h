// Headless input: key strokes, typed text and mouse clicks as the window
// layer will deliver them from a display. The Post* functions queue the
// input; the Simulate* functions also process the queue.
#pragma once

#include "platform/classes/Events.h"
#include "platform/ui/Messages.h"

#include <string_view>

namespace vcl {

class TControl;

// WM_KEYDOWN (WM_SYSKEYDOWN with Alt), routed to the focused window.
void PostKeyDown(Word key, TShiftState shift = {});
void PostKeyUp(Word key, TShiftState shift = {});
// Key down then key up; the character it types is produced when the key
// down is processed (it is not produced when the key is a dialog key taken
// by the form, such as Tab).
void PostKeyStroke(Word key, TShiftState shift = {});
// One WM_CHAR per UTF-16 code unit of text (UTF-8), for the focused window.
void PostText(std::string_view text);

// A mouse press and release at (x, y) in control's client coordinates
// (its centre when x and y are -1); a windowless control gets it through
// its parent window.
void PostMouseDown(TControl* control, TMouseButton button, int x = -1, int y = -1,
                   TShiftState shift = {});
void PostMouseUp(TControl* control, TMouseButton button, int x = -1, int y = -1,
                 TShiftState shift = {});
void PostClick(TControl* control, int x = -1, int y = -1);
// Press, release, double-click press, release.
void PostDoubleClick(TControl* control, int x = -1, int y = -1);

void SimulateKeyStroke(Word key, TShiftState shift = {});
void SimulateText(std::string_view text);
void SimulateClick(TControl* control, int x = -1, int y = -1);
void SimulateDoubleClick(TControl* control, int x = -1, int y = -1);

} // namespace vcl
