/*
 * Checks the date presets against a second calculation made with the std::chrono calendar types.
 * Dates travel as eight-digit yyyymmdd strings: Parse turns a base day into a calendar date,
 * Expected derives the first and last day of a preset's period from it, and Text writes both back
 * for comparison with DatePresetDates. A second test compares the rules behind some presets for
 * two base days and checks which inputs raise EConvertError.
 */
#include "services/DatePresets.h"

#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

namespace {

using namespace std::chrono;
using kqxr::TDatePreset;

std::string Text(year_month_day d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02u%02u", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                  static_cast<unsigned>(d.day()));
    return buf;
}

// Needs at least six characters and digits in all three parts, since substr and stoi throw
// otherwise. It does not check that the day exists, so the base days must be real dates.
year_month_day Parse(const std::string& t) {
    return year{std::stoi(t.substr(0, 4))} / std::stoi(t.substr(4, 2)) / std::stoi(t.substr(6, 2));
}

// The period of each preset by the calendar, independently of the rules.
std::pair<std::string, std::string> Expected(TDatePreset preset, const std::string& base) {
    const year_month_day d = Parse(base);
    const sys_days day{d};
    const weekday wd{day};
    // c_encoding counts from Sunday as 0, so a Sunday starts its own week. For Monday 20240101 it
    // is 1, which gives 20231231.
    const sys_days sunday = day - days{wd.c_encoding()}; // weeks run Sunday..Saturday
    const year_month ym{d.year(), d.month()};
    const unsigned m = static_cast<unsigned>(d.month());
    // Integer division drops to the quarter's first month: November gives (11 - 1) / 3 * 3 + 1 =
    // 10, October.
    const year_month quarter{d.year(), month{(m - 1) / 3 * 3 + 1}};
    auto first = [](year_month x) { return Text(x / 1); };
    auto final = [](year_month x) { return Text(x / std::chrono::last); };
    switch (preset) {
    case kqxr::dpYesterday: return {Text(day - days{1}), Text(day - days{1})};
    case kqxr::dpThisWeekToDate: return {Text(sunday), base};
    case kqxr::dpLastWeek: return {Text(sunday - days{7}), Text(sunday - days{1})};
    case kqxr::dpThisMonthToDate: return {first(ym), base};
    // year_month arithmetic carries over the year, so a base in January 2024 gives December 2023.
    case kqxr::dpLastMonth: return {first(ym - months{1}), final(ym - months{1})};
    case kqxr::dpThisQuarterToDate: return {first(quarter), base};
    case kqxr::dpLastQuarter: return {first(quarter - months{3}), final(quarter - months{1})};
    case kqxr::dpThisYearToDate: return {Text(d.year() / 1 / 1), base};
    case kqxr::dpLastYear: return {Text((d.year() - years{1}) / 1 / 1), Text((d.year() - years{1}) / 12 / 31)};
    }
    // Reached only by a preset without a case above; the empty pair then stands as its expected
    // period.
    return {};
}

TEST(DatePresets, EveryPresetGivesItsPeriodFromBaseDaysAtTheCalendarsEdges) {
    const char* bases[] = {
        "20240101", // a year's first day (a Monday)
        "20240229", // leap day
        "20240301", // the day after it
        "20240331", // a quarter's last day
        "20240401", // a quarter's first
        "20240630", "20240707", // a Sunday
        "20230228", "20241231", "20250101", "21000301", // 2100 has no 29 February
        "20240115", "20241113",
    };
    for (const char* base : bases)
        for (int p = 0; p < kqxr::DatePresetCount; ++p) {
            const auto preset = static_cast<TDatePreset>(p);
            EXPECT_EQ(kqxr::DatePresetDates(preset, base), Expected(preset, base))
                << base << " " << kqxr::DatePresetCaption(preset);
        }
}

TEST(DatePresets, RulesThatHoldForEveryBaseDayAndTheirRefusals) {
    // A month's and a week's rules do not depend on the base day.
    for (TDatePreset preset : {kqxr::dpLastMonth, kqxr::dpLastWeek, kqxr::dpThisMonthToDate, kqxr::dpYesterday}) {
        const kqxr::TPresetRule a = kqxr::DatePresetRule(preset, "20240115");
        const kqxr::TPresetRule b = kqxr::DatePresetRule(preset, "20241130");
        EXPECT_EQ(a.Begin, b.Begin);
        EXPECT_EQ(a.End, b.End);
    }
    const kqxr::TPresetRule lastMonth = kqxr::DatePresetRule(kqxr::dpLastMonth, "20240315");
    EXPECT_EQ(lastMonth.Begin, (kqxr::TRulePart{"-1", "1", "1", "0"}));
    EXPECT_EQ(lastMonth.End, (kqxr::TRulePart{"-1", "1", "2", "0"}));
    // Month 13, an empty base day and a preset number past the last one must each raise, not give
    // a default.
    EXPECT_THROW(kqxr::DatePresetRule(kqxr::dpLastQuarter, "20241301"), vcl::EConvertError);
    EXPECT_THROW(kqxr::DatePresetRule(kqxr::dpLastQuarter, ""), vcl::EConvertError);
    EXPECT_THROW(kqxr::DatePresetCaption(static_cast<TDatePreset>(9)), vcl::EConvertError);
}

} // namespace
