// Where the receivable report reads and writes in an installation.
//
// The registry stand-in's installation key names the server folder
// ("ServerPath"); its RelvaneS.ini names the company database in section
// "DBE Setting" (MainDBType "SQLITE", MainDBName the file). Reports are
// written to the server folder's "Reports/" subfolder, created on demand.
#pragma once

#include <string>

namespace kqxr52s {

struct TReportSite {
    std::string ServerPath;   // ends in "/"
    std::string DatabaseFile; // an existing file
    std::string ReportFolder; // ServerPath + "Reports/", exists

    // Raises EReceivableSite naming what is missing.
    static TReportSite Locate();
};

} // namespace kqxr52s
