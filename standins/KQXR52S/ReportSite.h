// Where the receivable report reads and writes in an installation.
//
// The registry stand-in's installation key names the server folder
// ("ServerPath"); its RelvaneS.ini names the company database in section
// "DBE Setting" (MainDBType "SQLITE" and MainDBName the file, or
// "POSTGRESQL" and a connection string: CompanySettings.h). Reports are
// written to the server folder's "Reports/" subfolder, created on demand.
#pragma once

#include "standins/companydata/CompanySettings.h"

#include <string>

namespace kqxr52s {

struct TReportSite {
    std::string ServerPath;   // ends in "/"
    kqxr::TCompanySettings Database; // usable (no Problem)
    std::string ReportFolder; // ServerPath + "Reports/", exists

    // Raises EReceivableSite naming what is missing.
    static TReportSite Locate();
};

} // namespace kqxr52s
