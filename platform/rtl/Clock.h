#pragma once
// The platform's one clock. Everything that asks for "now" (Now(), Date(),
// log-file names, the job runner's schedule) reads it, so that a test or a
// server setting can put the whole process at another moment:
//
// - KQXR_CLOCK="YYYY-MM-DDTHH:MM:SS[.mmm]" read once at the first use: the
//   clock starts at that local time and runs on with the wall clock (an
//   offset), so a suite can run "just before midnight" or "in 2031";
// - SetClockSource(fn) replaces the source for the whole process (a test's
//   manual clock, a server's clock setting); SetClockSource(nullptr) goes
//   back to the wall clock (with the KQXR_CLOCK offset, if any).
//
// A KQXR_CLOCK text that does not parse is reported on standard error once
// and ignored: a clock that silently ran elsewhere would be worse.

#include <atomic>
#include <chrono>
#include <functional>

namespace vcl {

using TClockPoint = std::chrono::system_clock::time_point;
using TClockSource = std::function<TClockPoint()>;

// The current moment by the process clock.
TClockPoint ClockNow();

// Installs a source for the whole process (thread-safe); returns the one it
// replaces (empty for the wall clock), so that a scope can put it back.
TClockSource SetClockSource(TClockSource source);

// A clock a test moves by hand: starts at `start` and stands still until
// Advance or Set moves it. Install it with SetClockSource(clock.Source()).
class TManualClock {
public:
    explicit TManualClock(TClockPoint start) : FTicks(start.time_since_epoch().count()) {}
    void Set(TClockPoint value) { FTicks.store(value.time_since_epoch().count()); }
    void Advance(std::chrono::milliseconds by) {
        FTicks.fetch_add(std::chrono::duration_cast<TClockPoint::duration>(by).count());
    }
    TClockPoint Now() const { return TClockPoint(TClockPoint::duration(FTicks.load())); }
    // The source reads this clock: keep the clock alive while it is installed.
    TClockSource Source() const {
        return [this] { return Now(); };
    }

private:
    std::atomic<TClockPoint::rep> FTicks;
};

} // namespace vcl
