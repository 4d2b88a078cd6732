// What the application server requires of a job record before it takes the
// job: the array [environment, condition texts, condition values] (bounds
// 0..2), or with the schedule and the date rules (0..4); an environment of
// at least nine items whose first, the program code, is not blank; an item
// 12 that names a notice (JobNotice.h); text and value arrays of the same
// bounds.
#pragma once

#include "platform/variant/Variant.h"

#include <string>

namespace kqxr {

// "" when the record is acceptable, otherwise why not.
std::string CheckJobRecord(const vcl::Variant& record);

} // namespace kqxr
