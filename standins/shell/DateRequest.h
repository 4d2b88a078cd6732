// The date picker request of "ShowInputDay": [Republic-of-China calendar
// wanted (Boolean), start date "YYYYMMDD", database name].
#pragma once

#include "platform/variant/Variant.h"

#include <string>
#include <string_view>

namespace kqxr {

struct TDateRequest {
    bool RocCalendar = false;
    std::string StartDate;
    std::string Database;

    // EShellServiceError for a request of another shape.
    static TDateRequest FromVariant(const vcl::Variant& request);
};

// A real date "YYYYMMDD" from 17530101 to 99991231.
bool IsDate8(std::string_view text);

} // namespace kqxr
