/*
 * Chooses a root folder and appends stamped lines to the day's file below it through
 * AppendLogLine. The root is looked up again for each line, and failures become a fallback folder
 * or false, which lets error reporting call this while it handles an exception.
 */
#include "services/GeneratorLog.h"

#include "platform/os/SystemInfo.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "services/AlertLog.h"
#include "services/LogFile.h"

namespace kqxr {

namespace {

// The last resort when even the temporary folder gives nothing.
const char* const FallbackLogRoot = "/tmp/";
constexpr std::size_t MaxTempFolderLength = 255;

} // namespace

std::string GetLogRootPath() noexcept {
    try {
        std::string root = GetRelvanePath();
        if (!root.empty()) return root;
        std::string temp = vcl::GetTempDirectory();
        // A name of exactly 255 characters is still used; 256 falls through to the fallback.
        if (!temp.empty() && temp.size() <= MaxTempFolderLength) return temp;
        return FallbackLogRoot;
    } catch (...) {
        return FallbackLogRoot;
    }
}

std::string GeneratorLogFileName(vcl::TDateTime Date) {
    return "Alert_QOLANGenerator_" + vcl::FormatDateTime("yyyymmdd", Date) + ".log";
}

bool WriteGeneratorAlert(const std::string& Text) noexcept {
    try {
        std::string root = GetLogRootPath();
        if (root.empty()) root = HostProgramFolder();
        // The same moment gives the stamp and the file's date, so they agree at midnight.
        vcl::TDateTime now = vcl::Now();
        std::string line = "[" + vcl::FormatDateTime("ddddd tt", now) + "] " + Text;
        return AppendLogLine(root, GeneratorLogFileName(now), line);
    } catch (...) {
        return false;
    }
}

} // namespace kqxr
