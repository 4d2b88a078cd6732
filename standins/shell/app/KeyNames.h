// Key names of the shell's scripts: "F2", "Enter", "Escape", "Tab",
// "Ctrl+PageDown", "Ctrl+Alt+V". A name is any number of modifiers
// ("Ctrl", "Alt", "Shift"), each followed by "+", then one key. Names match
// without regard to ASCII case; the one table below serves both directions.
#pragma once

#include "platform/classes/Events.h"
#include "platform/rtl/Types.h"

#include <span>
#include <string>
#include <string_view>

namespace kqxr::shell {

struct TKeyStroke {
    vcl::Word Key = 0;
    vcl::TShiftState Shift;
};

struct TKeyName {
    const char* Name;
    vcl::Word Key;
};

// Every key name but the single letters and digits ("A", "7"), which are
// their own virtual key codes.
std::span<const TKeyName> KeyNameTable();

// EScriptError naming the part it cannot read.
TKeyStroke ParseKeyName(std::string_view text);
// The canonical name: modifiers in the order Ctrl, Alt, Shift.
std::string KeyStrokeName(const TKeyStroke& stroke);

} // namespace kqxr::shell
