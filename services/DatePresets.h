// Common periods ("last month", "this quarter to date") as moving date
// rules: a preset fills a rule editor's fields with the rule that gives the
// period from a base day, so nothing beyond the ordinary rule is stored.
// The same presets fill a date range from a day directly.
//
// Weeks run Sunday to Saturday, as the rule arithmetic counts them. The
// week, month and "yesterday" presets hold for any base day. Quarters and
// years are reached by a number of months that depends on the base day's
// month: their rule is exact for the base day it was made from and for
// base days in the same month of a later quarter (or year); a job that runs
// every month keeps the offset, not the quarter (docs/generation-options.md).
#pragma once

#include "platform/classes/EnumInfo.h"

#include <string>
#include <utility>

namespace kqxr {

VCL_DECLARE_ENUM(TDatePreset, dpYesterday, dpThisWeekToDate, dpLastWeek, dpThisMonthToDate, dpLastMonth,
                 dpThisQuarterToDate, dpLastQuarter, dpThisYearToDate, dpLastYear)

inline constexpr int DatePresetCount = 9;

// One end of a range as the rule editor's fields: N, unit ("0" weeks, "1"
// months), mode ("0" plus days, "1" first day, "2" last day), M days.
struct TRulePart {
    std::string N, Unit, Mode, M;
    friend bool operator==(const TRulePart&, const TRulePart&) = default;
};

struct TPresetRule {
    TRulePart Begin, End;
};

// The caption shown in the preset drop-downs and menus ("上月" ...).
std::string DatePresetCaption(TDatePreset preset);

// The rule for the preset from Base ("YYYYMMDD"); raises EConvertError for
// a Base that is no date.
TPresetRule DatePresetRule(TDatePreset preset, const std::string& Base);

// The period itself from Base: [first day, last day] as "YYYYMMDD" texts,
// through the rule arithmetic.
std::pair<std::string, std::string> DatePresetDates(TDatePreset preset, const std::string& Base);

} // namespace kqxr
