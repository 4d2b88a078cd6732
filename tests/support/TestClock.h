#pragma once
// A process clock that stands still at a chosen local moment for the life of
// a test, so that what a test expects and what the code reads are taken from
// the same instant (a suite run across midnight or on a machine whose clock
// is off gives the same answers).

#include "platform/rtl/Clock.h"

#include <chrono>
#include <ctime>

namespace test_support {

inline vcl::TClockPoint LocalMoment(int year, int month, int day, int hour = 0, int minute = 0,
                                    int second = 0, int msec = 0) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local)) +
           std::chrono::milliseconds(msec);
}

class ScopedTestClock {
public:
    // The default moment is a fixed working day's morning.
    // The clock it replaces (a program's standing moment, or the wall
    // clock) comes back when the scope ends.
    explicit ScopedTestClock(vcl::TClockPoint at = LocalMoment(2024, 3, 5, 8, 30, 15))
        : FClock(at), FPrevious(vcl::SetClockSource(FClock.Source())) {}
    ~ScopedTestClock() { vcl::SetClockSource(FPrevious); }
    ScopedTestClock(const ScopedTestClock&) = delete;
    ScopedTestClock& operator=(const ScopedTestClock&) = delete;

    vcl::TManualClock& Clock() { return FClock; }

private:
    vcl::TManualClock FClock;
    vcl::TClockSource FPrevious;
};

} // namespace test_support

#include <gtest/gtest.h>

namespace test_support {

// For a whole test program: every test runs with the clock standing at one
// moment. Register it once per program:
//   static auto* const kClock = ::testing::AddGlobalTestEnvironment(new test_support::FixedClockEnvironment);
class FixedClockEnvironment : public ::testing::Environment {
public:
    explicit FixedClockEnvironment(vcl::TClockPoint at = LocalMoment(2024, 3, 5, 8, 30, 15)) : FClock(at) {}
    void SetUp() override { vcl::SetClockSource(FClock.Source()); }
    void TearDown() override { vcl::SetClockSource(nullptr); }

private:
    vcl::TManualClock FClock;
};

} // namespace test_support
