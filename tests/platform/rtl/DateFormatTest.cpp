/*
 * Checks the writing of date and time values as text and the reading of such text back, with the
 * default settings and with changed ones. A value counts days, with the time of day as its
 * fraction, so a sample is built by adding an encoded date and an encoded time. The format tests
 * fix what each token writes; the parse tests fix which texts are accepted, how missing parts are
 * filled in and what the errors say. The last test joins the two by reading what was written.
 */
#include "platform/rtl/DateFormat.h"

#include "platform/rtl/DateParse.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

namespace vcl {
namespace {

// Tuesday 2024-03-05 14:07:09.045
const TDateTime kSample = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 45);

TEST(DateFormat, WritesEveryToken) {
    struct Case {
        const char* Format;
        const char* Expected;
    };
    // The meaning of "m" depends on its place: after an hour token it is minutes, so "hh:mm" gives
    // 14:07, while "mm hh" gives the month, 03 14. An am/pm token switches the hour to twelve-hour
    // form even though it comes later: "hh ampm" writes 02. Quoted text is copied as it is, and an
    // unclosed quote runs to the end. An empty format acts like "c".
    const Case cases[] = {
        {"yyyy", "2024"},       {"yy", "24"},           {"y", "24"},
        {"mm", "03"},           {"m", "3"},             {"dd", "05"},
        {"d", "5"},             {"hh", "14"},           {"h", "14"},
        {"nn", "07"},           {"n", "7"},             {"ss", "09"},
        {"s", "9"},             {"zzz", "045"},         {"z", "45"},
        {"yyyymmdd", "20240305"},
        {"YYYY/MM/DD hh:nn:ss:zzz", "2024/03/05 14:07:09:045"},
        {"hh:mm", "14:07"},     {"h mm", "14 07"},      {"mm hh", "03 14"},
        {"h:mm am/pm", "2:07 pm"}, {"h:mm AM/PM", "2:07 PM"}, {"h A/P", "2 P"},
        {"hh ampm", "02 下午"}, {"ddd dddd", "周二 星期二"}, {"mmm mmmm", "3月 三月"},
        {"ddddd", "2024/03/05"}, {"dddddd", "2024年3月5日"},
        {"c", "2024/03/05 14:07:09"}, {"", "2024/03/05 14:07:09"},
        {"t", "14:07"},         {"tt", "14:07:09"},
        {"\"yyyy\" yyyy", "yyyy 2024"}, {"'mm'mm", "mm03"}, {"'open", "open"},
        {"yyyy年m月d日", "2024年3月5日"}, {"[x]", "[x]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateTime(c.Format, kSample), c.Expected) << c.Format;
}

TEST(DateFormat, UsesTheSeparatorsAndFormatsOfTheSettings) {
    TFormatSettings s;
    s.SetDateSeparator('-');
    s.SetTimeSeparator('.');
    s.SetShortDateFormat("dd/mm/yyyy");
    s.SetLongTimeFormat("hh:nn");
    // In a format "/" and ":" stand for the separators of the settings, so they come out here as
    // "-" and ".".
    EXPECT_EQ(FormatDateTime("yyyy/mm/dd hh:nn", kSample, s), "2024-03-05 14.07");
    EXPECT_EQ(DateToStr(kSample, s), "05-03-2024");
    EXPECT_EQ(TimeToStr(kSample, s), "14.07");
    EXPECT_EQ(DateTimeToStr(kSample, s), "05-03-2024 14.07");
    EXPECT_EQ(DateTimeToStr(EncodeDate(2024, 3, 5), s), "05-03-2024"); // midnight: no time
    s.SetShortDateFormat("ddddd"); // refers to itself: expanded a bounded number of times
    // When the expansion stops, the token is left in the result as plain text.
    EXPECT_EQ(DateToStr(kSample, s), "ddddd");
}

TEST(DateFormat, WritesDatesAtTheEndsOfTheCalendar) {
    // The whole part counts from 1899/12/30, here one day back, but the fraction still runs
    // forward from midnight: .25 is 06:00 and not 18:00.
    EXPECT_EQ(FormatDateTime("yyyy/mm/dd hh:nn", -1.25), "1899/12/29 06:00");
    EXPECT_EQ(FormatDateTime("yyyy/mm/dd", EncodeDate(1, 1, 1)), "0001/01/01");
    EXPECT_EQ(FormatDateTime("yyyy/mm/dd", EncodeDate(9999, 12, 31)), "9999/12/31");
    // The twelve-hour clock has no hour 0: midnight and noon both write 12 and differ only in the
    // marker.
    EXPECT_EQ(FormatDateTime("h:nn am/pm", 0), "12:00 am");
    EXPECT_EQ(FormatDateTime("h:nn am/pm", 0.5), "12:00 pm");
    // So many days lie far beyond the year 9999, the last one that can be written.
    EXPECT_THROW(FormatDateTime("yyyy", 1e9), EConvertError);
}

TEST(DateParse, ReadsDatesInTheShortDateOrder) {
    struct Case {
        const char* ShortDateFormat;
        const char* Text;
        int Y, M, D;
    };
    // The short date format gives the order of the parts, so "05/03/2024" and "03/05/2024" can be
    // the same day. Four digits are taken literally: "0099" is the year 99, while "1" becomes
    // 2001.
    const Case cases[] = {
        {"yyyy/mm/dd", "2024/3/5", 2024, 3, 5},
        {"yyyy/mm/dd", " 2024 / 03 / 05 ", 2024, 3, 5},
        {"dd/mm/yyyy", "05/03/2024", 2024, 3, 5},
        {"mm/dd/yyyy", "03/05/2024", 2024, 3, 5},
        {"yyyy/mm/dd", "1/1/1", 2001, 1, 1}, // a one-digit year takes the century window
        {"yyyy/mm/dd", "0099/12/31", 99, 12, 31},
    };
    for (const Case& c : cases) {
        TFormatSettings s;
        s.SetShortDateFormat(c.ShortDateFormat);
        EXPECT_EQ(StrToDate(c.Text, s), EncodeDate(c.Y, c.M, c.D)) << c.Text;
    }
}

TEST(DateParse, FillsTheYearAndTheCentury) {
    Word year, m, d;
    DecodeDate(Date(), year, m, d);
    // Without a year the current one is used.
    EXPECT_EQ(StrToDate("3/5"), EncodeDate(year, 3, 5));
    TFormatSettings s;
    s.SetTwoDigitYearCenturyWindow(0);
    // A window of 0 keeps to the current century: in 2025, "24" is 2000 + 24.
    EXPECT_EQ(StrToDate("24/3/5", s), EncodeDate(year / 100 * 100 + 24, 3, 5));
    s.SetTwoDigitYearCenturyWindow(50);
    // the hundred years from fifty years ago
    const int pivot = year - 50;
    // The values are the turn of the century and the first and last year of the window. For 2025
    // the pivot is 1975: 75 stays 1975, 74 would be 1974 and moves to 2074, and 0 moves from 1900
    // to 2000.
    for (const int yy : {0, pivot % 100, (pivot + 99) % 100}) {
        int expected = pivot / 100 * 100 + yy;
        if (expected < pivot)
            expected += 100;
        EXPECT_EQ(StrToDate(std::to_string(yy) + "/1/1", s), EncodeDate(expected, 1, 1)) << yy;
    }
}

TEST(DateParse, RejectsTextsThatAreNoDate) {
    for (const char* text : {"", "abc", "2024-03-05", "2024/02/30", "2024/13/01", "2024/03/05/",
                             "2024", "2024/03/05 x", "2024//05"}) {
        // A value no case could produce by accident: a failed call must leave the variable
        // untouched.
        TDateTime value = 9;
        EXPECT_FALSE(TryStrToDate(text, value)) << text;
        EXPECT_EQ(value, 9);
        try {
            StrToDate(text);
            ADD_FAILURE() << text;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "'" + std::string(text) + "' is not a valid date");
        }
    }
}

TEST(DateParse, ReadsTimes) {
    struct Case {
        const char* Text;
        int H, N, S, Ms;
    };
    // Digits after the point are a fraction of a second, so ".5" is 500 ms and ".045" is 45. The
    // marker may be one letter or stand in front, as 下午 does. 12 am is hour 0, and 12:30 p stays
    // 12:30.
    const Case cases[] = {
        {"14:07", 14, 7, 0, 0},       {"14:07:09", 14, 7, 9, 0},
        {"14:07:09.045", 14, 7, 9, 45}, {"14:07:09.5", 14, 7, 9, 500},
        {"2:07 PM", 14, 7, 0, 0},     {"12:00 am", 0, 0, 0, 0},
        {"12:30 p", 12, 30, 0, 0},    {"下午 2:07", 14, 7, 0, 0},
        {" 9:05 ", 9, 5, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrToTime(c.Text), EncodeTime(c.H, c.N, c.S, c.Ms)) << c.Text;
    // An hour alone is not a time, a trailing separator is refused, and 13 cannot go with PM.
    for (const char* text : {"25:00", "14", "14:60", "13:00 PM", "14:07:", "x"}) {
        TDateTime value;
        EXPECT_FALSE(TryStrToTime(text, value)) << text;
    }
    try {
        StrToTime("x");
        ADD_FAILURE();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'x' is not a valid time");
    }
}

TEST(DateParse, ReadsWhatDateTimeToStrWrites) {
    // The default long time has no milliseconds, so the 45 of the sample are lost and the expected
    // value ends in 0.
    EXPECT_EQ(StrToDateTime(DateTimeToStr(kSample)), EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0));
    EXPECT_EQ(StrToDateTime("2024/03/05"), EncodeDate(2024, 3, 5));
    EXPECT_EQ(StrToDateTime("1899/12/29 06:00"), -1.25);
    // The year 1 survives because it is written as "0001"; a single digit would be read through
    // the century window.
    EXPECT_EQ(StrToDate(DateToStr(EncodeDate(1, 1, 1))), EncodeDate(1, 1, 1));
    try {
        StrToDateTime("2024/03/05 x");
        ADD_FAILURE();
    } catch (const EConvertError& e) {
        // The message quotes the whole text, although the date in front of the "x" is valid by
        // itself.
        EXPECT_EQ(e.Message(), "'2024/03/05 x' is not a valid date and time");
    }
}

} // namespace
} // namespace vcl
