#include "platform/stdctrls/DragScroll.h"

#include "platform/ui/PauseWatch.h"

namespace vcl {

void TDragScroll::Hold(std::function<void()> step) {
    if (!FStep) {
        FLast = ClockNow();
        AddPauseWatcher(this, [this] { Poll(); });
    }
    FStep = std::move(step);
}

void TDragScroll::Stop() {
    if (!FStep) return;
    FStep = nullptr;
    RemovePauseWatcher(this);
}

void TDragScroll::Poll() {
    if (!FStep) return;
    const auto interval = std::chrono::milliseconds(IntervalMs);
    TClockPoint now = ClockNow();
    if (now - FLast < interval) return;
    // One step a poll: a loop that was busy does not jump the text.
    FLast = now;
    std::function<void()> step = FStep;
    step();
}

} // namespace vcl
