/*
 * Install hands Xlib's protocol errors to OnXError, which tallies them in an atomic counter that
 * Count reads.
 */
#include "platform/window/XErrorTrap.h"

#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <set>
#include <utility>

namespace vcl {

namespace {

std::atomic<int> gErrors{0};

int OnXError(Display* display, XErrorEvent* error) {
    ++gErrors;
    static std::mutex lock;
    static std::set<std::pair<int, int>> written;
    std::lock_guard<std::mutex> hold(lock);
    // The resource is not part of the key: error 3 on request 12 prints once, whichever window it
    // names.
    if (!written.insert({error->error_code, error->request_code}).second) return 0;
    char text[160] = "";
    // An error handler must not send requests to the server; this lookup sends none.
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "window system: the X server refused request %d for resource 0x%lx: %s (the program goes on)\n",
                 error->request_code, error->resourceid, text);
    return 0;
}

} // namespace

void TXErrorTrap::Install() {
    XSetErrorHandler(&OnXError);
}

int TXErrorTrap::Count() {
    return gErrors.load();
}

} // namespace vcl
