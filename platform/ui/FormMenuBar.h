// What a form's Menu offers the form's frame: the height of its bar at a
// width, which the client area gives up below the caption. The standard
// controls' main menu implements it; a Menu that does not adds no bar.
#pragma once

#include "platform/ui/Keyboard.h"

namespace vcl {

class IFormMenuBar {
public:
    virtual ~IFormMenuBar() = default;
    // The bar's height in pixels across width (0 with no visible item).
    virtual int MenuBarHeight(int width) const = 0;
    // Alt+charCode that no control of the form took: true when a bar item
    // has that accelerator (its drop-down opens, or it is clicked).
    virtual bool OpenAccelerator(Word charCode) = 0;
};

} // namespace vcl
