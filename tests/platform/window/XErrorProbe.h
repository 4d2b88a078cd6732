// Makes the X server answer with an error: a client message sent to a
// window that does not exist, over a connection of its own, waited for.
#pragma once

#include <string>

namespace windowtest {

// False when the display cannot be opened.
bool SendToAWindowThatIsGone(const std::string& display);

} // namespace windowtest
