// The message queue. Posted messages wait until the loop (TApplication)
// takes them; sent messages run at once.
#pragma once

#include "platform/ui/Messages.h"

namespace vcl {

// Queues the message for handle. False (nothing queued) when handle is not
// a window; handle 0 queues a message for the application itself.
bool PostMessage(HWND handle, Cardinal msg, WPARAM wParam = 0, LPARAM lParam = 0);
// Runs the window procedure of handle now and returns its result; 0 when
// handle is not a window. An exception escaping the handler is passed to
// Application->HandleException, as around every window procedure.
LRESULT SendMessage(HWND handle, Cardinal msg, WPARAM wParam = 0, LPARAM lParam = 0);
// Queues WM_QUIT for the application.
void PostQuitMessage(int exitCode);

// Input queued for the window that has the focus when it is taken from the
// queue (keys), as the window system routes keyboard input.
void PostKeyboardMessage(Cardinal msg, WPARAM wParam, LPARAM lParam);

// Takes (remove) or reads the first queued message; false when empty.
bool PeekMessage(TMsg& msg, bool remove);
// For WM_KEYDOWN / WM_SYSKEYDOWN of a key that types a character, queues
// the WM_CHAR / WM_SYSCHAR in front of the rest. True when it queued one.
bool TranslateMessage(const TMsg& msg);
// Runs the window procedure of msg.Handle (as SendMessage); messages for
// windows that are gone are dropped, and so is mouse and key input for
// windows that are disabled.
LRESULT DispatchMessage(const TMsg& msg);

int QueuedMessageCount();
// Drops every queued message (tests start from an empty queue).
void ClearMessageQueue();

} // namespace vcl
