// TfrmBaseOpt: the moving date rules applied to a periodic job's condition
// values: every rule moves its field from the run day.
#include "scheduling/BaseOpt.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Text.h"
#include "services/DateRule.h"

namespace kqxr {

using namespace vcl;

std::string TfrmBaseOpt::MoveDateByRule(const std::string& Base, const std::string& N,
                                        const std::string& DateUnit, const std::string& Days,
                                        const std::string& Mode) {
    return kqxr::MoveDateByRule(Base, N, DateUnit, Days, Mode);
}

Variant TfrmBaseOpt::MoveConditionDates(const Variant& Values, const Variant& Rules,
                                        const std::string& BaseDate) {
    return kqxr::MoveConditionDates(Values, Rules, BaseDate);
}

} // namespace kqxr
