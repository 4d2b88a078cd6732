#include "services/DatePresets.h"

#include "platform/rtl/Exception.h"
#include "services/Date8.h"
#include "services/DateRule.h"

namespace kqxr {

namespace {

TRulePart Part(int n, const char* unit, const char* mode, int m) {
    return {std::to_string(n), unit, mode, std::to_string(m)};
}

const TRulePart kBaseDay = Part(0, "0", "0", 0); // all zero: the base day itself

int MonthOf(const std::string& base) {
    if (Date8ToDateTime(base) == 0) throw vcl::EConvertError("'" + base + "' is not a date for a date preset");
    return std::stoi(base.substr(4, 2));
}

std::string Apply(const std::string& base, const TRulePart& p) { return MoveDateByRule(base, p.N, p.Unit, p.M, p.Mode); }

} // namespace

std::string DatePresetCaption(TDatePreset preset) {
    static const char* const captions[DatePresetCount] = {"昨天", "本周至今", "上周", "本月至今", "上月",
                                                          "本季至今", "上季",   "本年至今", "去年"};
    const int i = static_cast<int>(preset);
    if (i < 0 || i >= DatePresetCount) throw vcl::EConvertError("DatePresetCaption: no preset " + std::to_string(i));
    return captions[i];
}

TPresetRule DatePresetRule(TDatePreset preset, const std::string& Base) {
    const int month = MonthOf(Base);
    const int intoQuarter = (month - 1) % 3; // months since the quarter's first
    const int intoYear = month - 1;
    switch (preset) {
    case dpYesterday: return {Part(0, "0", "0", -1), Part(0, "0", "0", -1)};
    case dpThisWeekToDate: return {Part(0, "0", "1", 0), kBaseDay};
    case dpLastWeek: return {Part(-1, "0", "1", 0), Part(-1, "0", "2", 0)};
    case dpThisMonthToDate: return {Part(0, "1", "1", 0), kBaseDay};
    case dpLastMonth: return {Part(-1, "1", "1", 0), Part(-1, "1", "2", 0)};
    case dpThisQuarterToDate: return {Part(-intoQuarter, "1", "1", 0), kBaseDay};
    case dpLastQuarter: return {Part(-intoQuarter - 3, "1", "1", 0), Part(-intoQuarter - 1, "1", "2", 0)};
    case dpThisYearToDate: return {Part(-intoYear, "1", "1", 0), kBaseDay};
    case dpLastYear: return {Part(-intoYear - 12, "1", "1", 0), Part(-intoYear - 1, "1", "2", 0)};
    }
    throw vcl::EConvertError("DatePresetRule: no preset " + std::to_string(static_cast<int>(preset)));
}

std::pair<std::string, std::string> DatePresetDates(TDatePreset preset, const std::string& Base) {
    const TPresetRule rule = DatePresetRule(preset, Base);
    return {Apply(Base, rule.Begin), Apply(Base, rule.End)};
}

} // namespace kqxr
