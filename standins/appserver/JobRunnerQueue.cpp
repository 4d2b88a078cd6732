/*
 * Keeps the job runner's reads and writes of the JOBS table together. A job goes from Waiting,
 * which lists the candidates, through Claim, which moves one to RUNNING, to Finish, whose outcome
 * decides whether Waiting lists it again. The constructor also opens a TAppServerStore on the same
 * file, because the statements here name columns that an older table lacks.
 */
#include "standins/appserver/JobRunnerQueue.h"

#include "standins/appserver/AppServerStore.h"
#include "standins/appserver/SqliteStatement.h"
#include "standins/appserver/SqliteTransaction.h"

namespace kqxr {

namespace {

// Fixed texts: the column names never come from outside.
struct TAddedColumn {
    const char* Name;
    const char* Add;
};
// SQLite accepts a new NOT NULL column only with a default that is not null; rows already there
// then read as '' or 0.
constexpr TAddedColumn kAddedColumns[] = {
    {"REPORT_FILE", "ALTER TABLE JOBS ADD COLUMN REPORT_FILE TEXT NOT NULL DEFAULT ''"},
    {"ERROR_TEXT", "ALTER TABLE JOBS ADD COLUMN ERROR_TEXT TEXT NOT NULL DEFAULT ''"},
    {"NEXT_RUN", "ALTER TABLE JOBS ADD COLUMN NEXT_RUN TEXT NOT NULL DEFAULT ''"},
    {"RUN_COUNT", "ALTER TABLE JOBS ADD COLUMN RUN_COUNT INTEGER NOT NULL DEFAULT 0"},
};

bool HasColumn(TSqliteDb& db, const char* name) {
    TSqliteStatement find(db, "SELECT 1 FROM pragma_table_info('JOBS') WHERE name = ?1");
    find.Bind(1, name);
    return find.Step();
}

} // namespace

void MigrateJobTable(TSqliteDb& db) {
    TSqliteTransaction transaction(db);
    for (const TAddedColumn& column : kAddedColumns)
        if (!HasColumn(db, column.Name)) db.Exec(column.Add);
    transaction.Commit();
}

TJobRunnerQueue::TJobRunnerQueue(const std::string& fileName) : FDb(fileName) {
    TAppServerStore schema(fileName); // the tables and the run columns
}

std::vector<TRunnableJob> TJobRunnerQueue::Waiting() {
    TSqliteStatement select(FDb, "SELECT ID, JOB_NO, RECORD, STATUS, NEXT_RUN, RUN_COUNT FROM JOBS "
                                 "WHERE STATUS = 'QUEUED' OR (STATUS IN ('DONE', 'FAILED') AND "
                                 "NEXT_RUN <> '') ORDER BY ID");
    std::vector<TRunnableJob> jobs;
    while (select.Step())
        jobs.push_back({select.Int(0), select.Text(1), select.Text(2), select.Text(3),
                        select.Text(4), select.Int(5)});
    return jobs;
}

// The WHERE clause repeats the status and NEXT_RUN as read: of two runners holding the same QUEUED
// row, the first changes one row and the second, finding RUNNING, changes none. NEXT_RUN is
// compared too because a periodic job may be DONE again after another runner's run, with a later
// NEXT_RUN.
bool TJobRunnerQueue::Claim(const TRunnableJob& job, const std::string& time) {
    TSqliteTransaction transaction(FDb);
    TSqliteStatement claim(FDb, "UPDATE JOBS SET STATUS = 'RUNNING', STATUS_TIME = ?4 "
                                "WHERE JOB_NO = ?1 AND STATUS = ?2 AND NEXT_RUN = ?3");
    claim.Bind(1, job.JobNo).Bind(2, job.Status).Bind(3, job.NextRun).Bind(4, time);
    const int changed = claim.Run();
    transaction.Commit();
    return changed == 1;
}

// RUN_COUNT is stored as given, not increased here, so the outcome must carry the new total. An
// empty NEXT_RUN keeps the job out of Waiting.
void TJobRunnerQueue::Finish(const std::string& jobNo, const TJobOutcome& outcome) {
    TSqliteTransaction transaction(FDb);
    TSqliteStatement finish(FDb, "UPDATE JOBS SET STATUS = ?2, STATUS_TIME = ?3, MESSAGES = ?4, "
                                 "REPORT_FILE = ?5, ERROR_TEXT = ?6, NEXT_RUN = ?7, RUN_COUNT = ?8 "
                                 "WHERE JOB_NO = ?1");
    finish.Bind(1, jobNo).Bind(2, outcome.Status).Bind(3, outcome.StatusTime);
    finish.Bind(4, outcome.Messages).Bind(5, outcome.ReportFile).Bind(6, outcome.ErrorText);
    finish.Bind(7, outcome.NextRun).Bind(8, outcome.RunCount);
    finish.Run();
    transaction.Commit();
}

// When no row matches, state keeps what it held.
bool TJobRunnerQueue::Find(const std::string& jobNo, TJobRunState& state) {
    TSqliteStatement select(FDb, "SELECT STATUS, STATUS_TIME, MESSAGES, REPORT_FILE, ERROR_TEXT, "
                                 "NEXT_RUN, RUN_COUNT FROM JOBS WHERE JOB_NO = ?1");
    select.Bind(1, jobNo);
    if (!select.Step()) return false;
    state = {select.Text(0), select.Text(1), select.Text(2), select.Text(3),
             select.Text(4), select.Text(5), select.Int(6)};
    return true;
}

} // namespace kqxr
