// TfrmBaseOpt: the moving date rules applied to a periodic job's condition
// values: every rule moves its field from the run day.
#include "scheduling/BaseOpt.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Text.h"
#include "services/DateRule.h"
#include "services/DelimitedText.h"

namespace kqxr {

using namespace vcl;

namespace {

const char* const kRuleSeparator = "\x03";

int Number(const std::string& text) { return StrToInt(Trim(text)); }

} // namespace

std::string TfrmBaseOpt::MoveDateByRule(const std::string& Base, const std::string& N,
                                        const std::string& DateUnit, const std::string& Days,
                                        const std::string& Mode) {
    return kqxr::MoveDateByRule(Base, N, DateUnit, Days, Mode);
}

Variant TfrmBaseOpt::MoveConditionDates(const Variant& Values, const Variant& Rules,
                                        const std::string& BaseDate) {
    Variant values = Values;
    const int count = Rules[0].AsInteger();
    for (int r = 1; r <= count; ++r) {
        const std::string rule = VarToStr(Rules[r]);
        auto item = [&rule](int index) { return GetDelimitedItem(rule, kRuleSeparator, index); };
        const bool single = item(1) == "1";
        const std::string base = item(single ? 8 : 13) == "D" ? BaseDate : BaseDate.substr(0, 6);
        const int field = Number(item(single ? 9 : 14));
        if (!VarIsArray(values) || field < VarArrayLowBound(values, 1) || field > VarArrayHighBound(values, 1))
            throw EInvalidOperation("date rule '" + item(2) + "' names no condition");
        Variant value = values[field];
        // A job without a first run day (the hourly mode) gives every rule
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
