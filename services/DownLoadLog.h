// The file update's log: always below the host program's folder (the
// update runs before any configuration is trusted), one file a day,
// Log/Alert_VKDownLoadNewFileU_<yyyymmdd>.log, "[yyyy/mm/dd hh:nn:ss:zzz] text".
#pragma once

#include <string>

namespace kqxr {

inline constexpr const char* DownLoadLogName = "VKDownLoadNewFileU";

// Appends Text to today's file below Root + "Log/" (Root "" is the host
// program's folder). False, never an exception, when it cannot be written.
bool WriteDownLoadLog(const std::string& Text, const std::string& Root = std::string()) noexcept;
// Today's log file for Root (Root "" is the host program's folder).
std::string DownLoadLogFileName(const std::string& Root = std::string());

} // namespace kqxr
