// Removal of what is old, once a day by the job runner: report files in
// ServerPath/Reports last written more than KeepDays (JobRunnerSite.h) ago,
// and finished jobs (DONE, FAILED or CANCELLED with no next run) whose
// status is that old, with their runs and notices. The report of a job
// listed as RUNNING is never removed, however old its file. The jobs go
// through the job store, whichever engine keeps it; the files are this
// machine's.
#pragma once

#include "standins/appserver/JobRunnerSite.h"
#include "standins/appserver/JobQueue.h"

#include "platform/rtl/Types.h"

namespace kqxr {

struct THousekeepingCount {
    int Jobs = 0;
    int Files = 0;
};

THousekeepingCount RemoveOldJobs(TJobQueue& queue, const TJobRunnerSite& site, vcl::TDateTime now);

} // namespace kqxr
