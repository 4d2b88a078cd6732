// Runs a job's report for the web when its page was never written: the
// report's server library, found as the job runner finds it (the server
// configuration's work-library folders), with the job's request and the
// program kind "CR" (a page only).
#pragma once

#include "platform/variant/Variant.h"

#include <string>

namespace reportweb {

// Raises std::runtime_error with the library's or the loader's reason.
void RunReportPage(const std::string& JobNo, const vcl::Variant& Record);

} // namespace reportweb
