// The first run date of a periodic schedule for each cycle mode.
#include "scheduling/BaseOpt.h"

#include "platform/variant/Variant.h"

#include <gtest/gtest.h>

namespace {

using vcl::Variant;
using vcl::VarArrayOf;

// Element 0 of a cycle is the mode and element 1 its settings. Daily puts the bare count there,
// while the weekly and monthly modes nest an array. Counts and month days travel as text, weekdays
// as integers.
Variant Daily(const char* n) { return VarArrayOf({0, n}); }
Variant Weekly(const char* n, int weekday) { return VarArrayOf({1, VarArrayOf({n, weekday})}); }
Variant MonthDay(const char* n, const char* day) { return VarArrayOf({2, VarArrayOf({0, n, day})}); }
// Both monthly kinds share mode 2, so the first inner item tells them apart: 0 for a day of the
// month, 1 for a weekday within the month. That choice also fixes how many items follow.
Variant MonthWeekday(const char* n, int which, int weekday) {
    return VarArrayOf({2, VarArrayOf({1, n, which, weekday})});
}

// The values go into the cycle unchanged, so the order matters: Sunday must stay 0 and Saturday 6.
enum { Sun, Mon, Tue, Wed, Thu, Fri, Sat };
// Occurrences count from 0, so 0 to 3 are the first to the fourth. 4 means the last one, not a
// fifth: February 2024 has five Thursdays and gives the 29th, but only four Wednesdays and still
// gives the 28th.
constexpr int Last = 4;

TEST(BaseOptPeriodSchedule, TheFirstRunFollowsTheCycle) {
    struct TCase {
        const char* Name;
        const char* Start;
        Variant Cycle;
        const char* First;
    };
    // Weekly and monthly cycles find the first match on or after the start, then add the count
    // less one. Every 2 weeks on Friday from Wednesday 3 January: the 5th, plus one week, is the
    // 12th. Every 3 months on day 10 from 15 November: 10 December, plus two months, is 10
    // February. A day beyond the month's end falls back to its last day. A daily count does not
    // move the start.
    const TCase cases[] = {
        {"daily: the start itself", "20240103", Daily("1"), "20240103"},
        {"every 5 days: still the start", "20240229", Daily("5"), "20240229"},
        // 2024-01-03 is a Wednesday.
        {"weekly, a later weekday", "20240103", Weekly("1", Fri), "20240105"},
        {"weekly, an earlier weekday", "20240103", Weekly("1", Mon), "20240108"},
        {"weekly, the start's weekday", "20240103", Weekly("1", Wed), "20240103"},
        {"weekly, Sunday", "20240103", Weekly("1", Sun), "20240107"},
        {"every 2 weeks", "20240103", Weekly("2", Fri), "20240112"},
        {"every 2 weeks, earlier weekday", "20240103", Weekly("2", Mon), "20240115"},
        {"weekly across the year end", "20241230", Weekly("1", Wed), "20250101"},
        {"monthly, day still ahead", "20240115", MonthDay("1", "20"), "20240120"},
        {"monthly, the start's day", "20240115", MonthDay("1", "15"), "20240115"},
        {"monthly, day passed", "20240115", MonthDay("1", "10"), "20240210"},
        {"monthly, day 31 in a leap February", "20240210", MonthDay("1", "31"), "20240229"},
        {"monthly, day 31 in a common February", "20230210", MonthDay("1", "31"), "20230228"},
        {"monthly, day 30 from a January end", "20240131", MonthDay("1", "30"), "20240229"},
        {"monthly, day 31 in April", "20240415", MonthDay("1", "31"), "20240430"},
        {"every 3 months across the year end", "20241115", MonthDay("3", "10"), "20250210"},
        {"every 2 months, day ahead", "20240115", MonthDay("2", "20"), "20240220"},
        {"last Friday", "20240115", MonthWeekday("1", Last, Fri), "20240126"},
        {"first Monday already passed", "20240115", MonthWeekday("1", 0, Mon), "20240205"},
        {"third Wednesday", "20240115", MonthWeekday("1", 2, Wed), "20240117"},
        {"second Sunday already passed", "20240115", MonthWeekday("1", 1, Sun), "20240211"},
        {"last Thursday of a leap February", "20240201", MonthWeekday("1", Last, Thu), "20240229"},
        {"last Wednesday of a leap February", "20240201", MonthWeekday("1", Last, Wed), "20240228"},
        {"fourth Saturday", "20240301", MonthWeekday("1", 3, Sat), "20240323"},
        {"first Monday of the next year", "20241215", MonthWeekday("1", 0, Mon), "20250106"},
        {"every 2 months, first Monday", "20240101", MonthWeekday("2", 0, Mon), "20240205"},
        {"hourly: no date", "20240103", VarArrayOf({3, 2.5}), ""},
        {"no start date", "", Daily("1"), ""},
        {"weekly from no date", "", Weekly("1", Mon), ""},
        {"monthly from an impossible date", "20240230", MonthDay("1", "10"), ""},
        {"no cycle", "20240103", Variant(), ""},
        {"a count that is no number", "20240103", Weekly("x", Mon), ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // No form is needed for this call. Input that gives no date, such as an empty start, 30
        // February, a count of x or an empty cycle, must come back as an empty string; an
        // exception would fail the case.
        EXPECT_EQ(kqxr::TfrmBaseOpt::NextScheduleDate(c.Start, c.Cycle), c.First);
    }
}

} // namespace
