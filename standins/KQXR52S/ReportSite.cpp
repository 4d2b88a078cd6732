/*
 * Works out an installation's paths and database settings, each step resting on the one before:
 * registry key, server folder, settings file, report folder. The first step that fails raises
 * EReceivableSite, so a caller gets either a complete site or none.
 */
#include "standins/KQXR52S/ReportSite.h"

#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "platform/os/Registry.h"
#include "platform/rtl/Text.h"
#include "standins/KQXR52S/ReceivableErrors.h"

namespace kqxr52s {

namespace {
const char* const InstallationKey = "Software\\VKR\\Relvane";
}

TReportSite TReportSite::Locate() {
    TReportSite site;
    vcl::TRegistry registry;
    registry.SetRootKey(vcl::HKEY_LOCAL_MACHINE);
    if (!registry.OpenKeyReadOnly(InstallationKey))
        throw EReceivableSite(std::string("The installation key HKEY_LOCAL_MACHINE\\") +
                              InstallationKey + " cannot be opened");
    std::string server = registry.ReadString("ServerPath");
    if (server.empty()) throw EReceivableSite("The installation key has no \"ServerPath\"");
    site.ServerPath = vcl::IncludeTrailingPathDelimiter(server);

    const std::string iniName = site.ServerPath + "RelvaneS.ini";
    site.Database = kqxr::ReadCompanySettings(iniName);
    // Checked before the report folder is made, so unusable settings do not leave a new folder
    // behind.
    if (!site.Database.Problem.empty()) throw EReceivableSite(site.Database.Problem);

    // Plain joining works because ServerPath was given its trailing delimiter above.
    site.ReportFolder = site.ServerPath + "Reports/";
    if (!vcl::ForceDirectories(site.ReportFolder))
        throw EReceivableSite("The report folder " + site.ReportFolder + " cannot be created");
    return site;
}

} // namespace kqxr52s
