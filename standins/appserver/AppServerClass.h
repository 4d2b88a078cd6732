// Registration of the application server for in-process use: after
// RegisterAppServerClass(file), CreateOleObject("ReveveVovuzavA.dmReportCounter")
// makes a TdmReportCounter over that database file (each object with its
// own database connection).
#pragma once

#include <string>

namespace kqxr {

inline constexpr const char* kAppServerProgID = "ReveveVovuzavA.dmReportCounter";

void RegisterAppServerClass(const std::string& databaseFile);

} // namespace kqxr
