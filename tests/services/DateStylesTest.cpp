// The five date styles, both ways, with ROC years, separators and the texts
// that are no date.
#include "services/DateStyles.h"

#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <string>

namespace services_test {
namespace {

using namespace kqxr;

// Formats each date, compares the text, then parses that text back. The parsed value must equal
// the encoded date exactly, so it carries no time of day.
TEST(DateStyles, EveryStyleBothWays) {
    struct Case {
        int style;
        const char* separator;
        int year, month, day;
        const char* full;
        const char* yearMonth;
    };
    // Styles 4 and 5 count years from 1912 as year 1, so the year shown is the calendar year less
    // 1911: 2024 gives 113 and 2008 gives 97. Style 4 pads to two digits and style 5 to three,
    // which is why 2008 reads 97 in one and 097 in the other.
    const Case cases[] = {
        {1, "/", 2024, 3, 5, "2024/03/05", "2024/03"},
        {2, "-", 2024, 3, 5, "03-05-2024", "03-2024"},
        {3, "-", 2024, 3, 5, "05-03-2024", "03-2024"},
        {4, "/", 2024, 3, 5, "113/03/05", "113/03"}, // the year keeps its digits
        {5, "/", 2024, 3, 5, "113/03/05", "113/03"},
        {4, "/", 2008, 3, 5, "97/03/05", "97/03"},
        {5, "/", 2008, 3, 5, "097/03/05", "097/03"},
        {4, ".", 1915, 12, 31, "04.12.31", "04.12"},
        {5, ".", 1912, 1, 1, "001.01.01", "001.01"},  // ROC year 1
        {1, ".", 1753, 1, 1, "1753.01.01", "1753.01"},
        {1, "/", 9999, 12, 31, "9999/12/31", "9999/12"},
        {5, "/", 9999, 12, 31, "8088/12/31", "8088/12"}, // the top ROC year
        {4, "/", 9999, 12, 31, "8088/12/31", "8088/12"},
        {2, "/", 2000, 2, 29, "02/29/2000", "02/2000"},
        {1, "-/", 2024, 3, 5, "2024-03-05", "2024-03"}, // only the first character
        {3, "年", 2024, 3, 5, "05年03年2024", "03年2024"},
        {1, " ", 2024, 3, 5, "2024 03 05", "2024 03"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.full) + " style " + std::to_string(c.style));
        const vcl::TDateTime date = vcl::EncodeDate(c.year, c.month, c.day);
        EXPECT_EQ(FormatDateByStyle(c.style, c.separator, date), c.full);
        // 0.75 is three quarters of a day, 18:00.
        EXPECT_EQ(FormatDateByStyle(c.style, c.separator, vcl::ComposeDateTime(date, 0.75)),
                  c.full); // the time of day is ignored
        EXPECT_EQ(FormatYearMonthByStyle(c.style, c.separator, date), c.yearMonth);
        EXPECT_EQ(ParseDateByStyle(c.full, c.style, c.separator), date);
    }
}

// An unknown style, a zero date or a date out of range gives an empty string and no exception, so
// callers can show the result as it is.
TEST(DateStyles, WhatCannotBeShown) {
    const vcl::TDateTime date = vcl::EncodeDate(2024, 3, 5);
    for (int style : {0, 6, -1})
        EXPECT_EQ(FormatDateByStyle(style, "/", date), "") << style;
    EXPECT_EQ(FormatDateByStyle(1, "/", 0), "");
    EXPECT_EQ(FormatYearMonthByStyle(1, "/", 0), "");
    EXPECT_EQ(FormatDateByStyle(1, "/", 1e9), "");    // past the calendar
    // An empty separator is no error: the parts are simply joined, with their zero padding kept.
    EXPECT_EQ(FormatDateByStyle(1, "", date), "20240305"); // no separator
    // Before ROC year 1 the year is written as "%.2d" writes it.
    EXPECT_EQ(FormatDateByStyle(4, "/", vcl::EncodeDate(1906, 1, 2)), "-05/01/02");
}

// Covers input that FormatDateByStyle would not produce: missing zeros, blanks around the parts,
// surplus parts and days outside the month.
TEST(DateStyles, Parsing) {
    struct Case {
        const char* text;
        int style;
        const char* separator;
        int year, month, day; // 0: no date
    };
    // Only the day may run over: 2024/02/30 is one day past the 29th and becomes 1 March, while
    // month 13 is refused. A day of zero is refused too and does not roll back. The order of the
    // parts follows the style, so 12/31/1999 is a date in style 2 but has month 31 in style 3.
    const Case cases[] = {
        {"113/03/05", 5, "/", 2024, 3, 5},
        {"113/03/05", 4, "/", 2024, 3, 5},
        {"97/3/5", 4, "/", 2008, 3, 5},
        {"  2024 / 3 / 5  ", 1, "/", 2024, 3, 5},
        {"2024/02/30", 1, "/", 2024, 3, 1},     // a day past the end rolls over
        {"2023/02/29", 1, "/", 2023, 3, 1},
        {"2024/02/29", 1, "/", 2024, 2, 29},
        {"2024/12/32", 1, "/", 2025, 1, 1},
        {"2024/03/05/99", 1, "/", 2024, 3, 5},  // further items are ignored
        {"2024/13/01", 1, "/", 0, 0, 0},
        {"2024/03", 1, "/", 0, 0, 0},
        {"2024/03/", 1, "/", 0, 0, 0},
        {"0/03/05", 1, "/", 0, 0, 0},
        {"2024/0/05", 1, "/", 0, 0, 0},
        {"2024/03/00", 1, "/", 0, 0, 0},
        {"-1/03/05", 1, "/", 0, 0, 0},
        {"2024/3a/05", 1, "/", 0, 0, 0},
        {"abc", 1, "/", 0, 0, 0},
        {"", 1, "/", 0, 0, 0},
        {"2024-03-05", 1, "/", 0, 0, 0},        // another separator
        {"2024/03/05", 0, "/", 0, 0, 0},
        {"2024/03/05", 6, "/", 0, 0, 0},
        {"10000/01/01", 1, "/", 0, 0, 0},
        {"9999/12/32", 1, "/", 0, 0, 0},        // would roll past the calendar
        {"8089/01/01", 5, "/", 0, 0, 0},        // ROC 8089 is year 10000
        {"2024/03/99999999", 1, "/", 0, 0, 0},
        {"12/31/1999", 2, "/", 1999, 12, 31},
        {"31/12/1999", 3, "/", 1999, 12, 31},
        {"12/31/1999", 3, "/", 0, 0, 0},
        {"2024030", 1, "", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " style " + std::to_string(c.style));
        // The refused cases expect 0, the same value that the formatting functions show as an
        // empty string. EncodeDate is kept away from their zero fields.
        const vcl::TDateTime expected = c.year == 0 ? 0 : vcl::EncodeDate(c.year, c.month, c.day);
        EXPECT_EQ(ParseDateByStyle(c.text, c.style, c.separator), expected);
    }
}

} // namespace
} // namespace services_test
