/*
 * Checks eight-digit dates and unpacks a three-element variant into a date request, reporting a
 * wrong shape as EShellServiceError.
 */
#include "standins/shell/DateRequest.h"

#include "standins/shell/ServiceArgs.h"
#include "standins/shell/ShellErrors.h"

#include "platform/rtl/DateTime.h"

namespace kqxr {

bool IsDate8(std::string_view text) {
    if (text.size() != 8 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    // Both sides are eight digits, so comparing them as text orders them as dates; 17530101 itself
    // passes.
    if (text < "17530101")
        return false;
    const auto number = [&](std::size_t at, std::size_t count) {
        return std::stoi(std::string(text.substr(at, count)));
    };
    vcl::TDateTime date;
    // Refuses days the calendar lacks, such as 20230229. The encoded date is not used further.
    return vcl::TryEncodeDate(number(0, 4), number(4, 2), number(6, 2), date);
}

TDateRequest TDateRequest::FromVariant(const vcl::Variant& request) {
    const std::vector<vcl::Variant> items = ArgItems(request, "The date request");
    if (items.size() != 3)
        throw EShellServiceError("The date request should be [ROC calendar, start date, "
                                 "database name]");
    TDateRequest r;
    // A value that does not convert is reported as a shell error naming the element, so callers
    // need not handle variant errors for it.
    try {
        r.RocCalendar = items[0].AsBoolean();
    } catch (const vcl::EVariantError& e) {
        throw EShellServiceError("Date request element 0: " + e.Message());
    }
    r.StartDate = ArgText(items[1], "Date request start date");
    r.Database = ArgText(items[2], "Date request database name");
    return r;
}

} // namespace kqxr
