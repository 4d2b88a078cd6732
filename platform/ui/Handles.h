// The handle table: window handles are numbers handed out to windowed
// controls, never reused, so a message posted to a destroyed window is
// simply dropped. Each handle also carries the window's enabled state, which
// input routing checks (modal loops disable the other forms' windows).
#pragma once

#include "platform/ui/Messages.h"

namespace vcl {

class TWinControl;

HWND AllocateHandle(TWinControl* control);
void ReleaseHandle(HWND handle);
// The control of a handle; nullptr for 0, unknown or released handles.
TWinControl* FindControl(HWND handle);
bool IsWindow(HWND handle);
// The window's own enabled flag (true for a new window; false for unknown).
bool IsWindowEnabled(HWND handle);
void EnableWindow(HWND handle, bool enabled);
// Enabled itself and every parent window up to its top-level one.
bool IsWindowReachable(HWND handle);
// Number of live handles.
int HandleCount();

} // namespace vcl
