/*
 * Keeps the claims, outcomes, run rows and notices of stored jobs in one SQLite file that several
 * runners may share. A job read by Waiting passes to Claim, which takes it only if the row is
 * unchanged; Renew then extends the lease, and Finish or HandBack gives the job up. These updates
 * name the state they expect in their WHERE clause and judge success by the number of rows
 * changed, so the loser of a race gets false. The job's row and its JOB_RUNS row change in one
 * transaction, so that they agree.
 */
#include "standins/appserver/JobRunnerQueue.h"

#include "standins/appserver/AppServerStore.h"
#include "standins/appserver/CompanySetting.h"
#include "standins/appserver/SqliteStatement.h"
#include "standins/appserver/SqliteTransaction.h"

namespace kqxr {

namespace {

// Fixed texts: the column names never come from outside.
struct TAddedColumn {
    // Looked up in the table's column list to decide whether Add has to run.
    const char* Name;
    const char* Add;
};
// SQLite adds a NOT NULL column to a filled table only with a default that is not null. The
// defaults also matter to the queries here: old rows get '' or 0, so tests such as NEXT_RUN <> ''
// and LEASE_UNTIL = ?7 work on them, where a NULL would match neither.
constexpr TAddedColumn kAddedColumns[] = {
    {"REPORT_FILE", "ALTER TABLE JOBS ADD COLUMN REPORT_FILE TEXT NOT NULL DEFAULT ''"},
    {"ERROR_TEXT", "ALTER TABLE JOBS ADD COLUMN ERROR_TEXT TEXT NOT NULL DEFAULT ''"},
    {"NEXT_RUN", "ALTER TABLE JOBS ADD COLUMN NEXT_RUN TEXT NOT NULL DEFAULT ''"},
    {"RUN_COUNT", "ALTER TABLE JOBS ADD COLUMN RUN_COUNT INTEGER NOT NULL DEFAULT 0"},
    {"RUNNER", "ALTER TABLE JOBS ADD COLUMN RUNNER TEXT NOT NULL DEFAULT ''"},
    {"LEASE_UNTIL", "ALTER TABLE JOBS ADD COLUMN LEASE_UNTIL TEXT NOT NULL DEFAULT ''"},
    {"STOPPED", "ALTER TABLE JOBS ADD COLUMN STOPPED INTEGER NOT NULL DEFAULT 0"},
};

// IF NOT EXISTS lets this text run again on a database that has the tables. The primary key of
// JOB_RUNS is the conflict target WriteRun names, so the two must change together.
constexpr const char* kRunnerTables = R"(
CREATE TABLE IF NOT EXISTS JOB_RUNS (
    JOB_NO      TEXT NOT NULL,
    RUN_NO      INTEGER NOT NULL,
    PLANNED     TEXT NOT NULL DEFAULT '',
    STARTED     TEXT NOT NULL DEFAULT '',
    ENDED       TEXT NOT NULL DEFAULT '',
    VALUES_JSON TEXT NOT NULL DEFAULT '',
    STATUS      TEXT NOT NULL,
    REPORT_FILE TEXT NOT NULL DEFAULT '',
    ERROR_TEXT  TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (JOB_NO, RUN_NO));
CREATE TABLE IF NOT EXISTS NOTICES (
    ID          INTEGER PRIMARY KEY AUTOINCREMENT,
    USER_ID     TEXT NOT NULL,
    JOB_NO      TEXT NOT NULL,
    RUN_NO      INTEGER NOT NULL DEFAULT 0,
    PROGRAM     TEXT NOT NULL DEFAULT '',
    REPORT_FILE TEXT NOT NULL DEFAULT '',
    STATUS      TEXT NOT NULL,
    CREATED     TEXT NOT NULL,
    SEEN        INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS NOTICES_USER ON NOTICES (USER_ID, SEEN);
)";

bool HasColumn(TSqliteDb& db, const char* name) {
    TSqliteStatement find(db, "SELECT 1 FROM pragma_table_info('JOBS') WHERE name = ?1");
    find.Bind(1, name);
    return find.Step();
}

// Writes the run's row; false when the run number has ended already: the
// key (JOB_NO, RUN_NO) keeps an ended run from being run again, and a run
// is replaced only while it is RUNNING (its runner's lease ran out).
bool WriteRun(TSqliteDb& db, const TJobRunRow& run) {
    // The WHERE of the upsert makes a conflict with an ended run change nothing. Example: run 3
    // stored as RUNNING is overwritten and counts 1; run 3 stored as DONE stays as it is and
    // counts 0, which the caller gets as false.
    TSqliteStatement write(db, "INSERT INTO JOB_RUNS (JOB_NO, RUN_NO, PLANNED, STARTED, ENDED, VALUES_JSON, "
                               "STATUS, REPORT_FILE, ERROR_TEXT) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) "
                               "ON CONFLICT (JOB_NO, RUN_NO) DO UPDATE SET PLANNED = excluded.PLANNED, "
                               "STARTED = excluded.STARTED, ENDED = excluded.ENDED, "
                               "VALUES_JSON = excluded.VALUES_JSON, STATUS = excluded.STATUS, "
                               "REPORT_FILE = excluded.REPORT_FILE, ERROR_TEXT = excluded.ERROR_TEXT "
                               "WHERE JOB_RUNS.STATUS = 'RUNNING'");
    write.Bind(1, run.JobNo).Bind(2, run.RunNo).Bind(3, run.Planned).Bind(4, run.Started);
    write.Bind(5, run.Ended).Bind(6, run.Values).Bind(7, run.Status).Bind(8, run.ReportFile);
    write.Bind(9, run.ErrorText);
    return write.Run() == 1;
}

} // namespace

// Tests each column by itself, so a table that has some of them gains just the rest, and a second
// call adds nothing. Columns and tables are committed together.
void MigrateJobTable(TSqliteDb& db) {
    TSqliteTransaction transaction(db);
    for (const TAddedColumn& column : kAddedColumns)
        if (!HasColumn(db, column.Name)) db.Exec(column.Add);
    db.Exec(kRunnerTables);
    transaction.Commit();
}

// FDb is opened first, but its tables are certain to exist only after the temporary store has been
// built on the same file; statements on FDb must wait until then.
TJobRunnerQueue::TJobRunnerQueue(const std::string& fileName) : FDb(fileName) {
    TAppServerStore schema(fileName); // the tables and the run columns
}

// Leases are compared as text, which follows time because the date text has fixed-width fields
// from year to millisecond. An empty lease sorts before any time, so a job handed back is listed
// at once. A lease equal to `now` still holds. Jobs with a NEXT_RUN are listed even when it lies
// ahead; the caller must decide what is due.
std::vector<TRunnableJob> TJobRunnerQueue::Waiting(const std::string& now) {
    TSqliteStatement select(FDb, "SELECT ID, JOB_NO, RECORD, STATUS, NEXT_RUN, RUN_COUNT, LEASE_UNTIL "
                                 "FROM JOBS WHERE STATUS = 'QUEUED' OR (STATUS IN ('DONE', "
                                 "'FAILED') AND NEXT_RUN <> '') OR (STATUS = 'RUNNING' AND "
                                 "LEASE_UNTIL < ?1) ORDER BY ID");
    select.Bind(1, now);
    std::vector<TRunnableJob> jobs;
    // The braces fill TRunnableJob by position: the SELECT list and the struct's members must keep
    // the same order.
    while (select.Step())
        jobs.push_back({select.Int(0), select.Text(1), select.Text(2), select.Text(3),
                        select.Text(4), select.Int(5), select.Text(6)});
    return jobs;
}

// Compares status, next run and lease with the values Waiting read. Two runners may both read a
// QUEUED job; the first update makes it RUNNING and the second matches no row. For a RUNNING job
// with an expired lease the status does not change, so the lease text decides: a claim or a
// renewal in between has replaced it.
bool TJobRunnerQueue::Claim(const TRunnableJob& job, const std::string& runner,
                            const std::string& time, const std::string& leaseUntil,
                            const TJobRunRow& run) {
    TSqliteTransaction transaction(FDb);
    TSqliteStatement claim(FDb, "UPDATE JOBS SET STATUS = 'RUNNING', STATUS_TIME = ?4, RUNNER = ?5, "
                                "LEASE_UNTIL = ?6 WHERE JOB_NO = ?1 AND STATUS = ?2 AND "
                                "NEXT_RUN = ?3 AND LEASE_UNTIL = ?7");
    claim.Bind(1, job.JobNo).Bind(2, job.Status).Bind(3, job.NextRun).Bind(4, time);
    claim.Bind(5, runner).Bind(6, leaseUntil).Bind(7, job.LeaseUntil);
    // Also false when this run number has already ended. Returning before Commit keeps the job
    // from being marked RUNNING without a run row to match.
    if (claim.Run() != 1 || !WriteRun(FDb, run)) return false;
    transaction.Commit();
    return true;
}

// Does not look at the old lease: a late renewal still succeeds as long as no other runner has
// claimed the job. HandBack leaves RUNNER in place, so a renewal after it would set a lease again;
// stop renewing first.
bool TJobRunnerQueue::Renew(const std::string& jobNo, const std::string& runner,
                            const std::string& leaseUntil) {
    TSqliteTransaction transaction(FDb);
    TSqliteStatement renew(FDb, "UPDATE JOBS SET LEASE_UNTIL = ?3 WHERE JOB_NO = ?1 AND "
                                "RUNNER = ?2 AND STATUS = 'RUNNING'");
    renew.Bind(1, jobNo).Bind(2, runner).Bind(3, leaseUntil);
    const bool held = renew.Run() == 1;
    transaction.Commit();
    return held;
}

// STOPPED is read inside the update, so a stop set while the job ran still clears the next run,
// whatever the outcome says. Clearing RUNNER means a second Finish with the same claim matches no
// row and returns false.
bool TJobRunnerQueue::Finish(const std::string& jobNo, const std::string& runner,
                             const TJobOutcome& outcome, const TJobRunRow& run) {
    TSqliteTransaction transaction(FDb);
    TSqliteStatement finish(FDb, "UPDATE JOBS SET STATUS = ?2, STATUS_TIME = ?3, MESSAGES = ?4, "
                                 "REPORT_FILE = ?5, ERROR_TEXT = ?6, "
                                 "NEXT_RUN = CASE STOPPED WHEN 0 THEN ?7 ELSE '' END, "
                                 "RUN_COUNT = ?8, RUNNER = '', LEASE_UNTIL = '' "
                                 "WHERE JOB_NO = ?1 AND RUNNER = ?9 AND STATUS = 'RUNNING'");
    finish.Bind(1, jobNo).Bind(2, outcome.Status).Bind(3, outcome.StatusTime);
    finish.Bind(4, outcome.Messages).Bind(5, outcome.ReportFile).Bind(6, outcome.ErrorText);
    finish.Bind(7, outcome.NextRun).Bind(8, outcome.RunCount).Bind(9, runner);
    if (finish.Run() != 1 || !WriteRun(FDb, run)) return false;
    transaction.Commit();
    return true;
}

// The status stays RUNNING and the run row is kept; the empty lease alone makes Waiting offer the
// job again, and the next claim can overwrite that row. If another runner holds the job by now,
// nothing changes.
void TJobRunnerQueue::HandBack(const std::string& jobNo, const std::string& runner) {
    TSqliteTransaction transaction(FDb);
    TSqliteStatement back(FDb, "UPDATE JOBS SET LEASE_UNTIL = '' WHERE JOB_NO = ?1 AND RUNNER = ?2 "
                               "AND STATUS = 'RUNNING'");
    back.Bind(1, jobNo).Bind(2, runner);
    back.Run();
    transaction.Commit();
}

// Matches claims by the name plus "#", compared literally, so that "%" or "_" in a name is no
// wildcard. Example: "hostA:12" has 8 characters, so 9 are compared; "hostA:12#5" matches,
// "hostA:123#5" does not. Two live runners must not share a name, or one starting up would end the
// other's leases.
int TJobRunnerQueue::RecoverHeld(const std::string& runnerName) {
    // A read first: a runner starting up takes no write lock for nothing.
    {
        TSqliteStatement held(FDb, "SELECT 1 FROM JOBS WHERE STATUS = 'RUNNING' AND "
                                   "substr(RUNNER, 1, length(?1) + 1) = ?1 || '#' LIMIT 1");
        held.Bind(1, runnerName);
        if (!held.Step()) return 0;
    }
    // The condition is tested again here because rows may have changed since the read; the count
    // comes from this update.
    TSqliteTransaction transaction(FDb);
    TSqliteStatement back(FDb, "UPDATE JOBS SET LEASE_UNTIL = '' WHERE STATUS = 'RUNNING' AND "
                               "substr(RUNNER, 1, length(?1) + 1) = ?1 || '#'");
    back.Bind(1, runnerName);
    const int count = back.Run();
    transaction.Commit();
    return count;
}

// Leaves `state` untouched when the job is unknown.
bool TJobRunnerQueue::Find(const std::string& jobNo, TJobRunState& state) {
    TSqliteStatement select(FDb, "SELECT STATUS, STATUS_TIME, MESSAGES, REPORT_FILE, ERROR_TEXT, "
                                 "NEXT_RUN, RUN_COUNT, RUNNER, LEASE_UNTIL FROM JOBS WHERE JOB_NO = ?1");
    select.Bind(1, jobNo);
    if (!select.Step()) return false;
    // Filled by position, in the member order of TJobRunState.
    state = {select.Text(0), select.Text(1), select.Text(2), select.Text(3), select.Text(4),
             select.Text(5), select.Int(6),  select.Text(7), select.Text(8)};
    return true;
}

std::vector<TJobRunRow> TJobRunnerQueue::Runs(const std::string& jobNo) {
    TSqliteStatement select(FDb, "SELECT JOB_NO, RUN_NO, PLANNED, STARTED, ENDED, VALUES_JSON, STATUS, "
                                 "REPORT_FILE, ERROR_TEXT FROM JOB_RUNS WHERE JOB_NO = ?1 "
                                 "ORDER BY RUN_NO");
    select.Bind(1, jobNo);
    std::vector<TJobRunRow> runs;
    while (select.Step())
        runs.push_back({select.Text(0), select.Int(1), select.Text(2), select.Text(3), select.Text(4),
                        select.Text(5), select.Text(6), select.Text(7), select.Text(8)});
    return runs;
}

std::string TJobRunnerQueue::AddJob(const TJobRow& job) {
    return TAppServerStore(FDb.FileName()).AddJob(job);
}

// The notice's Id is not used: SQLite assigns the number, and SEEN starts at its default 0.
void TJobRunnerQueue::AddNotice(const TNoticeRow& notice) {
    TSqliteTransaction transaction(FDb);
    TSqliteStatement add(FDb, "INSERT INTO NOTICES (USER_ID, JOB_NO, RUN_NO, PROGRAM, REPORT_FILE, "
                              "STATUS, CREATED) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    add.Bind(1, notice.UserId).Bind(2, notice.JobNo).Bind(3, notice.RunNo).Bind(4, notice.Program);
    add.Bind(5, notice.ReportFile).Bind(6, notice.Status).Bind(7, notice.Created);
    add.Run();
    transaction.Commit();
}

// Looks at the status alone, so jobs whose lease has run out are included.
std::vector<std::string> TJobRunnerQueue::RunningJobs() {
    TSqliteStatement running(FDb, "SELECT JOB_NO FROM JOBS WHERE STATUS = 'RUNNING'");
    std::vector<std::string> jobs;
    while (running.Step()) jobs.push_back(running.Text(0));
    return jobs;
}

// The four statements share one condition and must stay alike, or runs and notices would go
// without their job or outlast it. A job with a NEXT_RUN is kept, and the test for an empty
// STATUS_TIME is needed because '' sorts before any date.
int TJobRunnerQueue::RemoveFinishedJobs(const std::string& before) {
    {
        // A read first: most days there is nothing to remove and no write lock to take.
        TSqliteStatement old(FDb, "SELECT 1 FROM JOBS WHERE STATUS IN ('DONE', 'FAILED', 'CANCELLED') AND "
                                  "NEXT_RUN = '' AND STATUS_TIME <> '' AND STATUS_TIME < ?1 LIMIT 1");
        old.Bind(1, before);
        if (!old.Step()) return 0;
    }
    TSqliteTransaction transaction(FDb);
    // Runs and notices go first: their subqueries find the job numbers in JOBS, which would be
    // gone after the last delete.
    for (const char* dependent :
         {"DELETE FROM JOB_RUNS WHERE JOB_NO IN (SELECT JOB_NO FROM JOBS WHERE STATUS IN ('DONE', 'FAILED', "
          "'CANCELLED') AND NEXT_RUN = '' AND STATUS_TIME <> '' AND STATUS_TIME < ?1)",
          "DELETE FROM NOTICES WHERE JOB_NO IN (SELECT JOB_NO FROM JOBS WHERE STATUS IN ('DONE', 'FAILED', "
          "'CANCELLED') AND NEXT_RUN = '' AND STATUS_TIME <> '' AND STATUS_TIME < ?1)"}) {
        TSqliteStatement remove(FDb, dependent);
        remove.Bind(1, before);
        remove.Run();
    }
    TSqliteStatement jobs(FDb, "DELETE FROM JOBS WHERE STATUS IN ('DONE', 'FAILED', 'CANCELLED') AND "
                               "NEXT_RUN = '' AND STATUS_TIME <> '' AND STATUS_TIME < ?1");
    jobs.Bind(1, before);
    const int count = jobs.Run();
    transaction.Commit();
    return count;
}

std::string TJobRunnerQueue::CompanySetting(const std::string& key) { return ReadCompanySetting(FDb, key); }

} // namespace kqxr
