// The job runner's view of the JOBS table.
//
// MigrateJobTable adds the runner's columns to a JOBS table made before
// them (every TAppServerStore does it on opening, so old databases stay
// readable and gain the columns):
//
//   REPORT_FILE  the report file the last run wrote ('' when none)
//   ERROR_TEXT   why the last run failed ('' after a success)
//   NEXT_RUN     the next run of a periodic job (JSON date text, '' none)
//   RUN_COUNT    the runs made so far
//
// Statuses: QUEUED (waiting), RUNNING, DONE, FAILED; STATUS_TIME is when
// the status was set. A DONE or FAILED job with a NEXT_RUN waits for it.
#pragma once

#include "standins/appserver/SqliteDb.h"

#include "platform/rtl/Types.h"

#include <string>
#include <vector>

namespace kqxr {

void MigrateJobTable(TSqliteDb& db);

struct TRunnableJob {
    vcl::Int64 Id = 0;
    std::string JobNo, Record, Status, NextRun;
    vcl::Int64 RunCount = 0;
};

struct TJobOutcome {
    std::string Status;     // DONE or FAILED
    std::string StatusTime; // JSON date text
    std::string Messages, ReportFile, ErrorText, NextRun;
    vcl::Int64 RunCount = 0;
};

// A job's run columns, for tools and tests.
struct TJobRunState {
    std::string Status, StatusTime, Messages, ReportFile, ErrorText, NextRun;
    vcl::Int64 RunCount = 0;
};

class TJobRunnerQueue {
public:
    explicit TJobRunnerQueue(const std::string& fileName); // ESqliteError

    // Jobs that wait for a run, QUEUED or with a NEXT_RUN, oldest first.
    std::vector<TRunnableJob> Waiting();
    // Marks the job RUNNING at `time` when it is still as read (no other
    // runner took it meanwhile); false when another runner was first.
    bool Claim(const TRunnableJob& job, const std::string& time);
    void Finish(const std::string& jobNo, const TJobOutcome& outcome);
    bool Find(const std::string& jobNo, TJobRunState& state);

private:
    TSqliteDb FDb;
};

} // namespace kqxr
