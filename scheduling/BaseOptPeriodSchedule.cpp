// TfrmBaseOpt: the first run date of a periodic schedule.
#include "scheduling/BaseOpt.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Text.h"
#include "services/Date8.h"


namespace kqxr {

using namespace vcl;

namespace {

// Cycle modes of FCycleInfo[0].
constexpr int kDaily = 0;
constexpr int kWeekly = 1;
constexpr int kMonthly = 2;
// The two forms of the monthly mode (parameters[0]).
constexpr int kMonthDay = 0;
// The "last" choice of the week-of-month list.
constexpr int kLastWeek = 4;

// Numbers may travel as texts or as integers.
int NumberOf(const Variant& value) { return StrToInt(Trim(VarToStr(value))); }

// A step whose date cannot be formed ends the computation; the caller keeps
// what it had so far.
std::string Checked(const std::string& date8) {
    if (Date8ToDateTime(date8) == 0) throw EConvertError("'" + date8 + "' is no date");
    return date8;
}

std::string AddDays(const std::string& date8, int days) {
    return Checked(ShiftDate8(Variant(Checked(date8)), "D", days));
}

std::string AddMonths(const std::string& date8, int months) {
    return Checked(ShiftDate8(Variant(Checked(date8)), "M", months));
}

// 1 Sunday .. 7 Saturday.
int WeekdayOf(const std::string& date8) { return DayOfWeek(Date8ToDateTime(Checked(date8))); }

int YearOf(const std::string& date8) { return StrToInt(date8.substr(0, 4)); }
int MonthOf(const std::string& date8) { return StrToInt(date8.substr(4, 2)); }
int DayOf(const std::string& date8) { return StrToInt(date8.substr(6, 2)); }

// The year and month of date8 with that day; "" for a day outside 1..31.
std::string WithDay(const std::string& date8, int day) {
    if (day < 1 || day > 31) return "";
    return date8.substr(0, 6) + (day < 10 ? "0" : "") + std::to_string(day);
}

// The K-th (0..3, or the last) weekday W (0 Sunday) of the month of t.
std::string WeekdayOfMonth(const std::string& t, int k, int w) {
    if (k == kLastWeek) {
        const std::string last = WithDay(t, DaysOfMonth(YearOf(t), MonthOf(t)));
        const int e = WeekdayOf(last) - (w + 1);
        return AddDays(last, e >= 0 ? -e : -e - 7);
    }
    const std::string first = WithDay(t, 1);
    const int d = (w + 1) - WeekdayOf(first);
    if (k == 0) return AddDays(first, d >= 0 ? d : d + 7);
    return AddDays(first, d >= 0 ? d + 7 * k : d + 7 * (k + 1));
}

} // namespace

std::string TfrmBaseOpt::NextScheduleDate(const std::string& Start, const Variant& Cycle) {
    std::string result;
    try {
        const int mode = NumberOf(Cycle[0]);
        const Variant params = Cycle[1];
        if (mode == kDaily) {
            result = Start;
        } else if (mode == kWeekly) {
            const int n = NumberOf(params[0]);
            const int b = WeekdayOf(Start);
            const int c = NumberOf(params[1]) + 1;
            const std::string t = AddDays(Start, c < b ? 7 * n : 7 * (n - 1));
            result = AddDays(t, c - WeekdayOf(t));
        } else if (mode == kMonthly && NumberOf(params[0]) == kMonthDay) {
            const int n = NumberOf(params[1]);
            const int d = NumberOf(params[2]);
            const std::string t = AddMonths(Start, d >= DayOf(Checked(Start)) ? n - 1 : n);
            const std::string day = WithDay(t, d);
            result = !day.empty() && IsValidDate8(day)
                         ? day
                         : WithDay(t, DaysOfMonth(YearOf(t), MonthOf(t)));
        } else if (mode == kMonthly) {
            const int n = NumberOf(params[1]);
            const int k = NumberOf(params[2]);
            const int w = NumberOf(params[3]);
            // The K-th weekday of the month N-1 months on, or of the month
            // after it when that one lies before the start.
            for (int months : {n - 1, n}) {
                result = WeekdayOfMonth(AddMonths(Start, months), k, w);
                if (result >= Start) break;
            }
        }
        // The hourly mode has no first run date.
    } catch (const std::exception&) {
        // A cycle that cannot be read has no next date: the empty answer is
        // the failure, and the callers refuse the job on it.
    }
    return result;
}

} // namespace kqxr
