// What a form's Menu offers the key handling: its short cuts. The standard
// controls' menus implement it; a key down that one takes (its item is
// clicked) goes no further, as on the platform.
#pragma once

#include "platform/ui/Keyboard.h"

namespace vcl {

class IShortCutMenu {
public:
    virtual ~IShortCutMenu() = default;
    // True when an item with that short cut was found and clicked.
    virtual bool IsShortCut(Word key, TShiftState shift) = 0;
};

} // namespace vcl
