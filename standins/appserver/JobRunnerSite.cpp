/*
 * Builds the runner's settings afresh on each call: folders, server path and code page from the
 * server configuration, the rest from its ini file. The defaults stand in TJobRunnerSite, whose
 * fields are passed as fallbacks before being overwritten.
 */
#include "standins/appserver/JobRunnerSite.h"

#include "platform/classes/StringList.h"
#include "platform/os/IniFile.h"
#include "platform/os/Paths.h"
#include "platform/rtl/Text.h"
#include "services/RelvaneIniS.h"

namespace kqxr {

namespace {

const char* const kJobs = "Jobs";

// A positive setting; a value that is no positive number keeps the default.
double Positive(const vcl::TIniFile& ini, const char* key, double def) {
    // Zero, negative numbers and NaN fail the comparison and give the default.
    const double value = ini.ReadFloat(kJobs, key, def);
    return value > 0 ? value : def;
}

} // namespace

TJobRunnerSite ConfiguredJobRunnerSite() {
    TJobRunnerSite site;
    TRelvaneIniS configuration;
    vcl::TStringList folders;
    configuration.GetWorkDLLPaths(folders);
    // Keeps the configured order, which is the search order, and drops blank entries.
    for (int i = 0; i < folders.Count(); ++i)
        if (!folders[i].empty()) site.WorkLibraryFolders.push_back(folders[i]);
    // An empty path stays empty, the mark for unknown.
    if (!configuration.ServerPath.empty())
        site.ServerPath = vcl::IncludeTrailingPathDelimiter(configuration.ServerPath);
    site.UICodePage = configuration.UICodePage.empty() ? "936" : configuration.UICodePage;
    // Without an ini file the struct's defaults are the settings.
    if (configuration.IniFileName.empty()) return site;
    const vcl::TIniFile ini(configuration.IniFileName);
    site.TimeLimitMinutes = Positive(ini, "TimeLimit", site.TimeLimitMinutes);
    site.LeaseSeconds = Positive(ini, "LeaseSeconds", site.LeaseSeconds);
    // The cast cuts fractions: 7.9 becomes 7 days.
    site.KeepDays = static_cast<int>(Positive(ini, "KeepDays", site.KeepDays));
    site.ClockFile = vcl::Trim(ini.ReadString(kJobs, "ClockFile", ""));
    site.SmtpServer = vcl::Trim(ini.ReadString(kJobs, "SmtpServer", ""));
    site.MailFrom = vcl::Trim(ini.ReadString(kJobs, "MailFrom", site.MailFrom));
    site.SmsGateway = vcl::Trim(ini.ReadString(kJobs, "SmsGateway", ""));
    site.NoticeTimeOutSeconds =
        static_cast<int>(Positive(ini, "NoticeTimeOut", site.NoticeTimeOutSeconds));
    site.NetRelayLibrary = vcl::Trim(ini.ReadString(kJobs, "NetRelay", ""));
    return site;
}

} // namespace kqxr
