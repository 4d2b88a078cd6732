#include "standins/ReportWeb/ReportOnDemand.h"

#include "standins/appserver/JobExecution.h"
#include "standins/appserver/JobRunnerSite.h"

namespace reportweb {

void RunReportPage(const std::string& JobNo, const vcl::Variant& Record) {
    // The job runner's own run of the library, asked for the page only.
    kqxr::TExecutionResult result;
    kqxr::TJobExecution::Execute(kqxr::ConfiguredJobRunnerSite(), JobNo, Record,
                                 Record[vcl::VarArrayLowBound(Record, 1) + 2], result, "CR");
}

} // namespace reportweb
