// Typed text from the window system, in chunks: SDL delivers committed
// text (keys and input-method results) as UTF-8 pieces of at most 32 bytes,
// and a long input-method result arrives as several pieces. The joiner
// keeps an unfinished character at the end of a piece for the next one and
// hands out the UTF-16 code units the controls take (one WM_CHAR each).
#pragma once

#include "platform/rtl/Types.h"

#include <string>
#include <string_view>

namespace vcl {

class TTextInputJoiner {
public:
    // The code units of every complete character so far. Bytes that can
    // never start or continue a character are dropped (the window system
    // only sends valid text; nothing malformed reaches a control).
    WideString Add(std::string_view chunk);
    // Bytes of an unfinished character waiting for the next piece.
    std::size_t Pending() const { return FPending.size(); }
    // Drops an unfinished character (the focus moved on).
    void Reset() { FPending.clear(); }

private:
    std::string FPending;
};

} // namespace vcl
