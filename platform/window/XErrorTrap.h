// Protocol errors of the X server for a window that is already gone (a
// dialog destroyed while a request about it was on its way, a window
// manager's frame taken down) end the whole program under Xlib's default
// handler, taking the user's open form with it. The window system puts this
// handler in place once the display is open: an error is written to
// standard error once per kind of error and request, and the program goes
// on. A lost connection to the server stays fatal (that handler is apart).
#pragma once

namespace vcl {

class TXErrorTrap {
public:
    // After SDL opened the display (its own handler hands on to Xlib's default).
    static void Install();
    // Errors seen since the start (every one, also those not written again).
    static int Count();
};

} // namespace vcl
