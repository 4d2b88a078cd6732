#include "services/AlertLog.h"

#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/ExceptionText.h"
#include "services/LogFile.h"
#include "services/RelvanePath.h"
#include "services/RelvaneRegistry.h"

namespace kqxr {

std::string GetRelvanePath() {
    TRelvaneRegistry reg = ReadRelvaneRegistry();
    if (!reg.ClientPath.empty()) return ConfiguredFolder(reg.ClientPath);
    return ConfiguredFolder(reg.ServerPath);
}

std::string AlertLogFileName(const std::string& LogName, const std::string& Period,
                             vcl::TDateTime Date) {
    // LogName "x", period "M" and 5 March 2024 give "Alert_x_202403.log".
    const char* format = Period == "M" ? "yyyymm" : Period == "Y" ? "yyyy" : "yyyymmdd";
    std::string name = "Alert_" + LogName + "_" + vcl::FormatDateTime(format, Date);
    if (LogName.find('.') == std::string::npos) name += ".log";
    return name;
}

bool WriteAlertLog(const std::string& LogName, const std::string& Text,
                   const std::string& Period) noexcept {
    try {
        std::string root = GetRelvanePath();
        if (root.empty()) root = HostProgramFolder();
        vcl::TDateTime now = vcl::Now();
        std::string line = "[" + vcl::FormatDateTime("yyyy/mm/dd hh:nn:ss:zzz", now) + "] " + Text;
        // The file name and the line share one clock reading, so an entry made around midnight
        // lands in the file of its own date.
        return AppendLogLine(root, AlertLogFileName(LogName, Period, now), line);
    } catch (...) {
        return false;
    }
}

void LogIgnoredFailure(const std::string& LogName, const std::string& Where) noexcept {
    try {
        WriteAlertLog(LogName, Where + ": " + vcl::ExceptionText(std::current_exception(), "unknown failure"),
                      "D");
    } catch (...) {
    }
}

} // namespace kqxr
