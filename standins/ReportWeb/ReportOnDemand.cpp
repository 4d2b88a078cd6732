#include "standins/ReportWeb/ReportOnDemand.h"

#include "standins/appserver/JobExecution.h"
#include "standins/appserver/JobRunner.h"
#include "standins/appserver/JobRunnerSite.h"

#include <chrono>
#include <stdexcept>

namespace reportweb {

void RunReportPage(const std::string& JobNo, const vcl::Variant& Record) {
    // The job runner's own run of the library in its child process, asked
    // for the page only, within the jobs' time limit.
    const kqxr::TJobRunnerSite site = kqxr::ConfiguredJobRunnerSite();
    kqxr::TJobExecution run(site, JobNo, Record, Record[vcl::VarArrayLowBound(Record, 1) + 2], "CR");
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::duration<double, std::ratio<60>>(site.TimeLimitMinutes));
    while (!run.Wait(std::chrono::milliseconds(200))) {
        if (std::chrono::steady_clock::now() >= until) {
            run.Stop();
            throw std::runtime_error(kqxr::TJobRunner::TimeLimitFailure(site.TimeLimitMinutes));
        }
    }
    if (!run.Result().Failure.empty()) throw std::runtime_error(run.Result().Failure);
}

} // namespace reportweb
