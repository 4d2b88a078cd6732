#include "services/DateRule.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Text.h"
#include "platform/variant/Variant.h"
#include "services/Date8.h"
#include "services/DelimitedText.h"

namespace kqxr {

using namespace vcl;

namespace {

std::string Shifted(const std::string& date8, const char* unit, int amount) {
    const std::string moved = ShiftDate8(Variant(date8), unit, amount);
    if (moved.empty()) throw EConvertError("'" + date8 + "' cannot be moved by a date rule");
    return moved;
}

int Number(const std::string& text) { return StrToInt(Trim(text)); }

const char* const kRuleSeparator = "\x03";

std::string LastOfMonth(const std::string& date8) {
    const int days = DaysOfMonth(StrToInt(date8.substr(0, 4)), StrToInt(date8.substr(4, 2)));
    // A month has at least 28 days, so the number has two digits without padding.
    return date8.substr(0, 6) + std::to_string(days);
}

} // namespace

std::string MoveDateByRule(const std::string& Base, const std::string& N, const std::string& DateUnit,
                           const std::string& Days, const std::string& Mode) {
    const int n = Number(N);
    // A year and month borrow day 01 for the shift and lose it again: "202401" with N "2" becomes
    // 20240301, then "202403".
    if (Base.size() < 7) return Shifted(Base + "01", "M", n).substr(0, 6);
    const std::string mode = Trim(Mode);
    if (Trim(DateUnit) != "0") {
        const std::string t = Shifted(Base, "M", n);
        if (mode == "1") return t.substr(0, 6) + "01";
        if (mode == "2") return LastOfMonth(t);
        // The days are added after the month shift has settled: 20240131 with N "1" and Days "1"
        // goes to 20240229, then 20240301.
        return Shifted(t, "D", Number(Days));
    }
    if (mode != "0") {
        const std::string t = Shifted(Base, "D", 7 * n);
        const int weekday = DayOfWeek(Date8ToDateTime(t));
        // DayOfWeek counts from Sunday as 1 to Saturday as 7. For a Wednesday, 4, the shift is -3
        // to Sunday or +3 to Saturday.
        return Shifted(t, "D", mode == "1" ? 1 - weekday : 7 - weekday);
    }
    return Shifted(Base, "D", 7 * n + Number(Days));
}

bool IsStillDateRule(const std::string& N, const std::string& Mode, const std::string& M) {
    return Trim(N) == "0" && Trim(Mode) == "0" && Trim(M) == "0";
}

Variant MoveConditionDates(const Variant& Values, const Variant& Rules, const std::string& BaseDate) {
    Variant values = Values;
    const int low = VarArrayLowBound(Rules, 1);
    const int count = Rules[low].AsInteger();
    for (int r = 1; r <= count; ++r) {
        const std::string rule = VarToStr(Rules[low + r]);
        auto item = [&rule](int index) { return GetDelimitedItem(rule, kRuleSeparator, index); };
        const bool single = item(1) == "1";
        const std::string base = item(single ? 8 : 13) == "D" ? BaseDate : BaseDate.substr(0, 6);
        const int field = Number(item(single ? 9 : 14));
        if (!VarIsArray(values) || field < VarArrayLowBound(values, 1) || field > VarArrayHighBound(values, 1))
            throw EInvalidOperation("date rule '" + item(2) + "' names no condition");
        Variant value = values[field];
        // A run without a run day (the form's hourly mode) gives every rule
        // that is on an empty date.
        auto moved = [&](int first) -> Variant {
            if (base.empty()) return "";
            return IsStillDateRule(item(first + 1), item(first + 3), item(first + 4))
                       ? base
                       : MoveDateByRule(base, item(first + 1), item(first + 2), item(first + 4), item(first + 3));
        };
        if (single) {
            if (item(3) == "Y") value = moved(3);
        } else {
            // A range: [#4, from, to].
            if (item(3) == "Y") value[1] = moved(3);
            if (item(8) == "Y") value[2] = moved(8);
        }
        values[field] = value;
    }
    return values;
}

} // namespace kqxr
