// Every test of this program reads one standing moment from the process
// clock, so dates the test expects and dates the code computes agree on any
// day and across midnight.
#include "tests/support/TestClock.h"

namespace {
::testing::Environment* const kFixedClock =
    ::testing::AddGlobalTestEnvironment(new test_support::FixedClockEnvironment);
} // namespace
