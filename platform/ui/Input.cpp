/*
 * Turns key strokes, text and mouse actions into posted window messages. Keyboard input goes out
 * without a target window, while mouse input is first resolved by MouseTarget to a window and a
 * point in it. The Simulate functions post through the matching Post function and then have
 * Application process the queue, so they need a live Application.
 */
#include "platform/ui/Input.h"

#include "platform/rtl/Unicode.h"
#include "platform/ui/Application.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/WinControl.h"

namespace vcl {

namespace {
// The window that gets a mouse message for control, and the point in that
// window's client coordinates.
bool MouseTarget(TControl* control, int& x, int& y, HWND& window) {
    if (control == nullptr) return false;
    // Both coordinates must be -1 to mean the centre: a 75 by 25 control gives (37, 12), while
    // (-1, 5) is used as it stands.
    if (x == -1 && y == -1) {
        x = control->ClientWidth() / 2;
        y = control->ClientHeight() / 2;
    }
    auto* win = dynamic_cast<TWinControl*>(control);
    if (win == nullptr) {
        win = control->Parent();
        if (win == nullptr) return false;
        // Shifts the point into the parent's client area: (5, 5) in a control at Left 10, Top 20
        // becomes (15, 25).
        x += control->Left();
        y += control->Top();
    }
    window = win->Handle();
    return true;
}

WPARAM ButtonFlag(TMouseButton button) {
    switch (button) {
    case mbLeft: return MK_LBUTTON;
    case mbRight: return MK_RBUTTON;
    case mbMiddle: return MK_MBUTTON;
    }
    return 0;
}

void PostMouse(TControl* control, Cardinal msg, WPARAM flags, int x, int y, TShiftState shift) {
    HWND window = 0;
    // A null control, or a windowless one without a parent, posts nothing and reports no error.
    if (!MouseTarget(control, x, y, window)) return;
    PostMessage(window, msg, flags | ShiftStateToMouseFlags(shift), MakeMousePos(x, y));
}

Cardinal DownMessage(TMouseButton button) {
    return button == mbLeft ? WM_LBUTTONDOWN : button == mbRight ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
}

Cardinal UpMessage(TMouseButton button) {
    return button == mbLeft ? WM_LBUTTONUP : button == mbRight ? WM_RBUTTONUP : WM_MBUTTONUP;
}
} // namespace

void PostKeyDown(Word key, TShiftState shift) {
    PostKeyboardMessage(shift.Contains(ssAlt) ? WM_SYSKEYDOWN : WM_KEYDOWN, key, ShiftStateToKeyData(shift));
}

void PostKeyUp(Word key, TShiftState shift) {
    PostKeyboardMessage(shift.Contains(ssAlt) ? WM_SYSKEYUP : WM_KEYUP, key, ShiftStateToKeyData(shift));
}

void PostKeyStroke(Word key, TShiftState shift) {
    PostKeyDown(key, shift);
    PostKeyUp(key, shift);
}

void PostText(std::string_view text) {
    WideString wide = Utf8ToWide(text);
    // A character outside the basic plane arrives as two messages, one per surrogate.
    for (char16_t unit : wide) PostKeyboardMessage(WM_CHAR, unit, 1);
}

void PostMouseDown(TControl* control, TMouseButton button, int x, int y, TShiftState shift) {
    PostMouse(control, DownMessage(button), ButtonFlag(button), x, y, shift);
}

void PostMouseUp(TControl* control, TMouseButton button, int x, int y, TShiftState shift) {
    // The flags are 0 because the button is no longer down at its release, whereas the press
    // includes its own button.
    PostMouse(control, UpMessage(button), 0, x, y, shift);
}

void PostClick(TControl* control, int x, int y) {
    PostMouseDown(control, mbLeft, x, y);
    PostMouseUp(control, mbLeft, x, y);
}

void PostDoubleClick(TControl* control, int x, int y) {
    PostClick(control, x, y);
    // The second press is sent as the double-click message in place of a plain button-down, and
    // still needs its own release.
    PostMouse(control, WM_LBUTTONDBLCLK, MK_LBUTTON, x, y, {});
    PostMouseUp(control, mbLeft, x, y);
}

void SimulateKeyStroke(Word key, TShiftState shift) {
    PostKeyStroke(key, shift);
    Application->ProcessMessages();
}

void SimulateText(std::string_view text) {
    PostText(text);
    Application->ProcessMessages();
}

void SimulateClick(TControl* control, int x, int y) {
    PostClick(control, x, y);
    Application->ProcessMessages();
}

void SimulateDoubleClick(TControl* control, int x, int y) {
    PostDoubleClick(control, x, y);
    Application->ProcessMessages();
}

} // namespace vcl
