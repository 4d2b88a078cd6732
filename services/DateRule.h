// The arithmetic of a moving date rule, shared by the periodic job (its
// date conditions moved to each run day, by the form for the first run and
// by the application server's job runner for every later one) and the
// condition schemes (a date moved before it is stored).
#pragma once

#include "platform/variant/Variant.h"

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

// The condition values with every rule that is on applied from BaseDate
// ("YYYYMMDD", the run day; "" gives every rule that is on an empty date).
// Rules is a periodic job's rule array [count, rule ...], each rule text
// ending in the index of the condition it moves; a rule that is off leaves
// its value. Raises EInvalidOperation for a rule naming no condition and
// EConvertError when a move gives no date.
vcl::Variant MoveConditionDates(const vcl::Variant& Values, const vcl::Variant& Rules,
                                const std::string& BaseDate);

} // namespace kqxr
