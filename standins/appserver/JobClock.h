// The job runner's clock: the process clock (vcl::Now, which reads
// platform/rtl/Clock.h), or the server's clock setting [Jobs] ClockFile: a
// file holding the time as a JSON date text ("YYYY-MM-DDThh:mm:ss.zzz", or
// without ".zzz"), read at every look. A test or an administrator moves the
// server's time by writing the file; the runner then schedules, leases and
// limits by it. A file that cannot be read or holds no time raises (the
// runner's thread logs it and tries again), never falls back to another
// clock.
#pragma once

#include "platform/rtl/Types.h"

#include <functional>
#include <string>

namespace kqxr {

std::function<vcl::TDateTime()> ConfiguredJobClock(const std::string& clockFile);

// The time in a clock file; vcl::Exception naming the file when it has none.
vcl::TDateTime ReadClockFile(const std::string& clockFile);

} // namespace kqxr
