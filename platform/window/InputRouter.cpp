/*
 * Turns SDL events into messages for the form's windows. Handle sorts an event by type and passes
 * it to Mouse, Wheel, Key or Text, which find the target and post or send to it. These share state
 * across events: the held buttons, the modifiers of the last key event, the captured window, and a
 * flag by which a key down tells Text to drop the characters that follow. Events must therefore
 * arrive in the order the user made them.
 */
#include "platform/window/InputRouter.h"

#include "platform/ui/Application.h"
#include "platform/ui/CustomForm.h"
#include "platform/ui/Handles.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/WindowFocus.h"
#include "platform/window/KeyMap.h"

namespace vcl {

namespace {

// Both origins are in the same space, so their difference is the control's place in the form:
// origins 140,90 and 100,50 give 40,40.
TPoint OriginInForm(const TControl& control, const TCustomForm& form) {
    TPoint c = control.ClientOrigin(), f = form.ClientOrigin();
    return {c.X - f.X, c.Y - f.Y};
}

// 0 stands for a button without a message. Handle then changes no state and posts nothing, but
// still reports the event as handled.
Cardinal DownMessage(Uint8 button, bool twice) {
    switch (button) {
    case SDL_BUTTON_LEFT: return twice ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
    case SDL_BUTTON_RIGHT: return twice ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
    case SDL_BUTTON_MIDDLE: return twice ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN;
    default: return 0;
    }
}

Cardinal UpMessage(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return WM_LBUTTONUP;
    case SDL_BUTTON_RIGHT: return WM_RBUTTONUP;
    case SDL_BUTTON_MIDDLE: return WM_MBUTTONUP;
    default: return 0;
    }
}

WPARAM ButtonFlag(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return MK_LBUTTON;
    case SDL_BUTTON_RIGHT: return MK_RBUTTON;
    case SDL_BUTTON_MIDDLE: return MK_MBUTTON;
    default: return 0;
    }
}

} // namespace

// FMods starts from SDL's current state, so a click before the first key event still sees a Shift
// or Ctrl that is already held.
TInputRouter::TInputRouter(TFormOfWindow formOf)
    : FFormOf(std::move(formOf)), FMods(static_cast<Uint16>(SDL_GetModState())) {}

void TInputRouter::Reset() {
    FCapture = 0;
    FCaptureWindow = 0;
    FButtons = 0;
    FComposition.clear();
    FJoiner.Reset();
    // The double-click pair is kept: the first click of it often moves the
    // focus (into a list) and the second must still count.
}

// Goes down one child per turn and makes pos relative to it: 50,40 in a panel at 10,10 becomes
// 40,30, and in a button at 5,5 on that panel 35,25. It ends where no windowed child is hit, so
// the result is at least the form.
TWinControl* TInputRouter::WindowAt(TCustomForm& form, TPoint& pos) {
    TWinControl* target = &form;
    while (true) {
        auto* child = dynamic_cast<TWinControl*>(target->ControlAtPos(pos, true, true));
        if (child == nullptr) return target;
        pos.X -= child->Left();
        pos.Y -= child->Top();
        target = child;
    }
}

bool TInputRouter::Handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEMOTION:
        Mouse(e.motion.windowID, e.motion.x, e.motion.y, WM_MOUSEMOVE, false, false);
        return true;
    case SDL_MOUSEBUTTONDOWN:
        // Press is an argument here, so it runs for every button, even one for which DownMessage
        // then gives 0.
        if (Cardinal msg = DownMessage(
                e.button.button,
                FDoubleClick.Press(e.button.windowID, e.button.button, TPoint{e.button.x, e.button.y},
                                   ShiftStateFromSdl(FMods), e.button.timestamp))) {
            // Set before Mouse runs, so the press message carries its own button flag. A release
            // clears its flag first, which the end of capture in Mouse depends on.
            FButtons |= ButtonFlag(e.button.button);
            Mouse(e.button.windowID, e.button.x, e.button.y, msg, true, false);
        }
        return true;
    case SDL_MOUSEBUTTONUP:
        if (Cardinal msg = UpMessage(e.button.button)) {
            FButtons &= ~ButtonFlag(e.button.button);
            Mouse(e.button.windowID, e.button.x, e.button.y, msg, false, true);
        }
        return true;
    case SDL_MOUSEWHEEL:
        Wheel(e.wheel);
        return true;
    case SDL_KEYDOWN:
        FMods = e.key.keysym.mod;
        Key(e.key, true);
        return true;
    case SDL_KEYUP:
        FMods = e.key.keysym.mod;
        Key(e.key, false);
        return true;
    case SDL_TEXTINPUT:
        FComposition.clear();
        Text(e.text.text);
        return true;
    case SDL_TEXTEDITING:
        FComposition = e.edit.text;
        return true;
    default:
        return false;
    }
}

void TInputRouter::Mouse(Uint32 windowId, int x, int y, Cardinal message, bool down, bool up) {
    TCustomForm* form = FFormOf(windowId);
    if (form == nullptr) return;
    // SDL counts y from the top of the window's inside, menu bar included. With a bar of 20, y 5
    // becomes -15 (on the bar) and y 30 becomes 10.
    y -= form->Frame().MenuBar;
    if (FMouseFilter && FMouseFilter(*form, TPoint{x, y}, message)) {
        FCapture = 0;
        return;
    }
    if (FMouseObserver) {
        // WindowAt rewrites its point, so the search works on a copy and the observer still gets
        // form coordinates.
        TPoint at{x, y};
        TWinControl* window = WindowAt(*form, at);
        TControl* control = window->ControlAtPos(at, true, false);
        FMouseObserver(control != nullptr ? control : window, TPoint{x, y}, message);
    }
    HWND target = 0;
    TPoint pos{x, y};
    // Capture counts only for the same SDL window and while the handle still exists. The origin
    // saved at the press is used, so a point left of the window gives a negative X: 30 with origin
    // 40 is -10.
    if (FCapture != 0 && FCaptureWindow == windowId && IsWindow(FCapture)) {
        target = FCapture;
        pos = {x - FCaptureOrigin.X, y - FCaptureOrigin.Y};
    } else {
        FCapture = 0;
        TWinControl* control = WindowAt(*form, pos);
        target = control->Handle();
        // A second button pressed during capture takes the branch above, so the first window keeps
        // the mouse.
        if (down) {
            FCapture = target;
            FCaptureWindow = windowId;
            FCaptureOrigin = OriginInForm(*control, *form);
        }
    }
    WPARAM flags = FButtons | ShiftStateToMouseFlags(ShiftStateFromSdl(FMods));
    PostMessage(target, message, flags, MakeMousePos(pos.X, pos.Y));
    // Only the last release ends capture, after its message went to the captured window. With left
    // and right held, releasing left leaves MK_RBUTTON set and capture stays.
    if (up && FButtons == 0) FCapture = 0;
}

// The wheel goes to the window under the pointer (which passes it to its
// container when it does not scroll), 120 a notch as on the platform.
void TInputRouter::Wheel(const SDL_MouseWheelEvent& wheel) {
    // SDL negates both axes for a flipped wheel, so multiplying by -1 restores the usual
    // direction.
    int flip = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
    int notches = flip * wheel.y, sideways = flip * wheel.x;
    if (notches == 0 && sideways == 0) return;
    TCustomForm* form = FFormOf(wheel.windowID);
    if (form == nullptr) return;
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    y -= form->Frame().MenuBar;
    TPoint pos{x, y};
    // The filter is asked only about vertical turns; when it takes one, the sideways part of the
    // same event is dropped too.
    if (notches != 0 && FWheelFilter && FWheelFilter(*form, pos, notches)) return;
    TWinControl* control = WindowAt(*form, pos);
    WPARAM flags = FButtons | ShiftStateToMouseFlags(ShiftStateFromSdl(FMods));
    auto post = [&](Cardinal message, int count) {
        // The signed delta goes into the high word. One notch back is -120, or 0xFF88 as a Word;
        // without that cast the sign would spread over the higher bits.
        auto delta = static_cast<WPARAM>(static_cast<Word>(static_cast<short>(count * 120)));
        PostMessage(control->Handle(), message, (delta << 16) | (flags & 0xFFFF), MakeMousePos(x, y));
    };
    if (notches != 0) post(WM_MOUSEWHEEL, notches);
    // A tilted wheel or a touch pad's sideways swipe (SDL: positive to the right).
    if (sideways != 0) post(WM_MOUSEHWHEEL, sideways);
}

void TInputRouter::Key(const SDL_KeyboardEvent& key, bool down) {
    Word vk = VirtualKeyFromSdl(key.keysym.sym, key.keysym.scancode);
    if (vk == 0) return;
    TShiftState shift = ShiftStateFromSdl(key.keysym.mod);
    bool alt = shift.Contains(ssAlt);
    LPARAM data = ShiftStateToKeyData(shift);
    if (!down) {
        if (FKeyFilter && FKeyFilter(FFormOf(key.windowID), vk, shift, false)) return;
        PostKeyboardMessage(alt ? WM_SYSKEYUP : WM_KEYUP, vk, data);
        return;
    }
    // A new key down cancels a pending drop, so a taken key that produced no text cannot swallow
    // the text of this one.
    FDropText = false;
    if (FKeyObserver) FKeyObserver();
    // Alt is left out so that Alt+letter still yields its character, which the accelerator test
    // below needs.
    char16_t ch = KeyToChar(vk, shift - TShiftState{ssAlt});
    if (FKeyFilter && FKeyFilter(FFormOf(key.windowID), vk, shift, true)) {
        FDropText = ch >= 32 && ch != 127 && !shift.Contains(ssCtrl);
        return;
    }
    Cardinal msg = alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
    // A plain letter passes; Enter (13) is below 32 and Ctrl+letter is excluded, so both are
    // queued for the core to translate.
    bool typesText = ch >= 32 && ch != 127 && !shift.Contains(ssCtrl) && !alt;
    // Alt+letter is an accelerator (the core makes WM_SYSCHAR of it); the
    // window system's text for it would type the letter as well.
    if (alt && ch >= 32 && ch != 127) FDropText = true;
    if (!typesText) {
        PostKeyboardMessage(msg, vk, data);
        return;
    }
    // The character comes with the text event; dispatch the key as the
    // loop would, without its translation.
    Application->ProcessMessages();
    // Read after the queue has run, because a queued click may have moved the focus. The active
    // window stands in when nothing has the focus.
    HWND focus = GetFocusedWindow();
    if (focus == 0) focus = GetActiveWindow();
    if (focus == 0 || !IsWindowReachable(focus)) return;
    // A nonzero answer means the key was used up, so the key message itself is not dispatched.
    if (SendMessage(focus, CN_KEYDOWN, vk, data) != 0) return;
    DispatchMessage(TMsg{focus, msg, vk, data});
}

void TInputRouter::Text(const char* text) {
    // The flag covers one text event and is then cleared.
    if (FDropText) {
        FDropText = false;
        return;
    }
    WideString units = FJoiner.Add(text);
    for (char16_t unit : units) PostKeyboardMessage(WM_CHAR, unit, 1);
}

} // namespace vcl
