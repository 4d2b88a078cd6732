#include "platform/rtl/Clock.h"
#include "platform/rtl/DateTime.h"

#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace vcl;
using namespace std::chrono;

using test_support::LocalMoment;

namespace {

// Puts a manual clock in for one test and the wall clock back after it.
struct ManualClockScope {
    TManualClock Clock;
    explicit ManualClockScope(TClockPoint start) : Clock(start) { SetClockSource(Clock.Source()); }
    ~ManualClockScope() { SetClockSource(nullptr); }
};

} // namespace

TEST(Clock, NowFollowsAnInstalledSourceAndTheWallClockAfterIt) {
    {
        ManualClockScope scope(LocalMoment(2031, 1, 1, 23, 59, 59, 900));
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

// A scope puts back the clock it replaced: a test's own moment inside a
// program's standing one leaves the standing one for the tests after it.
TEST(Clock, AScopePutsBackTheClockItReplaced) {
    test_support::ScopedTestClock outer(LocalMoment(2024, 3, 5, 8, 30, 15));
    {
        test_support::ScopedTestClock inner(LocalMoment(2031, 1, 1));
        EXPECT_DOUBLE_EQ(Date(), EncodeDate(2031, 1, 1));
    }
    EXPECT_DOUBLE_EQ(Now(), ComposeDateTime(EncodeDate(2024, 3, 5), EncodeTime(8, 30, 15, 0)));
}
