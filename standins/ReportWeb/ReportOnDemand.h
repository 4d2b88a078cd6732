// Runs a job's report for the web when its page was never written: the
// report's server library, found and run as the job runner runs it (the
// server configuration's work-library folders, in the child process
// kqxr-jobhost, stopped at the time limit), with the job's request and the
// program kind "CR" (a page only).
#pragma once

#include "platform/variant/Variant.h"

#include <string>

namespace reportweb {

// Raises std::runtime_error with the library's or the loader's reason.
void RunReportPage(const std::string& JobNo, const vcl::Variant& Record);

} // namespace reportweb
