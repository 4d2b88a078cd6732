/*
 * Moves a date text in two stages: first by N weeks or months, then to the day that Mode and Days
 * ask for. The shifts go through Shifted, which turns the empty text ShiftDate8 returns on failure
 * into an exception.
 */
#include "services/DateRule.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Text.h"
#include "platform/variant/Variant.h"
#include "services/Date8.h"

namespace kqxr {

using namespace vcl;

namespace {

std::string Shifted(const std::string& date8, const char* unit, int amount) {
    const std::string moved = ShiftDate8(Variant(date8), unit, amount);
    if (moved.empty()) throw EConvertError("'" + date8 + "' cannot be moved by a date rule");
    return moved;
}

int Number(const std::string& text) { return StrToInt(Trim(text)); }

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

} // namespace kqxr
