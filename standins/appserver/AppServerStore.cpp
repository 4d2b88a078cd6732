/*
 * Keeps condition schemes, user rights and jobs in the company's SQLite file, through one
 * connection that each store object owns. The constructor prepares the schema first, because the
 * statements below name its tables. Writes of schemes, rights and job states share a pattern: open
 * a transaction, check or change rows, commit. New jobs go through a shared writer instead, and
 * job lists, cancelling and notices through a short-lived TJobDesk with its own connection.
 */
#include "standins/appserver/AppServerStore.h"

#include "standins/appserver/AppServerJobWriter.h"
#include "standins/appserver/AppServerSchema.h"
#include "standins/appserver/JobDesk.h"
#include "standins/appserver/SqliteError.h"
#include "standins/appserver/SqliteStatement.h"
#include "standins/appserver/SqliteTransaction.h"

#include <nlohmann/json.hpp>


namespace kqxr {

namespace {

// Looks a scheme up by its whole primary key, so one Step answers the question. Callers run it
// inside their own transaction, which keeps the check together with the write that depends on it.
bool SchemeExists(TSqliteDb& db, const TSchemeKey& key) {
    TSqliteStatement find(db, "SELECT 1 FROM GENES WHERE NCONDITION = ?1 AND CREATOR = ?2 AND "
                              "PROGRAMME = ?3");
    find.Bind(1, key.Name).Bind(2, key.Creator).Bind(3, key.Programme);
    return find.Step();
}

} // namespace

// FDb opens in the initialiser list, so the schema step already has a connection. TJobDesk builds
// a store in its constructor; building a desk here would make the two recurse without end.
TAppServerStore::TAppServerStore(const std::string& fileName) : FDb(fileName) {
    PrepareAppServerSchema(FDb);
}

std::vector<TSchemeRow> TAppServerStore::Schemes(const std::string& creator,
                                                 const std::string& programme) {
    TSqliteStatement select(FDb, "SELECT NCONDITION, CREATOR, PROGRAMME, SCONDITION, VCONDITION, "
                                 "CREATE_DATE FROM GENES WHERE CREATOR = ?1 AND PROGRAMME = ?2 "
                                 "ORDER BY NCONDITION");
    select.Bind(1, creator).Bind(2, programme);
    std::vector<TSchemeRow> rows;
    // Columns are read by position, so the SELECT list must stay in the order of the TSchemeRow
    // members, the key's three first.
    while (select.Step())
        rows.push_back({{select.Text(0), select.Text(1), select.Text(2)},
                        select.Text(3),
                        select.Text(4),
                        select.Text(5)});
    return rows;
}

TStoreResult TAppServerStore::InsertScheme(const TSchemeRow& row, bool replace) {
    TSqliteTransaction transaction(FDb);
    if (!replace && SchemeExists(FDb, row.Key))
        return TStoreResult::Exists;
    // With replace on, a taken key turns the insert into an update of the three non-key columns;
    // with it off, the check above has already returned Exists.
    TSqliteStatement write(FDb, "INSERT INTO GENES (NCONDITION, CREATOR, PROGRAMME, SCONDITION, "
                                "VCONDITION, CREATE_DATE) VALUES (?1, ?2, ?3, ?4, ?5, ?6) "
                                "ON CONFLICT (NCONDITION, CREATOR, PROGRAMME) DO UPDATE SET "
                                "SCONDITION = excluded.SCONDITION, VCONDITION = "
                                "excluded.VCONDITION, CREATE_DATE = excluded.CREATE_DATE");
    write.Bind(1, row.Key.Name).Bind(2, row.Key.Creator).Bind(3, row.Key.Programme);
    write.Bind(4, row.Fields).Bind(5, row.Values).Bind(6, row.CreateDate);
    write.Run();
    transaction.Commit();
    return TStoreResult::Done;
}

TStoreResult TAppServerStore::DeleteScheme(const TSchemeKey& key) {
    TSqliteTransaction transaction(FDb);
    TSqliteStatement remove(FDb, "DELETE FROM GENES WHERE NCONDITION = ?1 AND CREATOR = ?2 AND "
                                 "PROGRAMME = ?3");
    remove.Bind(1, key.Name).Bind(2, key.Creator).Bind(3, key.Programme);
    // The full key matches one row at most, so the count is 1 or 0, and 0 becomes Missing.
    const int removed = remove.Run();
    transaction.Commit();
    return removed ? TStoreResult::Done : TStoreResult::Missing;
}

TStoreResult TAppServerStore::RenameScheme(const TSchemeKey& from, const std::string& newName) {
    TSqliteTransaction transaction(FDb);
    if (!SchemeExists(FDb, from))
        return TStoreResult::Missing;
    // Renaming a scheme to its own name ends here too, since the lookup finds the row itself.
    // Without this check a taken name would break the primary key in the UPDATE.
    if (SchemeExists(FDb, {newName, from.Creator, from.Programme}))
        return TStoreResult::Exists;
    TSqliteStatement rename(FDb, "UPDATE GENES SET NCONDITION = ?4 WHERE NCONDITION = ?1 AND "
                                 "CREATOR = ?2 AND PROGRAMME = ?3");
    rename.Bind(1, from.Name).Bind(2, from.Creator).Bind(3, from.Programme).Bind(4, newName);
    rename.Run();
    transaction.Commit();
    return TStoreResult::Done;
}

// Both sort terms are 0 for an exact match and 1 for "*", and the user term counts first: (user,
// "*") sorts as 0,1 and beats ("*", program) as 1,0. Only that one row is used; rights from
// several rows are not merged. Without a row, power stays untouched.
bool TAppServerStore::FindPower(const std::string& user, const std::string& programme,
                                TUserPower& power) {
    // The exact row sorts first, the "*" rows after it, user before program.
    TSqliteStatement select(FDb, "SELECT RIGHTS, LIMIT_PREFIX, LIMITS FROM USER_POWER "
                                 "WHERE USER_ID IN (?1, '*') AND PROGRAMME IN (?2, '*') "
                                 "ORDER BY USER_ID = '*', PROGRAMME = '*' LIMIT 1");
    select.Bind(1, user).Bind(2, programme);
    if (!select.Step())
        return false;
    power.Rights = select.Text(0);
    power.LimitPrefix = select.Text(1);
    power.Limits.clear();
    // The false argument makes parse return a discarded value on bad text instead of throwing;
    // is_array is false for it, so broken JSON and a wrong type raise the same ESqliteError.
    const auto limits = nlohmann::json::parse(select.Text(2), nullptr, false);
    if (!limits.is_array())
        throw ESqliteError("Database " + FDb.FileName() + ": USER_POWER.LIMITS of " + user + "/" +
                           programme + " is not a JSON array of texts");
    for (const auto& item : limits) {
        if (!item.is_string())
            throw ESqliteError("Database " + FDb.FileName() + ": USER_POWER.LIMITS of " + user +
                               "/" + programme + " is not a JSON array of texts");
        power.Limits.push_back(item.get<std::string>());
    }
    return true;
}

void TAppServerStore::PutPower(const std::string& user, const std::string& programme,
                               const TUserPower& power) {
    TSqliteTransaction transaction(FDb);
    TSqliteStatement write(FDb, "INSERT OR REPLACE INTO USER_POWER (USER_ID, PROGRAMME, RIGHTS, "
                                "LIMIT_PREFIX, LIMITS) VALUES (?1, ?2, ?3, ?4, ?5)");
    write.Bind(1, user).Bind(2, programme).Bind(3, power.Rights).Bind(4, power.LimitPrefix);
    // An empty limit list is stored as [], which FindPower reads back as an empty list.
    write.Bind(5, nlohmann::json(power.Limits).dump());
    write.Run();
    transaction.Commit();
}

std::string TAppServerStore::AddJob(const TJobRow& job) {
    if (!FJobWriter)
        FJobWriter = TAppServerJobWriter::For(FDb.FileName());
    return FJobWriter->Add(job);
}

TStoreResult TAppServerStore::UpdateJob(const std::string& jobNo, const std::string& status,
                                        const std::string& messages,
                                        const std::string& statusTime) {
    TSqliteTransaction transaction(FDb);
    TSqliteStatement update(FDb, "UPDATE JOBS SET STATUS = ?2, MESSAGES = ?3, STATUS_TIME = ?4 "
                                 "WHERE JOB_NO = ?1");
    update.Bind(1, jobNo).Bind(2, status).Bind(3, messages).Bind(4, statusTime);
    // SQLite counts the rows matched, even when the new values equal the old, so repeating the
    // same update still gives Done.
    const int changed = update.Run();
    transaction.Commit();
    return changed ? TStoreResult::Done : TStoreResult::Missing;
}

bool TAppServerStore::FindJob(const std::string& jobNo, TJobRow& job) {
    TSqliteStatement select(FDb, "SELECT JOB_NO, METHOD, COMPUTER, RECORD, STATUS, MESSAGES, "
                                 "SUBMIT_TIME, STATUS_TIME FROM JOBS WHERE JOB_NO = ?1");
    select.Bind(1, jobNo);
    if (!select.Step())
        return false;
    job = {select.Text(0), select.Text(1), select.Text(2), select.Text(3),
           select.Text(4), select.Text(5), select.Text(6), select.Text(7)};
    return true;
}

// The temporary desk and its connection live until the end of the statement, so each call opens
// the file anew.
vcl::Variant TAppServerStore::JobList(const std::string& user) { return TJobDesk(FDb.FileName()).JobList(user); }

std::string TAppServerStore::CancelJob(const std::string& user, const std::string& jobNo) {
    return TJobDesk(FDb.FileName()).CancelJob(user, jobNo);
}

vcl::Variant TAppServerStore::ReadNotices(const std::string& user) {
    return TJobDesk(FDb.FileName()).ReadNotices(user);
}

std::string TAppServerStore::LastJobNumber() { return TJobDesk(FDb.FileName()).LastJobNumber(); }

} // namespace kqxr
