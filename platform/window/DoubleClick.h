// When a press is the second of a double click: the same button in the same
// window, within the double-click time, within a few pixels of the first
// press (the platform's 4 x 4 pixel box), and neither press made with Shift
// or Ctrl (a Ctrl+click after a click selects a second row; it is no double
// click). A third quick press starts over, as on the platform.
#pragma once

#include "platform/render/Geometry.h"
#include "platform/ui/Keyboard.h"

#include <cstdint>

namespace vcl {

class TDoubleClickRule {
public:
    static constexpr std::uint32_t DefaultTimeMs = 500;
    static constexpr int BoxHalf = 2;

    explicit TDoubleClickRule(std::uint32_t timeMs = DefaultTimeMs) : FTime(timeMs) {}

    // Records a press (timeMs: the event's time stamp); true when it
    // completes a double click.
    bool Press(std::uint32_t window, int button, TPoint pos, TShiftState shift, std::uint32_t timeMs);
    void Reset() { FHave = false; }

private:
    std::uint32_t FTime;
    bool FHave = false;
    std::uint32_t FWindow = 0;
    int FButton = 0;
    TPoint FPos;
    std::uint32_t FAt = 0;
};

} // namespace vcl
