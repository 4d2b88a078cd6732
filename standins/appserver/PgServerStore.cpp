/*
 * Serves the application server's schemes, user rights, jobs and notices from one PostgreSQL
 * connection, which belongs to the embedded job queue. Shared hands out one store per connection
 * string within the process, so several threads may use the same object. Its public operations
 * hold FLock while they talk to the database, because a statement from a second thread would
 * otherwise land inside the first one's open transaction. The queue's own methods take no such
 * lock, which is why they can be called here with FLock held.
 */
#include "standins/appserver/PgServerStore.h"

#include "standins/appserver/JobDesk.h"
#include "standins/appserver/StoreSettings.h"

#include "platform/json/JsonDate.h"
#include "platform/rtl/DateTime.h"

#include <nlohmann/json.hpp>

#include <map>

namespace kqxr {

namespace {

// Guards gStores, and is held while a store is being built.
std::mutex gStoresLock;
// Weak pointers let a store and its connection go when the last user drops it; the expired entry
// stays until Shared fills it again.
std::map<std::string, std::weak_ptr<TPgServerStore>> gStores;

} // namespace

// No company file is passed on, so the queue's company settings are all empty here. Building the
// queue also prepares the tables.
TPgServerStore::TPgServerStore(const std::string& conninfo, const std::string& password)
    : FQueue(conninfo, password) {}

// The lock spans both lookup and construction, so two threads asking for the same connection
// cannot build two stores; the second waits and gets the first one's. If construction throws, the
// map keeps an empty entry and the next call tries again.
std::shared_ptr<TPgServerStore> TPgServerStore::Shared(const TStoreSettings& settings) {
    if (!settings.Problem.empty()) throw EPgError("the store settings: " + settings.Problem);
    std::lock_guard<std::mutex> hold(gStoresLock);
    std::shared_ptr<TPgServerStore> store = gStores[settings.Connection].lock();
    if (!store) {
        store = std::make_shared<TPgServerStore>(settings.Connection, settings.Password);
        gStores[settings.Connection] = store;
    }
    return store;
}

// Takes no lock itself: RenameScheme calls it with FLock held, and a std::mutex must not be locked
// twice by one thread. The three columns are the primary key, so there is one row or none.
bool TPgServerStore::SchemeExists(const TSchemeKey& key) {
    return FQueue.Db()
               .Run("looking for a scheme",
                    "SELECT 1 FROM GENES WHERE NCONDITION = $1 AND CREATOR = $2 AND PROGRAMME = $3",
                    {key.Name, key.Creator, key.Programme})
               .Rows() == 1;
}

std::vector<TSchemeRow> TPgServerStore::Schemes(const std::string& creator, const std::string& programme) {
    std::lock_guard<std::mutex> hold(FLock);
    // COLLATE "C": ordered by bytes, as SQLite orders them.
    const TPgResult r = FQueue.Db().Run("reading the schemes",
                                        "SELECT NCONDITION, CREATOR, PROGRAMME, SCONDITION, VCONDITION, "
                                        "CREATE_DATE FROM GENES WHERE CREATOR = $1 AND PROGRAMME = $2 "
                                        "ORDER BY NCONDITION COLLATE \"C\"",
                                        {creator, programme});
    std::vector<TSchemeRow> rows;
    for (int i = 0; i < r.Rows(); ++i)
        rows.push_back({{r.Text(i, 0), r.Text(i, 1), r.Text(i, 2)}, r.Text(i, 3), r.Text(i, 4), r.Text(i, 5)});
    return rows;
}

TStoreResult TPgServerStore::InsertScheme(const TSchemeRow& row, bool replace) {
    // Declared before the transaction on purpose: destructors run in reverse order, so the
    // transaction has ended before another thread gets the connection.
    std::lock_guard<std::mutex> hold(FLock);
    TPgDb& db = FQueue.Db();
    TPgTransaction transaction(db);
    // Without replace, an existing key is left as it is (and reported).
    const int written = db.Run("writing a scheme",
                               replace ? "INSERT INTO GENES (NCONDITION, CREATOR, PROGRAMME, SCONDITION, "
                                         "VCONDITION, CREATE_DATE) VALUES ($1, $2, $3, $4, $5, $6) "
                                         "ON CONFLICT (NCONDITION, CREATOR, PROGRAMME) DO UPDATE SET "
                                         "SCONDITION = excluded.SCONDITION, VCONDITION = "
                                         "excluded.VCONDITION, CREATE_DATE = excluded.CREATE_DATE"
                                       : "INSERT INTO GENES (NCONDITION, CREATOR, PROGRAMME, SCONDITION, "
                                         "VCONDITION, CREATE_DATE) VALUES ($1, $2, $3, $4, $5, $6) "
                                         "ON CONFLICT (NCONDITION, CREATOR, PROGRAMME) DO NOTHING",
                               {row.Key.Name, row.Key.Creator, row.Key.Programme, row.Fields, row.Values,
                                row.CreateDate})
                            .Changed();
    transaction.Commit();
    // An insert and a DO UPDATE both count one row, while DO NOTHING counts none. Exists can
    // therefore come back only when replace is false.
    return written == 1 ? TStoreResult::Done : TStoreResult::Exists;
}

TStoreResult TPgServerStore::DeleteScheme(const TSchemeKey& key) {
    std::lock_guard<std::mutex> hold(FLock);
    const int removed = FQueue.Db()
                            .Run("removing a scheme",
                                 "DELETE FROM GENES WHERE NCONDITION = $1 AND CREATOR = $2 AND PROGRAMME = $3",
                                 {key.Name, key.Creator, key.Programme})
                            .Changed();
    // The whole key is given, so at most one row goes; no row means that the scheme was not there.
    return removed ? TStoreResult::Done : TStoreResult::Missing;
}

// Both checks and the update share one transaction, and an early return leaves without a change.
// Renaming a scheme to the name it already has gives Exists, because the second check finds the
// scheme itself.
TStoreResult TPgServerStore::RenameScheme(const TSchemeKey& from, const std::string& newName) {
    std::lock_guard<std::mutex> hold(FLock);
    TPgDb& db = FQueue.Db();
    TPgTransaction transaction(db);
    if (!SchemeExists(from)) return TStoreResult::Missing;
    if (SchemeExists({newName, from.Creator, from.Programme})) return TStoreResult::Exists;
    // A new name taken meanwhile by another daemon fails on the key and rolls back.
    db.Run("renaming a scheme",
           "UPDATE GENES SET NCONDITION = $4 WHERE NCONDITION = $1 AND CREATOR = $2 AND PROGRAMME = $3",
           {from.Name, from.Creator, from.Programme, newName});
    transaction.Commit();
    return TStoreResult::Done;
}

// Picks the most specific of up to four rows, with '*' standing for anyone or any programme. False
// sorts before true, so the order is: user and programme, user and '*', '*' and programme, '*' and
// '*'. A user's own '*' row thus beats a row for everybody that names the programme. The chosen
// row is used whole; rights are not merged.
bool TPgServerStore::FindPower(const std::string& user, const std::string& programme, TUserPower& power) {
    std::lock_guard<std::mutex> hold(FLock);
    const TPgResult r = FQueue.Db().Run("reading the rights",
                                        "SELECT RIGHTS, LIMIT_PREFIX, LIMITS FROM USER_POWER "
                                        "WHERE USER_ID IN ($1, '*') AND PROGRAMME IN ($2, '*') "
                                        "ORDER BY USER_ID = '*', PROGRAMME = '*' LIMIT 1",
                                        {user, programme});
    if (r.Rows() == 0) return false;
    power.Rights = r.Text(0, 0);
    power.LimitPrefix = r.Text(0, 1);
    power.Limits.clear();
    // With exceptions switched off, unreadable text gives a discarded value that is not an array,
    // so it ends in the same EPgError as JSON of the wrong shape.
    const auto limits = nlohmann::json::parse(r.Text(0, 2), nullptr, false);
    bool texts = limits.is_array();
    if (texts)
        for (const auto& item : limits) {
            // A single item that is not a text spoils the whole list: ["A","B"] gives two limits
            // and [] gives none, but ["A",1] throws instead of granting rights with a limit left
            // out.
            if (!item.is_string()) texts = false;
            else power.Limits.push_back(item.get<std::string>());
        }
    if (!texts)
        throw EPgError("PostgreSQL: USER_POWER.LIMITS of " + user + "/" + programme +
                       " is not a JSON array of texts");
    return true;
}

// Replaces the whole row for this user and programme. Limits are stored as the JSON array
// FindPower expects, [] when empty. dump throws on text that is not valid UTF-8, and as it runs
// before the statement is sent, the old row then stays.
void TPgServerStore::PutPower(const std::string& user, const std::string& programme, const TUserPower& power) {
    std::lock_guard<std::mutex> hold(FLock);
    FQueue.Db().Run("writing the rights",
                    "INSERT INTO USER_POWER (USER_ID, PROGRAMME, RIGHTS, LIMIT_PREFIX, LIMITS) "
                    "VALUES ($1, $2, $3, $4, $5) ON CONFLICT (USER_ID, PROGRAMME) DO UPDATE SET "
                    "RIGHTS = excluded.RIGHTS, LIMIT_PREFIX = excluded.LIMIT_PREFIX, LIMITS = excluded.LIMITS",
                    {user, programme, power.Rights, power.LimitPrefix, nlohmann::json(power.Limits).dump()});
}

std::string TPgServerStore::AddJob(const TJobRow& job) {
    std::lock_guard<std::mutex> hold(FLock);
    return FQueue.AddJob(job);
}

// Sets the status whatever it was before and leaves runner, lease and next run alone. PostgreSQL
// counts matched rows, so writing the same values again still gives Done.
TStoreResult TPgServerStore::UpdateJob(const std::string& jobNo, const std::string& status,
                                       const std::string& messages, const std::string& statusTime) {
    std::lock_guard<std::mutex> hold(FLock);
    const int changed = FQueue.Db()
                            .Run("updating a job",
                                 "UPDATE JOBS SET STATUS = $2, MESSAGES = $3, STATUS_TIME = $4 WHERE JOB_NO = $1",
                                 {jobNo, status, messages, statusTime})
                            .Changed();
    return changed ? TStoreResult::Done : TStoreResult::Missing;
}

bool TPgServerStore::FindJob(const std::string& jobNo, TJobRow& job) {
    std::lock_guard<std::mutex> hold(FLock);
    const TPgResult r = FQueue.Db().Run("reading a job",
                                        "SELECT JOB_NO, METHOD, COMPUTER, RECORD, STATUS, MESSAGES, "
                                        "SUBMIT_TIME, STATUS_TIME FROM JOBS WHERE JOB_NO = $1",
                                        {jobNo});
    // job is left as it was when the number is unknown.
    if (r.Rows() == 0) return false;
    job = {r.Text(0, 0), r.Text(0, 1), r.Text(0, 2), r.Text(0, 3),
           r.Text(0, 4), r.Text(0, 5), r.Text(0, 6), r.Text(0, 7)};
    return true;
}

// Lists the user's jobs of method Request, newest first, each with its runs nested inside. The
// last end comes from JOB_RUNS, and COALESCE turns it into '' for a job without runs.
vcl::Variant TPgServerStore::JobList(const std::string& user) {
    std::lock_guard<std::mutex> hold(FLock);
    const TPgResult r = FQueue.Db().Run("listing the jobs",
                                        "SELECT JOB_NO, RECORD, SUBMIT_TIME, STATUS, NEXT_RUN, REPORT_FILE, "
                                        "(SELECT COALESCE(MAX(ENDED), '') FROM JOB_RUNS R WHERE R.JOB_NO = JOBS.JOB_NO) "
                                        "FROM JOBS WHERE METHOD = 'Request' ORDER BY ID DESC");
    std::vector<vcl::Variant> rows;
    for (int i = 0; i < r.Rows(); ++i) {
        const vcl::Variant record = TJobDesk::ReadRecord(r.Text(i, 1));
        // The owner is inside the record text and not in a column, so the jobs of all users are
        // read and filtered here. Runs are fetched only after this test, one query for each job
        // that is kept.
        if (TJobDesk::OwnerOf(record) != user) continue;
        const std::string jobNo = r.Text(i, 0);
        std::vector<vcl::Variant> runs;
        for (const TJobRunRow& run : FQueue.Runs(jobNo))
            runs.push_back(vcl::VarArrayOf({vcl::Variant(run.RunNo), run.Planned, run.Started, run.Ended,
                                            run.Status, run.Values, run.ReportFile, run.ErrorText}));
        // The order differs from the SELECT: number, program, submit time, how it runs, status,
        // last end, next run, report file, runs. Readers go by position, so a new value must not
        // be put in between.
        rows.push_back(vcl::VarArrayOf({jobNo, TJobDesk::ProgramOf(record), r.Text(i, 2),
                                        TJobDesk::HowItRuns(record), r.Text(i, 3), r.Text(i, 6), r.Text(i, 4),
                                        r.Text(i, 5),
                                        runs.empty() ? vcl::VarArrayCreate({0, -1}) : vcl::VarArrayOf(std::move(runs))}));
    }
    // The bounds 0 to -1 make an array without elements, so the caller gets an array even when
    // there is nothing to list.
    return rows.empty() ? vcl::VarArrayCreate({0, -1}) : vcl::VarArrayOf(std::move(rows));
}

// An empty result means that the cancel or stop was recorded; otherwise the text says why not.
// Both refusals return before Commit and have written nothing.
std::string TPgServerStore::CancelJob(const std::string& user, const std::string& jobNo) {
    std::lock_guard<std::mutex> hold(FLock);
    TPgDb& db = FQueue.Db();
    TPgTransaction transaction(db);
    // FOR UPDATE: a runner's claim of the same job waits for this decision.
    const TPgResult find = db.Run("cancelling a job",
                                  "SELECT RECORD, STATUS, RUN_COUNT, NEXT_RUN FROM JOBS WHERE JOB_NO = $1 FOR UPDATE",
                                  {jobNo});
    if (find.Rows() == 0) return "作业不存在: " + jobNo;
    std::string refusal;
    // Decided from the row just locked, so status, run count and next run cannot change between
    // the decision and the update that follows it.
    const TJobDesk::TCancel decision =
        TJobDesk::CancelDecision(user, jobNo, TJobDesk::ReadRecord(find.Text(0, 0)), find.Text(0, 1),
                                 find.Int(0, 2), find.Text(0, 3), refusal);
    if (decision == TJobDesk::TCancel::Refused) return refusal;
    // Cancel ends a job that is still queued. Otherwise only later runs are stopped: STOPPED is
    // set, and NEXT_RUN is emptied at once unless the job is running. For a running job, Finish
    // sees STOPPED and empties NEXT_RUN then, so the current run is left to end normally.
    if (decision == TJobDesk::TCancel::Cancel)
        db.Run("cancelling a job",
               "UPDATE JOBS SET STATUS = 'CANCELLED', STATUS_TIME = $2 WHERE JOB_NO = $1 AND STATUS = 'QUEUED'",
               {jobNo, vcl::FormatJsonDate(vcl::Now())});
    else
        db.Run("stopping a job's later runs",
               "UPDATE JOBS SET STOPPED = 1, NEXT_RUN = CASE STATUS WHEN 'RUNNING' THEN NEXT_RUN ELSE '' END "
               "WHERE JOB_NO = $1",
               {jobNo});
    transaction.Commit();
    return {};
}

// Reading has an effect: the notices returned are marked as seen in the same transaction and do
// not come again. If a statement throws, the marks are not committed and the notices stay unread.
vcl::Variant TPgServerStore::ReadNotices(const std::string& user) {
    std::lock_guard<std::mutex> hold(FLock);
    TPgDb& db = FQueue.Db();
    TPgTransaction transaction(db);
    const TPgResult r = db.Run("reading the notices",
                               "SELECT JOB_NO, PROGRAM, REPORT_FILE, STATUS, CREATED, RUN_NO, ID FROM NOTICES "
                               "WHERE USER_ID = $1 AND SEEN = 0 ORDER BY ID",
                               {user});
    std::vector<vcl::Variant> rows;
    // Stays 0 when there are no rows; identity numbers start at 1, so the update below then marks
    // nothing.
    vcl::Int64 last = 0;
    for (int i = 0; i < r.Rows(); ++i) {
        rows.push_back(vcl::VarArrayOf({r.Text(i, 0), r.Text(i, 1), r.Text(i, 2), r.Text(i, 3), r.Text(i, 4),
                                        vcl::Variant(r.Int(i, 5))}));
        last = r.Int(i, 6);
    }
    // Bounded by the last ID returned. If 5 and 7 were read and 8 is added before this statement,
    // 8 stays unread for the next call instead of being marked without having been shown.
    db.Run("marking the notices read", "UPDATE NOTICES SET SEEN = 1 WHERE USER_ID = $1 AND SEEN = 0 AND ID <= $2",
           {user, last});
    transaction.Commit();
    return rows.empty() ? vcl::VarArrayCreate({0, -1}) : vcl::VarArrayOf(std::move(rows));
}

// MAX compares text, which agrees with the number order thanks to the zero padding in AddJob. An
// aggregate without GROUP BY gives one row even for an empty table, so reading row 0 is valid, and
// the result is then ''.
std::string TPgServerStore::LastJobNumber() {
    std::lock_guard<std::mutex> hold(FLock);
    return FQueue.Db().Run("reading the last job number", "SELECT COALESCE(MAX(JOB_NO), '') FROM JOBS").Text(0, 0);
}

// Returns normally if the server answers. A failure of the second try is not caught, so the caller
// learns of it through the exception.
void TPgServerStore::CheckAnswers() {
    std::lock_guard<std::mutex> hold(FLock);
    try {
        FQueue.Db().Run("checking that the database server answers", "SELECT 1");
    } catch (const EPgError&) {
        // The first statement on a connection the server dropped (a restart)
        // fails; the second opens it again. Safe: it changes nothing.
        FQueue.Db().Run("checking that the database server answers", "SELECT 1");
    }
}

} // namespace kqxr
