/*
 * Keeps one process-wide record of the focused window, the active window, the activation history
 * and the capture control. Focus and activation changes store the new state first and then notify
 * the old and new windows, so handlers may call back in. When the active window is hidden or
 * destroyed, the history supplies its successor.
 */
#include "platform/ui/WindowFocus.h"

#include "platform/ui/Handles.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/WinControl.h"

#include <algorithm>
#include <vector>

namespace vcl {

namespace {
struct TWindowFocusState {
    HWND Focus = 0;
    HWND Active = 0;
    std::vector<HWND> History; // top-level windows, most recently active first
    TControl* Capture = nullptr;
};

TWindowFocusState& State() {
    static TWindowFocusState state;
    return state;
}

bool CanActivate(HWND handle) {
    TWinControl* c = FindControl(handle);
    return c != nullptr && c->Showing() && IsWindowEnabled(handle);
}

void Forget(HWND handle) {
    auto& h = State().History;
    h.erase(std::remove(h.begin(), h.end(), handle), h.end());
}

void ActivateSuccessor(HWND leaving) {
    // Activating reorders History, which invalidates this loop's iterators, so the function must
    // return straight after the call.
    for (HWND candidate : State().History)
        if (candidate != leaving && CanActivate(candidate)) {
            ActivateWindow(candidate);
            return;
        }
    ActivateWindow(0);
}
} // namespace

HWND GetFocusedWindow() {
    TWindowFocusState& s = State();
    // A handle that died without notice is dropped here, so callers get 0 instead of a stale
    // value.
    if (s.Focus != 0 && !IsWindow(s.Focus)) s.Focus = 0;
    return s.Focus;
}

void FocusWindow(HWND handle) {
    TWindowFocusState& s = State();
    if (handle != 0 && !IsWindow(handle)) return;
    if (s.Focus == handle) return;
    HWND old = s.Focus;
    // Stored before any message goes out, so a WM_KILLFOCUS handler that asks for the focus
    // already sees the new window.
    s.Focus = handle;
    if (old != 0 && IsWindow(old)) SendMessage(old, WM_KILLFOCUS, handle, 0);
    // A handler of WM_KILLFOCUS may have moved the focus on already.
    if (s.Focus != handle) return;
    if (handle != 0) SendMessage(handle, WM_SETFOCUS, old, 0);
}

HWND GetActiveWindow() {
    TWindowFocusState& s = State();
    if (s.Active != 0 && !IsWindow(s.Active)) s.Active = 0;
    return s.Active;
}

void ActivateWindow(HWND handle, WPARAM how) {
    TWindowFocusState& s = State();
    if (handle != 0 && !IsWindow(handle)) return;
    if (s.Active == handle) return;
    HWND old = s.Active;
    s.Active = handle;
    if (handle != 0) {
        // Removing before inserting keeps each handle unique: with history A, B, C, activating C
        // gives C, A, B.
        Forget(handle);
        s.History.insert(s.History.begin(), handle);
    }
    if (old != 0 && IsWindow(old)) SendMessage(old, WM_ACTIVATE, WA_INACTIVE, static_cast<LPARAM>(handle));
    // A WM_ACTIVATE handler of the old window may have activated another one; that nested call has
    // then done the notifying.
    if (s.Active != handle) return;
    if (handle != 0) SendMessage(handle, WM_ACTIVATE, how, static_cast<LPARAM>(old));
    else FocusWindow(0);
}

void WindowHidden(HWND handle) {
    if (handle == 0) return;
    TWindowFocusState& s = State();
    // Runs before the focus check, since activating the successor may already move the focus out
    // of the hidden window.
    if (s.Active == handle) ActivateSuccessor(handle);
    // The focus cannot stay in a hidden window.
    if (s.Focus != 0) {
        TWinControl* focused = FindControl(s.Focus);
        TWinControl* hidden = FindControl(handle);
        if (focused != nullptr && hidden != nullptr && hidden->ContainsControl(focused)) FocusWindow(0);
    }
}

void WindowDestroyed(HWND handle) {
    if (handle == 0) return;
    TWindowFocusState& s = State();
    Forget(handle);
    if (s.Focus == handle) s.Focus = 0;
    if (s.Active == handle) {
        // Cleared first so that ActivateWindow finds no old window and sends no WM_ACTIVATE to the
        // one being destroyed.
        s.Active = 0;
        ActivateSuccessor(handle);
    }
}

TControl* GetCaptureControl() { return State().Capture; }

void SetCaptureControl(TControl* control) { State().Capture = control; }

} // namespace vcl
