/*
 * Answers what time it is now: from the installed source if there is one, otherwise from the
 * system clock shifted by a fixed offset. The installed source is shared by all threads behind one
 * mutex, and the offset is worked out once from KQXR_CLOCK, at the first reading that needs it.
 */
#include "platform/rtl/Clock.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>

namespace vcl {

namespace {

using std::chrono::system_clock;

// KQXR_CLOCK as an offset from the wall clock, read once.
system_clock::duration EnvironmentOffset() {
    static const system_clock::duration offset = [] {
        const char* text = std::getenv("KQXR_CLOCK");
        if (!text || !*text)
            return system_clock::duration::zero();
        std::tm local{};
        int msec = 0;
        char tail = 0;
        const int n = std::sscanf(text, "%4d-%2d-%2dT%2d:%2d:%2d.%3d%c", &local.tm_year,
                                  &local.tm_mon, &local.tm_mday, &local.tm_hour, &local.tm_min,
                                  &local.tm_sec, &msec, &tail);
        // Six fields mean no milliseconds, seven include them; a character after the milliseconds
        // fills tail, makes eight and is refused.
        if (n != 6 && n != 7) {
            std::fprintf(stderr, "KQXR_CLOCK: \"%s\" is not YYYY-MM-DDTHH:MM:SS[.mmm]; the wall clock is used\n",
                         text);
            return system_clock::duration::zero();
        }
        local.tm_year -= 1900;
        local.tm_mon -= 1;
        // -1 lets mktime decide whether daylight saving time applies at that date.
        local.tm_isdst = -1;
        const std::time_t start = std::mktime(&local);
        if (start == static_cast<std::time_t>(-1)) {
            std::fprintf(stderr, "KQXR_CLOCK: \"%s\" is not a local time; the wall clock is used\n", text);
            return system_clock::duration::zero();
        }
        const auto at = system_clock::from_time_t(start) + std::chrono::milliseconds(msec);
        return at - system_clock::now();
    }();
    return offset;
}

std::mutex& SourceLock() {
    static std::mutex lock;
    return lock;
}

std::shared_ptr<const TClockSource>& Installed() {
    static std::shared_ptr<const TClockSource> source;
    return source;
}

} // namespace

TClockPoint ClockNow() {
    std::shared_ptr<const TClockSource> source;
    {
        std::lock_guard<std::mutex> guard(SourceLock());
        source = Installed();
    }
    // Called outside the lock, so a source may itself call SetClockSource; the local shared_ptr
    // keeps it alive if another thread replaces it meanwhile.
    if (source)
        return (*source)();
    return system_clock::now() + EnvironmentOffset();
}

TClockSource SetClockSource(TClockSource source) {
    // An empty function becomes a null pointer, which ClockNow takes as no source.
    auto next = source ? std::make_shared<const TClockSource>(std::move(source)) : nullptr;
    std::shared_ptr<const TClockSource> previous;
    {
        std::lock_guard<std::mutex> guard(SourceLock());
        previous = std::move(Installed());
        Installed() = std::move(next);
    }
    return previous ? *previous : TClockSource{};
}

} // namespace vcl
