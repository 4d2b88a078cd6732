// The arithmetic of a moving date rule, shared by the periodic job (its
// date conditions moved to each run day) and the condition schemes (a date
// moved before it is stored).
#pragma once

#include <string>

namespace kqxr {

// Base ("YYYYMMDD", or "YYYYMM": then only N months) moved by N weeks
// (DateUnit "0") or months, then Mode "0" Days more days, "1" the first or
// "2" the last day of that week (Sunday .. Saturday) or month. Raises
// EConvertError when a step gives no date.
std::string MoveDateByRule(const std::string& Base, const std::string& N, const std::string& DateUnit,
                           const std::string& Days, const std::string& Mode);

// True when the rule's N, Mode and M (days) items are all "0": such a rule
// moves nothing.
bool IsStillDateRule(const std::string& N, const std::string& Mode, const std::string& M);

} // namespace kqxr
