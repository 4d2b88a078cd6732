// Scrolling on while a drag is held past a control's edge: the platform
// goes on scrolling on a timer while the button stays down, even when the
// mouse does not move. Steps are timed by the process clock (ClockNow) and
// run from the pause watchers, which the message loop polls, so tests move
// a manual clock instead of waiting.
#pragma once

#include "platform/rtl/Clock.h"

#include <functional>

namespace vcl {

class TDragScroll {
public:
    // Between two steps while the pointer is held past the edge.
    static constexpr int IntervalMs = 100;

    TDragScroll() = default;
    TDragScroll(const TDragScroll&) = delete;
    TDragScroll& operator=(const TDragScroll&) = delete;
    ~TDragScroll() { Stop(); }

    // The pointer is past the edge: step runs every interval from now
    // until Stop (a second Hold replaces the step, keeping the rhythm).
    void Hold(std::function<void()> step);
    // The pointer is back inside, or the button is up.
    void Stop();
    bool Holding() const { return static_cast<bool>(FStep); }

private:
    void Poll();

    std::function<void()> FStep;
    TClockPoint FLast;
};

} // namespace vcl
