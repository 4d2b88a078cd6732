// A stored job record as a person reads it: the environment items by name,
// then each condition as "caption (component) value", a range as
// "区间 FROM ～ TO", a list as "清单 ROW；ROW" (each row its cells joined by
// blanks), "Y"/"N" as they are, dates as "YYYY-MM-DD hh:mm:ss". A record of
// another shape is written item by item all the same: nothing is dropped.
#pragma once

#include "platform/variant/Variant.h"

#include <string>

namespace kqxr::shell {

// Lines ending in "\n", each indented by indent blanks.
std::string DescribeJobRecord(const vcl::Variant& record, int indent = 2);
// One value as in the condition lines.
std::string DescribeValue(const vcl::Variant& value);
// The name of an environment item (1-based), "" for one without a name.
std::string EnvironmentItemName(int item);

} // namespace kqxr::shell
