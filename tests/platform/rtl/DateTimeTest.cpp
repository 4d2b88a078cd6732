/*
 * Pins the day-number form of dates: whole days count from 30 December 1899, and the fraction is
 * the time of day. Fixed tables are run through encoding and decoding, then through weekday and
 * month arithmetic, with the calendar's two ends as limits. Expected values are mostly built with
 * the encoders themselves, so the first tests, which use literal serials, carry the later ones.
 * Only the last test depends on a clock, and it installs a manual one for its own scope.
 */
#include "platform/rtl/DateTime.h"

#include "platform/rtl/Exception.h"

#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vcl {
namespace {

// Signed fields, so a case can hold a year of -1 as well as the parts DecodeDate gives back.
struct Ymd {
    int Y, M, D;
};

void ExpectDate(TDateTime value, Ymd expected) {
    Word y, m, d;
    DecodeDate(value, y, m, d);
    EXPECT_EQ(y, expected.Y) << value;
    EXPECT_EQ(m, expected.M) << value;
    EXPECT_EQ(d, expected.D) << value;
}

TEST(DateTime, EncodesAndDecodesDaysFrom1899) {
    const std::pair<Ymd, double> cases[] = {
        {{1899, 12, 30}, 0},     {{1899, 12, 31}, 1},     {{1900, 1, 1}, 2},
        {{1899, 12, 29}, -1},    {{1, 1, 1}, -693593},    {{9999, 12, 31}, 2958465},
        {{2000, 2, 29}, 36585},  {{2024, 3, 5}, 45356},   {{1900, 3, 1}, 61},
    };
    // Whole serials are exact in a double, so plain equality is right. 1 January 1900 is 2, and 31
    // + 28 days later 1 March is 61, which leaves no room for a 29 February 1900.
    for (const auto& [date, serial] : cases) {
        EXPECT_EQ(EncodeDate(date.Y, date.M, date.D), serial) << date.Y << "-" << date.M;
        ExpectDate(serial, date);
    }
}

TEST(DateTime, RefusesDatesThatDoNotExist) {
    const Ymd cases[] = {{2023, 2, 29}, {1900, 2, 29}, {2024, 13, 1}, {2024, 0, 1}, {2024, 4, 31},
                         {2024, 1, 0},  {0, 1, 1},     {10000, 1, 1}, {-1, 1, 1}};
    for (const Ymd& c : cases) {
        // A marker value: a refused date must leave the output as it was.
        TDateTime value = 5;
        EXPECT_FALSE(TryEncodeDate(c.Y, c.M, c.D, value)) << c.Y << "-" << c.M << "-" << c.D;
        EXPECT_EQ(value, 5);
        try {
            EncodeDate(c.Y, c.M, c.D);
            ADD_FAILURE() << c.Y << "-" << c.M << "-" << c.D;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "Invalid argument to date encode");
        }
    }
}

TEST(DateTime, KnowsLeapYearsAndMonthLengths) {
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_TRUE(IsLeapYear(2024));
    EXPECT_FALSE(IsLeapYear(2023));
    EXPECT_EQ(MonthDays(1900, 2), 28);
    EXPECT_EQ(MonthDays(2000, 2), 29);
    EXPECT_EQ(MonthDays(2024, 4), 30);
    EXPECT_EQ(MonthDays(2024, 12), 31);
    // A month outside 1 to 12 gives 0 days and does not raise.
    EXPECT_EQ(MonthDays(2024, 13), 0);
    EXPECT_EQ(MonthDays(2024, 0), 0);
}

TEST(DateTime, EncodesTimesAndCountsForwardBefore1899) {
    EXPECT_EQ(EncodeTime(6, 0, 0, 0), 0.25);
    EXPECT_EQ(EncodeTime(0, 0, 0, 0), 0);
    for (const auto& t : {std::array{24, 0, 0, 0}, std::array{0, 60, 0, 0},
                          std::array{0, 0, 60, 0}, std::array{0, 0, 0, 1000},
                          std::array{-1, 0, 0, 0}}) {
        TDateTime value;
        EXPECT_FALSE(TryEncodeTime(t[0], t[1], t[2], t[3], value));
        EXPECT_THROW(EncodeTime(t[0], t[1], t[2], t[3]), EConvertError);
    }
    const TDateTime before = ComposeDateTime(EncodeDate(1899, 12, 29), EncodeTime(6, 0, 0, 0));
    // Before day 0 the fraction still counts forward from midnight, so it is taken away from the
    // negative day: -1 and 0.25 make -1.25, 06:00 on the 29th.
    EXPECT_EQ(before, -1.25);
    Word h, n, s, ms;
    DecodeTime(before, h, n, s, ms);
    EXPECT_EQ(h, 6);
    ExpectDate(before, {1899, 12, 29});

    DecodeTime(EncodeTime(23, 59, 59, 999), h, n, s, ms);
    EXPECT_EQ((std::array{h, n, s, ms}), (std::array<Word, 4>{23, 59, 59, 999}));
    // rounding to the millisecond reaches midnight: date and time move together
    const TDateTime almost = 1 - 1e-10;
    // 1e-10 of a day is about 0.009 ms, far less than half a millisecond.
    DecodeTime(almost, h, n, s, ms);
    EXPECT_EQ((std::array{h, n, s, ms}), (std::array<Word, 4>{0, 0, 0, 0}));
    ExpectDate(almost, {1899, 12, 31});
}

TEST(DateTime, RaisesForValuesOutsideTheCalendar) {
    Word y, m, d;
    // 2958466 and -693594 lie one day past each end of the calendar.
    for (const double v : {std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity(), 2958466.0, -693594.0, 1e300}) {
        EXPECT_THROW(DecodeDate(v, y, m, d), EConvertError) << v;
        EXPECT_THROW(DayOfWeek(v), EConvertError) << v;
    }
}

TEST(DateTime, CountsDaysOfTheWeekFromSunday) {
    EXPECT_EQ(DayOfWeek(0), 7);                       // Saturday
    EXPECT_EQ(DayOfWeek(1), 1);                       // Sunday
    EXPECT_EQ(DayOfWeek(-1.25), 6);                   // Friday
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 5)), 3);  // Tuesday
    EXPECT_EQ(DayOfWeek(EncodeDate(1, 1, 1)), 2);     // Monday
}

TEST(DateTime, AddsMonthsKeepingTheDayWithinTheMonth) {
    struct Case {
        Ymd From;
        int Months;
        Ymd To;
    };
    const Case cases[] = {
        {{2024, 1, 31}, 1, {2024, 2, 29}},  {{2023, 1, 31}, 1, {2023, 2, 28}},
        {{2024, 3, 31}, -1, {2024, 2, 29}}, {{2024, 12, 15}, 1, {2025, 1, 15}},
        {{2024, 1, 15}, -13, {2022, 12, 15}}, {{2024, 5, 31}, 1, {2024, 6, 30}},
        {{2000, 2, 29}, 12, {2001, 2, 28}}, {{1899, 12, 29}, 1, {1900, 1, 29}},
        {{2024, 1, 31}, 0, {2024, 1, 31}},  {{1, 1, 1}, 1, {1, 2, 1}},
    };
    for (const Case& c : cases)
        ExpectDate(IncMonth(EncodeDate(c.From.Y, c.From.M, c.From.D), c.Months), c.To);

    const TDateTime noon = EncodeDate(2024, 1, 31) + 0.5;
    EXPECT_EQ(IncMonth(noon), EncodeDate(2024, 2, 29) + 0.5);
    // Crossing day 0 turns the sign of the time part: -1.25 becomes 30 + 0.25, still 06:00.
    EXPECT_EQ(IncMonth(-1.25), EncodeDate(1900, 1, 29) + 0.25);
    // One month on would be January 10000.
    EXPECT_THROW(IncMonth(EncodeDate(9999, 12, 1)), EConvertError);
    EXPECT_THROW(IncMonth(EncodeDate(1, 1, 1), -1), EConvertError);
    for (const int far : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()})
        EXPECT_THROW(IncMonth(0, far), EConvertError) << far; // no wrap into the calendar
}

TEST(DateTime, ReadsTheProcessClock) {
    test_support::ScopedTestClock clock(test_support::LocalMoment(2024, 2, 29, 23, 59, 59, 999));
    EXPECT_DOUBLE_EQ(Now(), ComposeDateTime(EncodeDate(2024, 2, 29), EncodeTime(23, 59, 59, 999)));
    EXPECT_DOUBLE_EQ(Date(), EncodeDate(2024, 2, 29));
    // The tolerance is about 0.09 ms, so a time one millisecond off would still fail.
    EXPECT_NEAR(Time(), EncodeTime(23, 59, 59, 999), 1e-9);
    // One millisecond more crosses midnight out of the leap day.
    clock.Clock().Advance(std::chrono::milliseconds(1));
    EXPECT_DOUBLE_EQ(Date(), EncodeDate(2024, 3, 1));
    EXPECT_DOUBLE_EQ(Time(), 0);
}

} // namespace
} // namespace vcl
