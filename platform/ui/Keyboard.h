// Keys: virtual key codes, the shift state carried by key messages, short
// cuts, accelerator characters in captions, and the translation of a key
// stroke into the character it types.
#pragma once

#include "platform/classes/Events.h"
#include "platform/ui/Messages.h"

#include <string>
#include <string_view>

namespace vcl {

// Virtual key codes (the platform's values). Letters and digits are their
// upper-case character codes: VK_A == 'A', VK_0 == '0'.
constexpr Word VK_LBUTTON = 0x01;
constexpr Word VK_RBUTTON = 0x02;
constexpr Word VK_CANCEL = 0x03;
constexpr Word VK_MBUTTON = 0x04;
constexpr Word VK_BACK = 0x08;
constexpr Word VK_TAB = 0x09;
constexpr Word VK_CLEAR = 0x0C;
constexpr Word VK_RETURN = 0x0D;
constexpr Word VK_SHIFT = 0x10;
constexpr Word VK_CONTROL = 0x11;
constexpr Word VK_MENU = 0x12;
constexpr Word VK_PAUSE = 0x13;
constexpr Word VK_CAPITAL = 0x14;
constexpr Word VK_ESCAPE = 0x1B;
constexpr Word VK_SPACE = 0x20;
constexpr Word VK_PRIOR = 0x21;
constexpr Word VK_NEXT = 0x22;
constexpr Word VK_END = 0x23;
constexpr Word VK_HOME = 0x24;
constexpr Word VK_LEFT = 0x25;
constexpr Word VK_UP = 0x26;
constexpr Word VK_RIGHT = 0x27;
constexpr Word VK_DOWN = 0x28;
constexpr Word VK_SELECT = 0x29;
constexpr Word VK_PRINT = 0x2A;
constexpr Word VK_EXECUTE = 0x2B;
constexpr Word VK_SNAPSHOT = 0x2C;
constexpr Word VK_INSERT = 0x2D;
constexpr Word VK_DELETE = 0x2E;
constexpr Word VK_HELP = 0x2F;
constexpr Word VK_0 = 0x30, VK_1 = 0x31, VK_2 = 0x32, VK_3 = 0x33, VK_4 = 0x34, VK_5 = 0x35,
               VK_6 = 0x36, VK_7 = 0x37, VK_8 = 0x38, VK_9 = 0x39;
constexpr Word VK_A = 0x41, VK_B = 0x42, VK_C = 0x43, VK_D = 0x44, VK_E = 0x45, VK_F = 0x46,
               VK_G = 0x47, VK_H = 0x48, VK_I = 0x49, VK_J = 0x4A, VK_K = 0x4B, VK_L = 0x4C,
               VK_M = 0x4D, VK_N = 0x4E, VK_O = 0x4F, VK_P = 0x50, VK_Q = 0x51, VK_R = 0x52,
               VK_S = 0x53, VK_T = 0x54, VK_U = 0x55, VK_V = 0x56, VK_W = 0x57, VK_X = 0x58,
               VK_Y = 0x59, VK_Z = 0x5A;
constexpr Word VK_LWIN = 0x5B;
constexpr Word VK_RWIN = 0x5C;
constexpr Word VK_APPS = 0x5D;
constexpr Word VK_NUMPAD0 = 0x60, VK_NUMPAD1 = 0x61, VK_NUMPAD2 = 0x62, VK_NUMPAD3 = 0x63,
               VK_NUMPAD4 = 0x64, VK_NUMPAD5 = 0x65, VK_NUMPAD6 = 0x66, VK_NUMPAD7 = 0x67,
               VK_NUMPAD8 = 0x68, VK_NUMPAD9 = 0x69;
constexpr Word VK_MULTIPLY = 0x6A;
constexpr Word VK_ADD = 0x6B;
constexpr Word VK_SEPARATOR = 0x6C;
constexpr Word VK_SUBTRACT = 0x6D;
constexpr Word VK_DECIMAL = 0x6E;
constexpr Word VK_DIVIDE = 0x6F;
constexpr Word VK_F1 = 0x70, VK_F2 = 0x71, VK_F3 = 0x72, VK_F4 = 0x73, VK_F5 = 0x74, VK_F6 = 0x75,
               VK_F7 = 0x76, VK_F8 = 0x77, VK_F9 = 0x78, VK_F10 = 0x79, VK_F11 = 0x7A,
               VK_F12 = 0x7B;
constexpr Word VK_NUMLOCK = 0x90;
constexpr Word VK_SCROLL = 0x91;
constexpr Word VK_OEM_1 = 0xBA;      // ;:
constexpr Word VK_OEM_PLUS = 0xBB;   // =+
constexpr Word VK_OEM_COMMA = 0xBC;  // ,<
constexpr Word VK_OEM_MINUS = 0xBD;  // -_
constexpr Word VK_OEM_PERIOD = 0xBE; // .>
constexpr Word VK_OEM_2 = 0xBF;      // /?
constexpr Word VK_OEM_3 = 0xC0;      // `~
constexpr Word VK_OEM_4 = 0xDB;      // [{
constexpr Word VK_OEM_5 = 0xDC;      // \|
constexpr Word VK_OEM_6 = 0xDD;      // ]}
constexpr Word VK_OEM_7 = 0xDE;      // '"

// The LParam of key messages ("key data"): the repeat count in the low 16
// bits, the Alt flag in bit 29 as on the platform, and Shift and Ctrl in
// bits 25 and 26. The platform reads Shift and Ctrl from the keyboard state
// at the time; here each message carries them, so that a queue of posted
// keys keeps the state each key was pressed with.
constexpr LPARAM KD_SHIFT = LPARAM(1) << 25;
constexpr LPARAM KD_CTRL = LPARAM(1) << 26;
constexpr LPARAM KD_ALT = LPARAM(1) << 29;

LPARAM ShiftStateToKeyData(TShiftState shift);
// Shift, Ctrl and Alt of a key message.
TShiftState KeyDataToShiftState(LPARAM keyData);
// Shift and Ctrl (and the buttons) of a mouse message's WParam.
TShiftState MouseFlagsToShiftState(WPARAM flags);
WPARAM ShiftStateToMouseFlags(TShiftState shift);

// Short cuts: a key code with scShift, scCtrl, scAlt added.
using TShortCut = Word;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut scNone = 0;
TShortCut ShortCut(Word key, TShiftState shift);
void ShortCutToKey(TShortCut shortCut, Word& key, TShiftState& shift);

// The character a key stroke types on the reference (US) layout, as the
// platform's key translation would: letters (upper case with Shift),
// digits and punctuation, Space, Enter 13, Tab 9, Backspace 8, Escape 27,
// Ctrl+letter 1..26; 0 for keys that type nothing (F-keys, arrows,
// modifiers, any key with Ctrl+Alt).
char16_t KeyToChar(Word key, TShiftState shift);

// Accelerator characters: "&S" in a caption makes S its accelerator ("&&"
// is a plain "&"). The first prefixed character counts.
// The accelerator as a code point, upper-cased for ASCII letters; 0 when none.
char32_t GetHotkey(std::string_view caption);
// True when charCode (a typed character) is the caption's accelerator,
// letters compared without case.
bool IsAccel(Word charCode, std::string_view caption);
// The caption without its prefix characters ("保存(&S)" -> "保存(S)").
std::string StripHotkey(std::string_view caption);

} // namespace vcl
