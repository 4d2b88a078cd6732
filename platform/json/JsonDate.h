// The date text of the JSON form: "YYYY-MM-DDThh:mm:ss.zzz", exactly 23
// characters, to the millisecond.
#pragma once

#include "platform/rtl/Types.h"

#include <string>
#include <string_view>

namespace vcl {

// EConvertError outside 0001-01-01..9999-12-31.
std::string FormatJsonDate(TDateTime value);
// False for any other shape or an impossible date or time.
bool TryParseJsonDate(std::string_view text, TDateTime& value);

} // namespace vcl
