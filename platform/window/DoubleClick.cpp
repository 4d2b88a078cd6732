#include "platform/window/DoubleClick.h"

#include <cstdlib>

namespace vcl {

bool TDoubleClickRule::Press(std::uint32_t window, int button, TPoint pos, TShiftState shift,
                             std::uint32_t timeMs) {
    bool plain = !shift.Contains(ssShift) && !shift.Contains(ssCtrl);
    bool twice = FHave && plain && window == FWindow && button == FButton &&
                 timeMs - FAt <= FTime && std::abs(pos.X - FPos.X) <= BoxHalf &&
                 std::abs(pos.Y - FPos.Y) <= BoxHalf;
    if (twice || !plain) {
        // A double click is finished; a modified press starts no new one.
        FHave = false;
        return twice;
    }
    FHave = true;
    FWindow = window;
    FButton = button;
    FPos = pos;
    FAt = timeMs;
    return false;
}

} // namespace vcl
