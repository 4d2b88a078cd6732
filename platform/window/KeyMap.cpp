/*
 * Turns SDL key codes, modifier bits and button bits into virtual key codes and shift-state sets.
 * A key is tried first by its physical keypad position and then by its symbol, through ranges for
 * letters, digits and function keys and a switch for the others. The functions keep no state, so
 * they can be called in any order.
 */
#include "platform/window/KeyMap.h"

#include "platform/ui/Keyboard.h"

#include <SDL2/SDL_mouse.h>

namespace vcl {

namespace {

// Gives 0 for a scancode off the keypad, which tells VirtualKeyFromSdl to go on with the symbol.
// SDL numbers KP_1 to KP_9 in a row but puts KP_0 after KP_9, so 0 needs its own case below.
Word KeypadKey(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
        return static_cast<Word>(VK_NUMPAD1 + (scancode - SDL_SCANCODE_KP_1));
    switch (scancode) {
    case SDL_SCANCODE_KP_0: return VK_NUMPAD0;
    case SDL_SCANCODE_KP_PERIOD: return VK_DECIMAL;
    case SDL_SCANCODE_KP_DIVIDE: return VK_DIVIDE;
    case SDL_SCANCODE_KP_MULTIPLY: return VK_MULTIPLY;
    case SDL_SCANCODE_KP_MINUS: return VK_SUBTRACT;
    case SDL_SCANCODE_KP_PLUS: return VK_ADD;
    case SDL_SCANCODE_KP_ENTER: return VK_RETURN;
    default: return 0;
    }
}

} // namespace

Word VirtualKeyFromSdl(SDL_Keycode sym, SDL_Scancode scancode) {
    // Tried before the symbol, so keypad 7 is VK_NUMPAD7 whatever symbol comes with it.
    if (Word keypad = KeypadKey(scancode)) return keypad;
    // SDL's letter symbols are the lower-case characters: SDLK_c is 2 past SDLK_a and gives VK_A +
    // 2.
    if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<Word>(VK_A + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9) return static_cast<Word>(VK_0 + (sym - SDLK_0));
    // SDL's symbols run on without a gap only up to F12; F13 and above end in the default case as
    // 0.
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return static_cast<Word>(VK_F1 + (sym - SDLK_F1));
    switch (sym) {
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_CLEAR: return VK_CLEAR;
    case SDLK_RETURN: return VK_RETURN;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return VK_MENU;
    case SDLK_PAUSE: return VK_PAUSE;
    case SDLK_CAPSLOCK: return VK_CAPITAL;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_END: return VK_END;
    case SDLK_HOME: return VK_HOME;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_SELECT: return VK_SELECT;
    case SDLK_PRINTSCREEN: return VK_SNAPSHOT;
    case SDLK_EXECUTE: return VK_EXECUTE;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_HELP: return VK_HELP;
    case SDLK_LGUI: return VK_LWIN;
    case SDLK_RGUI: return VK_RWIN;
    case SDLK_APPLICATION: return VK_APPS;
    case SDLK_NUMLOCKCLEAR: return VK_NUMLOCK;
    case SDLK_SCROLLLOCK: return VK_SCROLL;
    case SDLK_SEMICOLON: return VK_OEM_1;
    case SDLK_EQUALS: return VK_OEM_PLUS;
    case SDLK_COMMA: return VK_OEM_COMMA;
    case SDLK_MINUS: return VK_OEM_MINUS;
    case SDLK_PERIOD: return VK_OEM_PERIOD;
    case SDLK_SLASH: return VK_OEM_2;
    case SDLK_BACKQUOTE: return VK_OEM_3;
    case SDLK_LEFTBRACKET: return VK_OEM_4;
    case SDLK_BACKSLASH: return VK_OEM_5;
    case SDLK_RIGHTBRACKET: return VK_OEM_6;
    case SDLK_QUOTE: return VK_OEM_7;
    default: return 0;
    }
}

// Each KMOD_ mask holds a left and a right bit, so a nonzero test is needed; comparing with the
// whole mask would ask for both keys at once.
TShiftState ShiftStateFromSdl(Uint16 mod) {
    TShiftState shift;
    if (mod & KMOD_SHIFT) shift.Include(ssShift);
    if (mod & KMOD_CTRL) shift.Include(ssCtrl);
    if (mod & KMOD_ALT) shift.Include(ssAlt);
    return shift;
}

// SDL's masks are 1 for left, 2 for middle and 4 for right, so 5 gives ssLeft and ssRight. Extra
// buttons are dropped.
TShiftState ButtonStateFromSdl(Uint32 buttons) {
    TShiftState shift;
    if (buttons & SDL_BUTTON_LMASK) shift.Include(ssLeft);
    if (buttons & SDL_BUTTON_RMASK) shift.Include(ssRight);
    if (buttons & SDL_BUTTON_MMASK) shift.Include(ssMiddle);
    return shift;
}

} // namespace vcl
