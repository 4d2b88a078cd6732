#include "platform/rtl/Clock.h"
#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace vcl;
using namespace std::chrono;

namespace {

// Puts a manual clock in for one test and the wall clock back after it.
struct ManualClockScope {
    TManualClock Clock;
    explicit ManualClockScope(TClockPoint start) : Clock(start) { SetClockSource(Clock.Source()); }
    ~ManualClockScope() { SetClockSource(nullptr); }
};

TClockPoint LocalPoint(int y, int m, int d, int hh, int mm, int ss) {
    std::tm local{};
    local.tm_year = y - 1900;
    local.tm_mon = m - 1;
    local.tm_mday = d;
    local.tm_hour = hh;
    local.tm_min = mm;
    local.tm_sec = ss;
    local.tm_isdst = -1;
    return system_clock::from_time_t(std::mktime(&local));
}

} // namespace

TEST(Clock, NowFollowsAnInstalledSourceAndTheWallClockAfterIt) {
    {
        ManualClockScope scope(LocalPoint(2031, 1, 1, 23, 59, 59) + milliseconds(900));
        Word y, mo, d, h, mi, s, ms;
        DecodeDateTime(Now(), y, mo, d, h, mi, s, ms);
        EXPECT_EQ((std::vector<int>{y, mo, d, h, mi, s, ms}),
                  (std::vector<int>{2031, 1, 1, 23, 59, 59, 900}));
        scope.Clock.Advance(milliseconds(200));
        DecodeDateTime(Now(), y, mo, d, h, mi, s, ms);
        EXPECT_EQ((std::vector<int>{y, mo, d, h, mi, s, ms}), (std::vector<int>{2031, 1, 2, 0, 0, 0, 100}));
        EXPECT_DOUBLE_EQ(Date(), EncodeDate(2031, 1, 2));
    }
}
