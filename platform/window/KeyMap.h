// SDL keys to the platform's virtual key codes and shift state.
//
// Letters, digits and punctuation follow the key's symbol on the active
// layout (as the platform's codes follow its layout); the numeric keypad
// follows the physical key. Keys without a code of the platform give 0.
#pragma once

#include "platform/classes/Events.h"
#include "platform/rtl/Types.h"

#include <SDL2/SDL_keyboard.h>

namespace vcl {

Word VirtualKeyFromSdl(SDL_Keycode sym, SDL_Scancode scancode);
// Shift, Ctrl and Alt of SDL's modifier bits (either side).
TShiftState ShiftStateFromSdl(Uint16 mod);
// The mouse buttons held (SDL_GetMouseState bits) as ssLeft, ssRight, ssMiddle.
TShiftState ButtonStateFromSdl(Uint32 buttons);

} // namespace vcl
