#include "tests/platform/window/XErrorProbe.h"

#include <X11/Xlib.h>

namespace windowtest {

bool SendToAWindowThatIsGone(const std::string& display) {
    Display* connection = XOpenDisplay(display.c_str());
    if (!connection) return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.format = 32;
    XSendEvent(connection, static_cast<Window>(0x7ffffff0), False, NoEventMask, &event);
    XSync(connection, False); // the error arrives, and goes to the handler, here
    XCloseDisplay(connection);
    return true;
}

} // namespace windowtest
