/*
 * Converts between calendar fields and TDateTime, a double that counts days from 30 December 1899
 * with the time of day as its fraction. Decoding goes through Split, which rounds to whole
 * milliseconds and checks the range; building goes through the TryEncode functions and
 * ComposeDateTime. Before the epoch the fraction still runs forward in the day, so -1.25 is 06:00
 * on day -1, and both directions have to keep to that.
 */
#include "platform/rtl/DateTime.h"

#include "platform/rtl/Clock.h"
#include "platform/rtl/Exception.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace vcl {

namespace {

using namespace std::chrono;

constexpr sys_days kEpoch = sys_days{year{1899} / December / 30};
constexpr int kMinDay = static_cast<int>(MinDateTime);
// 31 December 9999, the last date TryEncodeDate accepts.
constexpr int kMaxDay = 2958465;

// A TDateTime as a day number and a millisecond of that day.
struct TSplit {
    int Day;
    int MSec;
};

TSplit Split(TDateTime value) {
    // A rough check with a day to spare that also refuses NaN and infinity, so llround gets a
    // value that fits; the exact limits are tested on the rounded day.
    if (!std::isfinite(value) || value < MinDateTime - 1 || value > kMaxDay + 1)
        throw EConvertError("Invalid date and time value");
    // Rounding the whole value instead of the fraction lets a carry reach the day: 1.9999999999
    // becomes day 2 at 00:00, not day 1 at 24:00. For -1.25 the total is 108000000, which is day 1
    // and 21600000 ms, and the sign then goes to the day alone.
    const auto total = static_cast<Int64>(std::llround(std::fabs(value) * MSecsPerDay));
    TSplit s{static_cast<int>(total / MSecsPerDay), static_cast<int>(total % MSecsPerDay)};
    if (value < 0)
        s.Day = -s.Day;
    if (s.Day < kMinDay || s.Day > kMaxDay)
        throw EConvertError("Invalid date and time value");
    return s;
}

year_month_day DayToDate(int day) { return year_month_day{kEpoch + days{day}}; }

} // namespace

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int MonthDays(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12)
        return 0;
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

bool TryEncodeDate(int y, int m, int d, TDateTime& date) {
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > MonthDays(y, m))
        return false;
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    date = static_cast<TDateTime>((sys_days{ymd} - kEpoch).count());
    return true;
}

TDateTime EncodeDate(int y, int m, int d) {
    TDateTime date;
    if (!TryEncodeDate(y, m, d, date))
        throw EConvertError("Invalid argument to date encode");
    return date;
}

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& time) {
    if (hour < 0 || hour >= 24 || min < 0 || min >= 60 || sec < 0 || sec >= 60 || msec < 0 ||
        msec >= 1000)
        return false;
    time = (((hour * 60 + min) * 60 + sec) * 1000 + msec) / static_cast<double>(MSecsPerDay);
    return true;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec) {
    TDateTime time;
    if (!TryEncodeTime(hour, min, sec, msec, time))
        throw EConvertError("Invalid argument to time encode");
    return time;
}

TDateTime ComposeDateTime(TDateTime date, TDateTime time) {
    const double day = std::trunc(date);
    const double fraction = std::fabs(time - std::trunc(time));
    // The fraction moves away from zero on both sides: day -1 with 0.25 gives -1.25, which Split
    // reads back as 06:00.
    return day < 0 ? day - fraction : day + fraction;
}

void DecodeDateTime(TDateTime value, Word& y, Word& m, Word& d, Word& hour, Word& min, Word& sec,
                    Word& msec) {
    const TSplit s = Split(value);
    const year_month_day ymd = DayToDate(s.Day);
    y = static_cast<Word>(static_cast<int>(ymd.year()));
    m = static_cast<Word>(static_cast<unsigned>(ymd.month()));
    d = static_cast<Word>(static_cast<unsigned>(ymd.day()));
    hour = static_cast<Word>(s.MSec / 3600000);
    min = static_cast<Word>(s.MSec / 60000 % 60);
    sec = static_cast<Word>(s.MSec / 1000 % 60);
    msec = static_cast<Word>(s.MSec % 1000);
}

void DecodeDate(TDateTime value, Word& y, Word& m, Word& d) {
    Word hour, min, sec, msec;
    DecodeDateTime(value, y, m, d, hour, min, sec, msec);
}

void DecodeTime(TDateTime value, Word& hour, Word& min, Word& sec, Word& msec) {
    Word y, m, d;
    DecodeDateTime(value, y, m, d, hour, min, sec, msec);
}

int DayOfWeek(TDateTime value) {
    const weekday wd{kEpoch + days{Split(value).Day}};
    // c_encoding counts from Sunday as 0, so the result runs from 1 for Sunday to 7 for Saturday;
    // day 0 gives 7.
    return static_cast<int>(wd.c_encoding()) + 1;
}

TDateTime IncMonth(TDateTime value, int months) {
    const TSplit s = Split(value);
    const year_month_day ymd = DayToDate(s.Day);
    // months counted from year 0 in 64 bits, so that no amount wraps around
    const Int64 total = Int64{static_cast<int>(ymd.year())} * 12 +
                        static_cast<unsigned>(ymd.month()) - 1 + months;
    // Rounds down for negative totals too, which keeps m within 1 to 12: a total of -1 gives year
    // -1 and month 12, which the range check then refuses.
    const Int64 y = total >= 0 ? total / 12 : (total - 11) / 12;
    const int m = static_cast<int>(total - y * 12) + 1;
    if (y < 1 || y > 9999)
        throw EConvertError("Invalid argument to date encode");
    // The day is cut to the length of the new month: 31 January 2024 plus one month is 29
    // February.
    const int d = std::min(static_cast<int>(static_cast<unsigned>(ymd.day())),
                           MonthDays(static_cast<int>(y), m));
    return ComposeDateTime(EncodeDate(static_cast<int>(y), m, d),
                           static_cast<double>(s.MSec) / MSecsPerDay);
}

TDateTime Now() {
    const auto now = ClockNow();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto msec = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_sec may be 60 at a leap second, which EncodeTime would refuse, so it is held at 59.
    return ComposeDateTime(EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
                           EncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59),
                                      static_cast<int>(msec < 0 ? msec + 1000 : msec)));
}

TDateTime Date() { return std::trunc(Now()); }

TDateTime Time() {
    // Read once, so midnight cannot fall between the two terms.
    const TDateTime now = Now();
    return now - std::trunc(now);
}

} // namespace vcl
