// The rows of the job runner's tables (JobRunnerQueue.h describes them), as
// every job store reads and writes them.
#pragma once

#include "platform/rtl/Types.h"

#include <string>

namespace kqxr {

struct TRunnableJob {
    vcl::Int64 Id = 0;
    std::string JobNo, Record, Status, NextRun;
    vcl::Int64 RunCount = 0;
    std::string LeaseUntil;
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
    std::string Runner, LeaseUntil;
};

struct TJobRunRow {
    std::string JobNo;
    vcl::Int64 RunNo = 0;
    std::string Planned, Started, Ended, Values, Status, ReportFile, ErrorText;
};

struct TNoticeRow {
    vcl::Int64 Id = 0;
    std::string UserId, JobNo;
    vcl::Int64 RunNo = 0;
    std::string Program, ReportFile, Status, Created;
};

} // namespace kqxr
