// The job store a runner works on, whatever the database engine: the jobs
// waiting, claims and their leases, the runs of JOB_RUNS, the notices, and
// adding a queued job. TJobRunnerQueue keeps them in the company's SQLite
// file (one machine); TPgJobQueue on a PostgreSQL server that any number
// of runners on any number of machines share.
//
// Every method is one transaction of its own: when it returns, what it
// wrote is committed on the database.
#pragma once

#include "standins/appserver/JobRunnerRows.h"

#include <string>
#include <vector>

namespace kqxr {

struct TJobRow;

class TJobQueue {
public:
    virtual ~TJobQueue() = default;

    // Jobs that wait for a run, oldest first: QUEUED, with a NEXT_RUN, or
    // RUNNING with a lease that ended before `now` (JSON date text).
    virtual std::vector<TRunnableJob> Waiting(const std::string& now) = 0;
    // Marks the job RUNNING for `runner` until `leaseUntil` when it is still
    // as read (no other runner took it meanwhile), and records the run's
    // row; false when another runner was first. One transaction.
    virtual bool Claim(const TRunnableJob& job, const std::string& runner, const std::string& time,
                       const std::string& leaseUntil, const TJobRunRow& run) = 0;
    // False when the claim is no longer the runner's.
    virtual bool Renew(const std::string& jobNo, const std::string& runner,
                       const std::string& leaseUntil) = 0;
    // Records the outcome and the run's row when the claim is still the
    // runner's (false otherwise: another runner has taken the job again). A
    // stopped job gets no next run.
    virtual bool Finish(const std::string& jobNo, const std::string& runner,
                        const TJobOutcome& outcome, const TJobRunRow& run) = 0;
    // Ends the claim's lease at once, so that the next runner takes the job.
    virtual void HandBack(const std::string& jobNo, const std::string& runner) = 0;
    // Ends the lease of every job a runner of this name held (its claims
    // from before a restart); the number handed back.
    virtual int RecoverHeld(const std::string& runnerName) = 0;

    virtual bool Find(const std::string& jobNo, TJobRunState& state) = 0;
    virtual std::vector<TJobRunRow> Runs(const std::string& jobNo) = 0;
    virtual void AddNotice(const TNoticeRow& notice) = 0;
    // Adds a job (its number is given by the store); the number, once committed.
    virtual std::string AddJob(const TJobRow& job) = 0;

    // The numbers of the jobs RUNNING now.
    virtual std::vector<std::string> RunningJobs() = 0;
    // Removes the finished jobs (DONE, FAILED or CANCELLED, no next run)
    // whose status time is before `before` (JSON date text), with their runs
    // and notices; the number of jobs removed.
    virtual int RemoveFinishedJobs(const std::string& before) = 0;
    // A company setting (CompanySetting.h) of the company this store serves;
    // "" when it has none.
    virtual std::string CompanySetting(const std::string& key) = 0;
};

} // namespace kqxr
