// Keyboard focus, window activation and mouse capture: the window system's
// part of focus handling. The focus window gets the keys; changing it sends
// WM_KILLFOCUS to the old and WM_SETFOCUS to the new window (controls turn
// WM_SETFOCUS into their form's focus change). Activating a top-level
// window sends WM_ACTIVATE (WA_INACTIVE) to the old and WM_ACTIVATE
// (WA_ACTIVE) to the new one.
#pragma once

#include "platform/ui/Messages.h"

namespace vcl {

class TControl;

HWND GetFocusedWindow();
// Makes handle the focus window (0: none).
void FocusWindow(HWND handle);

HWND GetActiveWindow();
// Activates the top-level window handle (0: none).
void ActivateWindow(HWND handle, WPARAM how = WA_ACTIVE);
// Handle is going away or hiding: when it is the active window, the most
// recently active other top-level window that is showing and enabled is
// activated; when it holds the focus, the focus is cleared.
void WindowHidden(HWND handle);
void WindowDestroyed(HWND handle);

// The control that gets the mouse messages until the button is released
// (windowless children of a window pressed by the mouse).
TControl* GetCaptureControl();
void SetCaptureControl(TControl* control);

} // namespace vcl
