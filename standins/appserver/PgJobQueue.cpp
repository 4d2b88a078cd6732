/*
 * Keeps jobs, their runs and their notices in PostgreSQL tables that several runners work from. A
 * runner lists candidates with Waiting, takes one with Claim, extends its lease with Renew while
 * it works, and ends with Finish or HandBack. STATUS, RUNNER and LEASE_UNTIL in the JOBS row are
 * the shared state: updates to a held job match on its runner and status, so a runner that has
 * lost the job changes nothing. Times are stored and compared as text, with an empty string for
 * none.
 */
#include "standins/appserver/PgJobQueue.h"

#include "standins/appserver/AppServerStore.h"
#include "standins/appserver/CompanySetting.h"
#include "standins/appserver/PgSchema.h"

#include <cstdio>

namespace kqxr {

namespace {

// Writes the run's row; false when the run number has ended already (the
// unique key keeps an ended run from being run again).
bool WriteRun(TPgDb& db, const TJobRunRow& run) {
    // A new run number is inserted and counts as one changed row; an existing RUNNING row is
    // overwritten and also counts as one. If the existing row has another status, the WHERE of the
    // conflict clause skips it and the count is 0.
    return db.Run("recording a run",
                  "INSERT INTO JOB_RUNS (JOB_NO, RUN_NO, PLANNED, STARTED, ENDED, VALUES_JSON, STATUS, "
                  "REPORT_FILE, ERROR_TEXT) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9) "
                  "ON CONFLICT (JOB_NO, RUN_NO) DO UPDATE SET PLANNED = EXCLUDED.PLANNED, "
                  "STARTED = EXCLUDED.STARTED, ENDED = EXCLUDED.ENDED, VALUES_JSON = EXCLUDED.VALUES_JSON, "
                  "STATUS = EXCLUDED.STATUS, REPORT_FILE = EXCLUDED.REPORT_FILE, "
                  "ERROR_TEXT = EXCLUDED.ERROR_TEXT WHERE JOB_RUNS.STATUS = 'RUNNING'",
                  {run.JobNo, run.RunNo, run.Planned, run.Started, run.Ended, run.Values, run.Status,
                   run.ReportFile, run.ErrorText})
               .Changed() == 1;
}

} // namespace

TPgJobQueue::TPgJobQueue(const std::string& conninfo, const std::string& password,
                         const std::string& companyFile)
    : FDb(conninfo, password), FCompanyFile(companyFile) {
    // Done while constructing, so that the other methods can count on the tables being there.
    PreparePgSchema(FDb);
}

// Returns queued jobs, finished jobs with a further run planned, and running jobs whose lease has
// run out, lowest ID first. The time given is compared only with the lease: a DONE job whose
// NEXT_RUN is still ahead is listed too, so the caller has to look at that field itself. An
// emptied lease sorts below any non-empty time, which makes a job that was handed back eligible at
// once.
std::vector<TRunnableJob> TPgJobQueue::Waiting(const std::string& now) {
    const TPgResult r = FDb.Run("reading the waiting jobs",
                                "SELECT ID, JOB_NO, RECORD, STATUS, NEXT_RUN, RUN_COUNT, LEASE_UNTIL "
                                "FROM JOBS WHERE STATUS = 'QUEUED' OR (STATUS IN ('DONE', "
                                "'FAILED') AND NEXT_RUN <> '') OR (STATUS = 'RUNNING' AND "
                                "LEASE_UNTIL < $1) ORDER BY ID",
                                {now});
    std::vector<TRunnableJob> jobs;
    jobs.reserve(static_cast<std::size_t>(r.Rows()));
    for (int i = 0; i < r.Rows(); ++i)
        jobs.push_back({r.Int(i, 0), r.Text(i, 1), r.Text(i, 2), r.Text(i, 3), r.Text(i, 4), r.Int(i, 5),
                        r.Text(i, 6)});
    return jobs;
}

// The status, next run and lease that Waiting read are the condition of the claim, so a job that
// changed since then is not taken. When two runners go for a job with a lapsed lease, its status
// is RUNNING before and after the first claim; it is the new LEASE_UNTIL that turns the second
// runner away.
bool TPgJobQueue::Claim(const TRunnableJob& job, const std::string& runner, const std::string& time,
                        const std::string& leaseUntil, const TJobRunRow& run) {
    TPgTransaction transaction(FDb);
    // A row another runner is claiming now is skipped, not waited for; one
    // it has claimed already no longer matches.
    const TPgResult locked = FDb.Run("claiming a job",
                                     "SELECT ID FROM JOBS WHERE JOB_NO = $1 AND STATUS = $2 AND "
                                     "NEXT_RUN = $3 AND LEASE_UNTIL = $4 FOR UPDATE SKIP LOCKED",
                                     {job.JobNo, job.Status, job.NextRun, job.LeaseUntil});
    if (locked.Rows() != 1) return false;
    FDb.Run("claiming a job",
            "UPDATE JOBS SET STATUS = 'RUNNING', STATUS_TIME = $2, RUNNER = $3, LEASE_UNTIL = $4 "
            "WHERE ID = $1",
            {locked.Int(0, 0), time, runner, leaseUntil});
    // Leaves before Commit, so the RUNNING mark just set on the job is not kept when this run
    // number has already ended.
    if (!WriteRun(FDb, run)) return false;
    transaction.Commit();
    return true;
}

// False tells the runner that the job is no longer its own, because it was finished or another
// runner claimed it. The old lease time is not checked: a late runner can still renew as long as
// nobody else has taken the job.
bool TPgJobQueue::Renew(const std::string& jobNo, const std::string& runner, const std::string& leaseUntil) {
    return FDb.Run("renewing a lease",
                   "UPDATE JOBS SET LEASE_UNTIL = $3 WHERE JOB_NO = $1 AND RUNNER = $2 AND "
                   "STATUS = 'RUNNING'",
                   {jobNo, runner, leaseUntil})
               .Changed() == 1;
}

bool TPgJobQueue::Finish(const std::string& jobNo, const std::string& runner, const TJobOutcome& outcome,
                         const TJobRunRow& run) {
    // Releasing the job and closing its run belong together; a job marked DONE beside a run still
    // marked RUNNING would let that run number be written again.
    TPgTransaction transaction(FDb);
    // STOPPED is read by the update itself, so a stop recorded while the job was running wins over
    // outcome.NextRun: NEXT_RUN becomes empty and Waiting no longer lists the job. Clearing RUNNER
    // makes a second Finish by the same runner match no row.
    const bool held = FDb.Run("recording a job's outcome",
                              "UPDATE JOBS SET STATUS = $2, STATUS_TIME = $3, MESSAGES = $4, "
                              "REPORT_FILE = $5, ERROR_TEXT = $6, "
                              "NEXT_RUN = CASE STOPPED WHEN 0 THEN $7 ELSE '' END, "
                              "RUN_COUNT = $8, RUNNER = '', LEASE_UNTIL = '' "
                              "WHERE JOB_NO = $1 AND RUNNER = $9 AND STATUS = 'RUNNING'",
                              {jobNo, outcome.Status, outcome.StatusTime, outcome.Messages,
                               outcome.ReportFile, outcome.ErrorText, outcome.NextRun, outcome.RunCount,
                               runner})
                          .Changed() == 1;
    // The run's row is written only if the job was still held, so a late runner cannot overwrite
    // the row of the one that took over.
    if (!held || !WriteRun(FDb, run)) return false;
    transaction.Commit();
    return true;
}

// Only the lease is emptied. STATUS stays RUNNING, so Waiting offers the job as one with a lapsed
// lease, and the next Claim can replace the run row, which is still RUNNING as well.
void TPgJobQueue::HandBack(const std::string& jobNo, const std::string& runner) {
    FDb.Run("handing a job back",
            "UPDATE JOBS SET LEASE_UNTIL = '' WHERE JOB_NO = $1 AND RUNNER = $2 AND STATUS = 'RUNNING'",
            {jobNo, runner});
}

// Matches runners whose text starts with the name and a '#'. For the name pc1 the first four
// characters are compared with "pc1#", so "pc1#7" matches and "pc10#7" does not. Using substr
// rather than LIKE keeps % and _ in a name literal. Leases that have not run out yet are emptied
// too.
int TPgJobQueue::RecoverHeld(const std::string& runnerName) {
    return FDb.Run("taking back a runner's jobs",
                   "UPDATE JOBS SET LEASE_UNTIL = '' WHERE STATUS = 'RUNNING' AND "
                   "substr(RUNNER, 1, length($1) + 1) = $1 || '#'",
                   {runnerName})
        .Changed();
}

bool TPgJobQueue::Find(const std::string& jobNo, TJobRunState& state) {
    const TPgResult r = FDb.Run("reading a job",
                                "SELECT STATUS, STATUS_TIME, MESSAGES, REPORT_FILE, ERROR_TEXT, NEXT_RUN, "
                                "RUN_COUNT, RUNNER, LEASE_UNTIL FROM JOBS WHERE JOB_NO = $1",
                                {jobNo});
    // An unknown number leaves the caller's state untouched.
    if (r.Rows() != 1) return false;
    state = {r.Text(0, 0), r.Text(0, 1), r.Text(0, 2), r.Text(0, 3), r.Text(0, 4),
             r.Text(0, 5), r.Int(0, 6),  r.Text(0, 7), r.Text(0, 8)};
    return true;
}

// An unknown job number gives an empty list, just like a job that has not run yet.
std::vector<TJobRunRow> TPgJobQueue::Runs(const std::string& jobNo) {
    const TPgResult r = FDb.Run("reading a job's runs",
                                "SELECT JOB_NO, RUN_NO, PLANNED, STARTED, ENDED, VALUES_JSON, STATUS, "
                                "REPORT_FILE, ERROR_TEXT FROM JOB_RUNS WHERE JOB_NO = $1 ORDER BY RUN_NO",
                                {jobNo});
    std::vector<TJobRunRow> runs;
    for (int i = 0; i < r.Rows(); ++i)
        runs.push_back({r.Text(i, 0), r.Int(i, 1), r.Text(i, 2), r.Text(i, 3), r.Text(i, 4), r.Text(i, 5),
                        r.Text(i, 6), r.Text(i, 7), r.Text(i, 8)});
    return runs;
}

// ID and SEEN are left to the table's defaults, so a new notice starts unread.
void TPgJobQueue::AddNotice(const TNoticeRow& notice) {
    FDb.Run("adding a notice",
            "INSERT INTO NOTICES (USER_ID, JOB_NO, RUN_NO, PROGRAM, REPORT_FILE, STATUS, CREATED) "
            "VALUES ($1, $2, $3, $4, $5, $6, $7)",
            {notice.UserId, notice.JobNo, notice.RunNo, notice.Program, notice.ReportFile, notice.Status,
             notice.Created});
}

std::string TPgJobQueue::AddJob(const TJobRow& job) {
    // The insert and the numbering are one transaction, as in the SQLite store.
    TPgTransaction transaction(FDb);
    // JOB_NO is made from the ID, which exists only once the row is inserted; until the update
    // below it is NULL, and the transaction hides that state from other connections.
    const TPgResult r = FDb.Run("adding a job",
                                "INSERT INTO JOBS (METHOD, COMPUTER, RECORD, STATUS, MESSAGES, SUBMIT_TIME) "
                                "VALUES ($1, $2, $3, $4, $5, $6) RETURNING ID",
                                {job.Method, job.Computer, job.Record, job.Status, job.Messages,
                                 job.SubmitTime});
    char number[32];
    // ID 42 becomes "00000042". The zeros make text order agree with number order up to 99999999;
    // a longer ID is not cut, and the buffer has room for any 64-bit value.
    std::snprintf(number, sizeof number, "%08lld", static_cast<long long>(r.Int(0, 0)));
    FDb.Run("numbering a job", "UPDATE JOBS SET JOB_NO = $2 WHERE ID = $1", {r.Int(0, 0), number});
    transaction.Commit();
    return number;
}

std::vector<std::string> TPgJobQueue::RunningJobs() {
    // Judged by STATUS alone, so jobs whose lease has lapsed or was handed back are included.
    const TPgResult r = FDb.Run("reading the running jobs", "SELECT JOB_NO FROM JOBS WHERE STATUS = 'RUNNING'");
    std::vector<std::string> jobs;
    for (int i = 0; i < r.Rows(); ++i) jobs.push_back(r.Text(i, 0));
    return jobs;
}

int TPgJobQueue::RemoveFinishedJobs(const std::string& before) {
    // Several daemons may do this at once: the deletes of the second find
    // nothing left to remove.
    TPgTransaction transaction(FDb);
    // Runs and notices go first because their deletes find the job numbers through JOBS; once the
    // jobs are gone nothing would select them. The three conditions must stay identical.
    // STATUS_TIME <> '' is needed because an empty text sorts before any cutoff, and NEXT_RUN = ''
    // spares periodic jobs that will run again.
    FDb.Run("removing old runs",
            "DELETE FROM JOB_RUNS WHERE JOB_NO IN (SELECT JOB_NO FROM JOBS WHERE STATUS IN ('DONE', 'FAILED', "
            "'CANCELLED') AND NEXT_RUN = '' AND STATUS_TIME <> '' AND STATUS_TIME < $1)",
            {before});
    FDb.Run("removing old notices",
            "DELETE FROM NOTICES WHERE JOB_NO IN (SELECT JOB_NO FROM JOBS WHERE STATUS IN ('DONE', 'FAILED', "
            "'CANCELLED') AND NEXT_RUN = '' AND STATUS_TIME <> '' AND STATUS_TIME < $1)",
            {before});
    // Only this count is returned; removed runs and notices are not in it.
    const int count = FDb.Run("removing old jobs",
                              "DELETE FROM JOBS WHERE STATUS IN ('DONE', 'FAILED', 'CANCELLED') AND "
                              "NEXT_RUN = '' AND STATUS_TIME <> '' AND STATUS_TIME < $1",
                              {before})
                          .Changed();
    transaction.Commit();
    return count;
}

std::string TPgJobQueue::CompanySetting(const std::string& key) { return ReadCompanySetting(FCompanyFile, key); }

} // namespace kqxr
