// The window layer: on a display every shown top-level form is a real
// SDL2 window; without one everything stays headless as before.
//
// Start decides from DISPLAY (SDL would otherwise quietly pick its
// offscreen driver): with no DISPLAY the program stays headless and Start
// answers false; with one, SDL's X11 driver opens it, the paint manager
// starts (fonts must be configured), the modal driver of the UI core is
// replaced by one running a nested event loop, and text input is on. A
// DISPLAY that cannot be opened is reported (HeadlessReason) and the
// program stays headless.
//
// The loop (ProcessEvents, Run): window-system events become the UI core's
// messages: mouse buttons and movement to the windowed control under the
// pointer (a windowless one gets them through its parent), keys as virtual
// key codes with the shift state through the focus window and KeyPreview,
// committed text (keys and input-method results, in pieces of at most 32
// bytes) as one WM_CHAR per UTF-16 unit, the window manager's close as
// WM_CLOSE to the form, window focus as form activation. SIGTERM and SIGINT
// (the window system's own handlers while it runs; SDL_QUIT too) close the
// forms as the user would: the modal ones first (mrCancel), then every
// shown form by WM_CLOSE. After the events
// the queued messages run, windows follow their forms, and what was
// invalidated is repainted and copied to the windows. The hint of the
// control under the pointer (THintTracker, by the process clock) is drawn
// over its form in a small box under the pointer.
#pragma once

#include <string>

struct SDL_Window;

namespace vcl {

class TCustomForm;
class TControl;
class THintTracker;

class TWindowSystem {
public:
    // True when windows are shown from now on (see above). Idempotent.
    static bool Start();
    // Closes every window and SDL; the program is headless again.
    static void Stop();
    static bool Windowed();
    // Why the program is headless ("DISPLAY is not set", SDL's message).
    static const std::string& HeadlessReason();

    // Handles the events that arrive within timeoutMs (waiting for the
    // first one), the message queue, then repaints and shows the windows.
    // Headless it only processes the message queue.
    // With modal (a modal loop's form), the events after the one that gave
    // it its result stay queued for the loop beneath.
    static void ProcessEvents(int timeoutMs = 0, const TCustomForm* modal = nullptr);
    // Runs the loop until the application terminates or no form is showing.
    static void Run();

    // The SDL window showing form; nullptr when it has none (headless, or
    // not shown yet: windows are made by the loop).
    static SDL_Window* WindowOf(const TCustomForm& form);

    // What decides the hint under the pointer (nullptr when headless).
    static const THintTracker* Hints();

    // The input-method text being composed for the focused control (empty
    // when none), shown under that control until it is committed.
    static const std::string& Composition();
};

} // namespace vcl
