#include "services/RunSchedule.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kqxr {

using vcl::TDateTime;
using vcl::Variant;

bool IsScheduleList(const Variant& v) { return v.IsArray() && vcl::VarArrayDimCount(v) == 1; }

const Variant& ScheduleItem(const Variant& list, int i, const char* what) {
    if (!IsScheduleList(list) || vcl::VarArrayLowBound(list, 1) + i > vcl::VarArrayHighBound(list, 1))
        throw vcl::EConvertError(std::string(what) + " is missing");
    return list[vcl::VarArrayLowBound(list, 1) + i];
}

namespace {

constexpr int kDaily = 0, kWeekly = 1, kMonthly = 2, kHourly = 3;
constexpr int kNoEnd = 0, kRepetitions = 1, kEndDate = 2;
constexpr int kMonthDay = 0, kMonthWeekday = 1;
// A catch-up after a long stop skips at most this many missed runs.
constexpr int kMaxSteps = 100000;

const Variant& Item(const Variant& list, int i, const char* what) { return ScheduleItem(list, i, what); }

// A whole number given as a number or as the text of a field.
int Whole(const Variant& v, const char* what) {
    const std::string text = vcl::Trim(vcl::VarToStr(v));
    int value = 0;
    if (!vcl::TryStrToInt(text, value))
        throw vcl::EConvertError(std::string(what) + " \"" + text + "\" is not a whole number");
    return value;
}

bool Date8(const std::string& text, TDateTime& date) {
    if (text.size() != 8 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    return vcl::TryEncodeDate(std::stoi(text.substr(0, 4)), std::stoi(text.substr(4, 2)),
                              std::stoi(text.substr(6, 2)), date);
}

// The day `week` (0..3, 4 the last) `weekday` (0 Sunday) of the month of
// `month`, at the time of day of `month`.
TDateTime WeekdayOfMonth(TDateTime month, int week, int weekday) {
    vcl::Word y, m, d;
    vcl::DecodeDate(month, y, m, d);
    const double time = month - std::floor(month);
    const TDateTime first = vcl::EncodeDate(y, m, 1);
    const int firstWeekday = vcl::DayOfWeek(first) - 1; // 0 Sunday
    TDateTime day = first + (weekday - firstWeekday + 7) % 7;
    if (week == 4) {
        const TDateTime nextMonth = vcl::IncMonth(first, 1);
        while (day + 7 < nextMonth) day += 7;
    } else {
        day += 7 * week;
    }
    return day + time;
}

// One step of the cycle from a scheduled run.
TDateTime Step(const Variant& cycle, TDateTime from) {
    const int mode = Item(cycle, 0, "the cycle mode").AsInteger();
    const Variant& parameters = Item(cycle, 1, "the cycle parameters");
    switch (mode) {
    case kDaily: {
        const int days = Whole(parameters, "the day count");
        if (days < 1) throw vcl::EConvertError("the day count must be at least 1");
        return from + days;
    }
    case kWeekly: {
        const int weeks = Whole(Item(parameters, 0, "the week count"), "the week count");
        if (weeks < 1) throw vcl::EConvertError("the week count must be at least 1");
        return from + 7 * weeks;
    }
    case kMonthly: {
        const int form = Item(parameters, 0, "the month form").AsInteger();
        const int months = Whole(Item(parameters, 1, "the month count"), "the month count");
        if (months < 1) throw vcl::EConvertError("the month count must be at least 1");
        const double time = from - std::floor(from);
        vcl::Word y, m, d;
        vcl::DecodeDate(vcl::IncMonth(std::floor(from), months), y, m, d);
        const TDateTime month = vcl::EncodeDate(y, m, 1) + time;
        if (form == kMonthDay) {
            const int day = Whole(Item(parameters, 2, "the day of the month"), "the day of the month");
            if (day < 1 || day > 31) throw vcl::EConvertError("the day of the month must be 1..31");
            const TDateTime first = vcl::EncodeDate(y, m, 1);
            const int days = static_cast<int>(vcl::IncMonth(first, 1) - first);
            return month + std::min(day, days) - 1;
        }
        if (form == kMonthWeekday) {
            const int week = Item(parameters, 2, "the week of the month").AsInteger();
            const int weekday = Item(parameters, 3, "the weekday").AsInteger();
            if (week < 0 || week > 4 || weekday < 0 || weekday > 6)
                throw vcl::EConvertError("the week of the month or the weekday is out of range");
            return WeekdayOfMonth(month, week, weekday);
        }
        throw vcl::EConvertError("unknown month form " + std::to_string(form));
    }
    case kHourly: {
        const double hours = parameters.AsDouble();
        if (!(hours > 0)) throw vcl::EConvertError("the hour count must be more than 0");
        return from + hours / 24.0;
    }
    default:
        throw vcl::EConvertError("unknown cycle mode " + std::to_string(mode));
    }
}

} // namespace

bool NextScheduledRun(const Variant& schedule, TDateTime scheduled, vcl::Int64 runsDone, TDateTime now,
                      TDateTime& next, std::string& Why) {
    Why.clear();
    try {
        const Variant& cycle = Item(schedule, 2, "the cycle");
        const Variant& range = Item(schedule, 3, "the range");
        const int kind = Item(range, 1, "the range kind").AsInteger();
        TDateTime end = 0;
        if (kind == kRepetitions) {
            const int runs = Whole(Item(range, 2, "the run count"), "the run count");
            if (runsDone >= runs) return false;
        } else if (kind == kEndDate) {
            if (!Date8(vcl::Trim(vcl::VarToStr(Item(range, 2, "the end date"))), end))
                throw vcl::EConvertError("the end date is not a date");
        } else if (kind != kNoEnd) {
            throw vcl::EConvertError("unknown range kind " + std::to_string(kind));
        }
        next = scheduled;
        int steps = 0;
        do {
            const TDateTime step = Step(cycle, next);
            if (!(step > next)) throw vcl::EConvertError("the cycle does not move forward");
            next = step;
        } while (next <= now && ++steps < kMaxSteps);
        if (next <= now) throw vcl::EConvertError("the runs missed are too many to catch up");
        return !(kind == kEndDate && std::floor(next) > end);
    } catch (const std::exception& e) {
        Why = std::string("the next run cannot be computed: ") + e.what();
        return false;
    }
}

std::vector<TDateTime> UpcomingRuns(const Variant& schedule, TDateTime first, int count, std::string& Why) {
    Why.clear();
    std::vector<TDateTime> runs;
    if (count < 1) return runs;
    runs.push_back(first);
    TDateTime next = 0;
    // A server on time computes the next run just after the last one.
    while (static_cast<int>(runs.size()) < count &&
           NextScheduledRun(schedule, runs.back(), static_cast<vcl::Int64>(runs.size()), runs.back(), next, Why))
        runs.push_back(next);
    return runs;
}

std::string RunDayOf(TDateTime moment) {
    vcl::Word y, m, d;
    vcl::DecodeDate(moment, y, m, d);
    char text[16];
    std::snprintf(text, sizeof text, "%04u%02u%02u", unsigned(y), unsigned(m), unsigned(d));
    return text;
}

} // namespace kqxr
