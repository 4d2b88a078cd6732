// "YYYYMMDD" date texts: reading, the valid range, shifts by days and
// months at month ends and leap years, month lengths.
#include "services/Date8.h"

#include "platform/rtl/DateTime.h"
#include "platform/variant/Variant.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace services_test {
namespace {

using namespace kqxr;

// Reading and validity are separate answers. Reading gives 0 for a text that is no calendar date,
// while validity also sets a lower limit: "17521231" reads as a date but is refused, and
// "17530101" is the first day accepted. The empty text is the reverse: it reads as 0 yet counts as
// valid.
TEST(Date8, ReadingAndValidity) {
    struct Case {
        const char* text;
        bool isDate;
        bool valid;
    };
    const Case cases[] = {
        {"20240305", true, true},   {"20240230", false, false}, {"2024031", false, false},
        {"202403051", false, false}, {"17521231", true, false},  {"17530101", true, true},
        {"99991231", true, true},   {"20230229", false, false}, {"20240229", true, true},
        {"19000229", false, false}, {"20000229", true, true},   {"00000101", false, false},
        {"20240005", false, false}, {"20240300", false, false}, {"2024 305", false, false},
        {"+2024030", false, false}, {"abcdefgh", false, false}, {"", false, true},
        {"00010101", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Date8ToDateTime(c.text) != 0, c.isDate);
        EXPECT_EQ(IsValidDate8(c.text), c.valid);
    }
    // The table only tells zero from non-zero, so one result is compared with its exact value.
    EXPECT_EQ(Date8ToDateTime("20240305"), vcl::EncodeDate(2024, 3, 5));
}

// A month shift keeps the day unless the target month is shorter, and then takes that month's last
// day: January 31 plus one month is February 29 in 2024 but February 28 in 2023. A day shift
// counts real days, so January 31, 2024 plus 30 days passes February 29 and gives March 1. The
// unit is D or M in either case. An unknown unit, an unreadable date or a result outside the
// calendar gives an empty text.
TEST(Date8, Shifts) {
    struct Case {
        // A Variant, because a date value is accepted as well as a text; its time of day is
        // dropped, as the case with + 0.5 shows.
        vcl::Variant date;
        const char* unit;
        int amount;
        const char* expected;
    };
    const Case cases[] = {
        {"20240131", "M", 1, "20240229"},
        {"20230131", "M", 1, "20230228"},
        {"20240331", "m", -1, "20240229"},
        {"20241215", "M", 1, "20250115"},
        {"20240115", "M", -1, "20231215"},
        {"20240115", "M", -13, "20221215"},
        {"20241130", "M", 0, "20241130"},
        {"20240229", "M", 12, "20250228"},
        {"20240229", "M", 48, "20280229"},
        {"20240301", "D", -1, "20240229"},
        {"20241231", "d", 1, "20250101"},
        {"20240305", "D", 0, "20240305"},
        {"20240305", "Y", 1, ""},
        {"20240305", "", 1, ""},
        {"20240305", "MM", 1, ""},
        {"2024030", "D", 1, ""},
        {"", "D", 1, ""},
        {vcl::Variant(u"20240131"), "M", 1, "20240229"},
        {vcl::Variant::FromDate(vcl::EncodeDate(2024, 1, 31) + 0.5), "M", 1, "20240229"},
        {vcl::Variant::FromDate(vcl::EncodeDate(2024, 1, 31)), "D", 30, "20240301"},
        {vcl::Variant::FromDate(0), "D", 1, ""},
        {20240131, "D", 1, ""},   // a number is no date text
        {vcl::Variant(), "D", 1, ""},
        {vcl::Null(), "D", 1, ""},
        {"99991231", "D", 1, ""}, // past the calendar
        {"99991215", "M", 1, ""},
        {"00010115", "M", -1, ""},
        {"20240115", "M", 2147483647, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vcl::VarToStr(c.date) + " " + c.unit + " " + std::to_string(c.amount));
        EXPECT_EQ(ShiftDate8(c.date, c.unit, c.amount), c.expected);
    }
}

TEST(Date8, DaysOfMonth) {
    // A century year is a leap year only when 400 divides it, so 2000 has a February 29 and 1900
    // and 2100 have none. A month outside 1 to 12 gives 0 days and no error.
    const std::tuple<int, int, int> cases[] = {
        {1900, 2, 28}, {2000, 2, 29}, {2024, 2, 29}, {2023, 2, 28}, {2100, 2, 28},
        {2024, 1, 31}, {2024, 4, 30}, {2024, 12, 31}, {2024, 13, 0}, {2024, 0, 0},
        {2024, -1, 0},
    };
    for (const auto& [year, month, days] : cases)
        EXPECT_EQ(DaysOfMonth(year, month), days) << year << "-" << month;
}

} // namespace
} // namespace services_test
