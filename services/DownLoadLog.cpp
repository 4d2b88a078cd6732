/*
 * Resolves the root folder, stamps the text and hands it to AppendLogLine, which does the file
 * work. An empty Root and any failure are dealt with here, so callers need no handler.
 */
#include "services/DownLoadLog.h"

#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "services/AlertLog.h"
#include "services/LogFile.h"

namespace kqxr {

namespace {
std::string RootOrHost(const std::string& Root) {
    return Root.empty() ? HostProgramFolder() : Root;
}
} // namespace

bool WriteDownLoadLog(const std::string& Text, const std::string& Root) noexcept {
    try {
        // One clock reading serves both name and stamp, so a line written around midnight carries
        // the date of its file.
        const vcl::TDateTime now = vcl::Now();
        const std::string root = RootOrHost(Root);
        if (root.empty()) return false;
        return AppendLogLine(root, AlertLogFileName(DownLoadLogName, "D", now),
                             "[" + vcl::FormatDateTime("yyyy/mm/dd hh:nn:ss:zzz", now) + "] " + Text);
    } catch (...) {
        return false;
    }
}

std::string DownLoadLogFileName(const std::string& Root) {
    return RootOrHost(Root) + "Log/" + AlertLogFileName(DownLoadLogName, "D", vcl::Now());
}

} // namespace kqxr
