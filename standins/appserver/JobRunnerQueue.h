// The job runner's view of the JOBS table and its own tables.
//
// MigrateJobTable adds the runner's columns to a JOBS table made before
// them and the runner's tables when missing (every TAppServerStore does it
// on opening, so old databases stay readable and gain them):
//
//   REPORT_FILE  the report file the last run wrote ('' when none)
//   ERROR_TEXT   why the last run failed ('' after a success)
//   NEXT_RUN     the next run of a periodic job (JSON date text, '' none)
//   RUN_COUNT    the runs made so far
//   RUNNER       the claim of the runner that holds the job: its name, "#",
//                a number of its own ('' when none holds it)
//   LEASE_UNTIL  until when the claim holds unless renewed (JSON date text)
//   STOPPED      1 when the owner stopped a periodic job's later runs
//
//   JOB_RUNS     one row per run: JOB_NO, RUN_NO (1, 2, ...), PLANNED,
//                STARTED, ENDED (JSON date texts), VALUES_JSON (the condition
//                values the run used, Variant JSON), STATUS (RUNNING, DONE,
//                FAILED), REPORT_FILE, ERROR_TEXT; a run taken again after
//                its runner died replaces its row
//   NOTICES      the on-screen notices: ID, USER_ID, JOB_NO, RUN_NO,
//                PROGRAM, REPORT_FILE, STATUS, CREATED, SEEN (0, 1)
//
// Statuses: QUEUED (waiting), RUNNING, DONE, FAILED, CANCELLED; STATUS_TIME
// is when the status was set. A DONE or FAILED job with a NEXT_RUN waits
// for it; a RUNNING job whose lease ran out waits to be taken again.
#pragma once

#include "standins/appserver/JobQueue.h"
#include "standins/appserver/SqliteDb.h"

#include <string>
#include <vector>

namespace kqxr {

void MigrateJobTable(TSqliteDb& db);

class TJobRunnerQueue : public TJobQueue {
public:
    explicit TJobRunnerQueue(const std::string& fileName); // ESqliteError

    // Jobs that wait for a run, oldest first: QUEUED, with a NEXT_RUN, or
    // RUNNING with a lease that ended before `now` (JSON date text).
    std::vector<TRunnableJob> Waiting(const std::string& now) override;
    // Marks the job RUNNING for `runner` until `leaseUntil` when it is still
    // as read (no other runner took it meanwhile), and records the run's
    // row; false when another runner was first. One transaction.
    bool Claim(const TRunnableJob& job, const std::string& runner, const std::string& time,
               const std::string& leaseUntil, const TJobRunRow& run) override;
    // False when the claim is no longer the runner's.
    bool Renew(const std::string& jobNo, const std::string& runner, const std::string& leaseUntil) override;
    // Records the outcome and the run's row when the claim is still the
    // runner's (false otherwise: another runner has taken the job again). A
    // stopped job gets no next run.
    bool Finish(const std::string& jobNo, const std::string& runner, const TJobOutcome& outcome,
                const TJobRunRow& run) override;
    // Ends the claim's lease at once, so that the next runner takes the job.
    void HandBack(const std::string& jobNo, const std::string& runner) override;
    // Ends the lease of every job a runner of this name held (its claims
    // from before a restart); the number handed back.
    int RecoverHeld(const std::string& runnerName) override;

    bool Find(const std::string& jobNo, TJobRunState& state) override;
    std::vector<TJobRunRow> Runs(const std::string& jobNo) override;

    void AddNotice(const TNoticeRow& notice) override;
    std::string AddJob(const TJobRow& job) override; // through the process's job writer
    std::vector<std::string> RunningJobs() override;
    int RemoveFinishedJobs(const std::string& before) override;
    std::string CompanySetting(const std::string& key) override;

    TSqliteDb& Db() { return FDb; }

private:
    TSqliteDb FDb;
};

} // namespace kqxr
