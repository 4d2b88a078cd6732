// Dates and times as TDateTime: days since 1899-12-30, the time of day as
// the fraction. Before 1899-12-30 the value is negative and the fraction still
// counts forward from midnight: -1.25 is 1899-12-29 06:00. The calendar is
// the proleptic Gregorian one from 0001-01-01 to 9999-12-31.
//
// Values are split into a day and a millisecond of the day by rounding to the
// nearest millisecond, and a rounding that reaches midnight moves to the next
// day, so DecodeDate and DecodeTime always agree. A value outside the
// calendar (or not finite) raises EConvertError.
#pragma once

#include "platform/rtl/Types.h"

namespace vcl {

constexpr int HoursPerDay = 24;
constexpr int MinsPerDay = HoursPerDay * 60;
constexpr int SecsPerDay = MinsPerDay * 60;
constexpr int MSecsPerDay = SecsPerDay * 1000;
constexpr TDateTime MinDateTime = -693593.0;  // 0001-01-01
constexpr TDateTime MaxDateTime = 2958465.99999999; // 9999-12-31 23:59:59.999

bool IsLeapYear(int year);
// Days in the month; 0 when the month is outside 1..12.
int MonthDays(int year, int month);

bool TryEncodeDate(int year, int month, int day, TDateTime& date);
TDateTime EncodeDate(int year, int month, int day); // "Invalid argument to date encode"
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& time);
TDateTime EncodeTime(int hour, int min, int sec, int msec); // "Invalid argument to time encode"
// A date and a time of day as one value (the time counts forward from the
// date's midnight also before 1899-12-30).
TDateTime ComposeDateTime(TDateTime date, TDateTime time);

void DecodeDate(TDateTime value, Word& year, Word& month, Word& day);
void DecodeTime(TDateTime value, Word& hour, Word& min, Word& sec, Word& msec);
void DecodeDateTime(TDateTime value, Word& year, Word& month, Word& day, Word& hour, Word& min,
                    Word& sec, Word& msec);

// 1 = Sunday .. 7 = Saturday.
int DayOfWeek(TDateTime value);
// The same day (or the month's last day when it has fewer) months later; the
// time of day is kept.
TDateTime IncMonth(TDateTime value, int months = 1);

// The local date and time (to the millisecond) by the process clock
// (platform/rtl/Clock.h), its date and its time of day.
TDateTime Now();
TDateTime Date();
TDateTime Time();

} // namespace vcl
