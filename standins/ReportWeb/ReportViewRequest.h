// The query of the web report page "/Server/ReportView.aspx" as the report
// form builds it: UserID, CompanyID, DbName, Culture, ReportID, ExtName,
// MainTable (= ReportID + job number + report key + ExtName), IsPageBreak,
// SendKey. Every value is checked before anything is looked up with it.
#pragma once

#include <map>
#include <string>

namespace reportweb {

struct TReportViewRequest {
    std::string UserID, CompanyID, DbName, Culture, ReportID, ExtName, JobNo, ReportKey;

    // Raises EReportViewRequest naming the parameter at fault.
    static TReportViewRequest FromQuery(const std::multimap<std::string, std::string>& Query);
};

// The report key of a job number: its first eight characters and "0001".
std::string ReportKeyOfJob(const std::string& JobNo);

} // namespace reportweb
