// The generator log: Log/Alert_QOLANGenerator_<yyyymmdd>.log, which also
// receives the error reports (ErrorReport.h).
//
// Its root is the registry's "ClientPath", else "ServerPath", else the
// system temporary folder, so that a machine without an installation key
// still keeps the reports. Lines read "[" + the short date and long time of
// the format settings + "] " + text and end in CR LF. Nothing here raises.
#pragma once

#include "platform/rtl/Types.h"

#include <string>

namespace kqxr {

// "ClientPath", else "ServerPath", else the temporary folder (when its name
// has at most 255 characters), else "/tmp/"; always a folder text ending in
// "/", never empty.
std::string GetLogRootPath() noexcept;

// "Alert_QOLANGenerator_" + Date as yyyymmdd + ".log".
std::string GeneratorLogFileName(vcl::TDateTime Date);

// Appends "[now] " + Text to today's generator log; false when it cannot.
bool WriteGeneratorAlert(const std::string& Text) noexcept;

} // namespace kqxr
