// The names of a master's codes (departments, staff) as a report shows
// them, "D01 业务一部", read from the company database the first time a
// code is asked for and kept for the rest of the run: a report shows a few
// of the master's codes, and reading the whole master costs more than a
// small report. Uses the connection: call it from the thread that reads.
#pragma once

#include "standins/KQXR52S/ReportDatabase.h"

#include <map>
#include <memory>
#include <string>

namespace kqxr52s {

class TReportMasterNames {
public:
    enum class TMaster { Departments, Staff };

    TReportMasterNames(const TReportDatabase& Db, TMaster Master);

    // "code name", or the code alone when the master lacks it.
    const std::string& CodeAndName(const std::string& Code);

private:
    std::unique_ptr<TReportStatement> FName; // the name of ?1
    std::map<std::string, std::string, std::less<>> FShown;
};

} // namespace kqxr52s
