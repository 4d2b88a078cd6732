// Who is told when a job is done: environment item 12 of the job record.
// The current release line sends the recipients as an XML text (empty, or
// "N", when nobody is to be told); the earlier line sends a number, 1
// nobody, 2 an on-screen message, 3 the pager, 4 both. The job runner's
// notices read it through here (docs/release-lines.md).
#pragma once

#include "platform/variant/Variant.h"

#include <string>

namespace kqxr {

struct TJobNotice {
    bool Message = false;   // an on-screen message (the earlier line's 2 and 4)
    bool Pager = false;     // the pager (3 and 4)
    std::string Recipients; // the recipient XML; "" when there is none
};

// The notice item 12 asks for; Empty (a shorter environment) asks for none.
// Raises EVariantError for a number outside 1..4 or a value of another type.
TJobNotice ReadJobNotice(const vcl::Variant& Item);

} // namespace kqxr
