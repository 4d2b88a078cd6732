/*
 * Keeps one process-wide queue and the calls that fill it, read it and run its messages. Posted
 * messages and keyboard input join at the back, PeekMessage hands out the front entry, and
 * TranslateMessage puts a character message back in front. DispatchMessage filters what was taken
 * and ends in SendMessage, which calls the control directly without touching the queue. The queue
 * has no lock.
 */
#include "platform/ui/MessageQueue.h"

#include "platform/ui/Application.h"
#include "platform/ui/Handles.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/WinControl.h"
#include "platform/ui/WindowFocus.h"

#include <deque>

namespace vcl {

namespace {
struct TQueued {
    TMsg Msg;
    bool ToFocus = false; // keyboard input: for the focus window when taken
};

std::deque<TQueued>& Queue() {
    static std::deque<TQueued> queue;
    return queue;
}

bool IsInput(Cardinal msg) {
    // Both ranges include their ends: 0x0100 to 0x0106 for keys, 0x0200 to 0x0209 for the mouse.
    // WM_COMMAND (0x0111) and WM_TIMER (0x0113) fall between them and still reach disabled
    // windows.
    return (msg >= WM_KEYDOWN && msg <= WM_SYSCHAR) || (msg >= WM_MOUSEMOVE && msg <= WM_MBUTTONDBLCLK);
}
} // namespace

bool PostMessage(HWND handle, Cardinal msg, WPARAM wParam, LPARAM lParam) {
    if (handle != 0 && !IsWindow(handle)) return false;
    Queue().push_back(TQueued{TMsg{handle, msg, wParam, lParam}, false});
    return true;
}

LRESULT SendMessage(HWND handle, Cardinal msg, WPARAM wParam, LPARAM lParam) {
    TWinControl* control = FindControl(handle);
    if (control == nullptr) return 0;
    try {
        return control->Perform(msg, wParam, lParam);
    } catch (...) {
        // The handler may have destroyed its control: look it up again.
        Application->HandleException(FindControl(handle));
        return 0;
    }
}

void PostQuitMessage(int exitCode) {
    Queue().push_back(TQueued{TMsg{0, WM_QUIT, static_cast<WPARAM>(exitCode), 0}, false});
}

void PostKeyboardMessage(Cardinal msg, WPARAM wParam, LPARAM lParam) {
    Queue().push_back(TQueued{TMsg{0, msg, wParam, lParam}, true});
}

bool PeekMessage(TMsg& msg, bool remove) {
    auto& queue = Queue();
    if (queue.empty()) return false;
    TQueued& front = queue.front();
    msg = front.Msg;
    if (front.ToFocus) {
        // The target is chosen now, so keys follow a focus change made by messages ahead of them.
        // With neither a focused nor an active window the handle stays 0 and DispatchMessage drops
        // the key.
        msg.Handle = GetFocusedWindow();
        if (msg.Handle == 0) msg.Handle = GetActiveWindow();
        if (remove) front.ToFocus = false;
    }
    if (remove) queue.pop_front();
    return true;
}

bool TranslateMessage(const TMsg& msg) {
    if (msg.Message != WM_KEYDOWN && msg.Message != WM_SYSKEYDOWN) return false;
    TShiftState shift = KeyDataToShiftState(msg.LParam);
    bool alt = shift.Contains(ssAlt);
    char16_t ch = KeyToChar(static_cast<Word>(msg.WParam), shift - TShiftState{ssAlt});
    if (ch == 0 || (alt && shift.Contains(ssCtrl))) return false;
    Cardinal charMsg = alt ? WM_SYSCHAR : WM_CHAR;
    // In front, so the character is handled before a key-up already waiting.
    Queue().push_front(TQueued{TMsg{msg.Handle, charMsg, ch, msg.LParam}, false});
    return true;
}

LRESULT DispatchMessage(const TMsg& msg) {
    if (msg.Handle == 0 || !IsWindow(msg.Handle)) return 0;
    if (IsInput(msg.Message) && !IsWindowReachable(msg.Handle)) return 0;
    return SendMessage(msg.Handle, msg.Message, msg.WParam, msg.LParam);
}

int QueuedMessageCount() { return static_cast<int>(Queue().size()); }

void ClearMessageQueue() { Queue().clear(); }

} // namespace vcl
