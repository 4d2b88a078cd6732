#include "standins/appserver/PgServerStore.h"

#include "standins/appserver/StoreSettings.h"

#include <nlohmann/json.hpp>

#include <map>

namespace kqxr {

namespace {

std::mutex gStoresLock;
std::map<std::string, std::weak_ptr<TPgServerStore>> gStores;

} // namespace

TPgServerStore::TPgServerStore(const std::string& conninfo, const std::string& password)
    : FQueue(conninfo, password) {}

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
    return written == 1 ? TStoreResult::Done : TStoreResult::Exists;
}

TStoreResult TPgServerStore::DeleteScheme(const TSchemeKey& key) {
    std::lock_guard<std::mutex> hold(FLock);
    const int removed = FQueue.Db()
                            .Run("removing a scheme",
                                 "DELETE FROM GENES WHERE NCONDITION = $1 AND CREATOR = $2 AND PROGRAMME = $3",
                                 {key.Name, key.Creator, key.Programme})
                            .Changed();
    return removed ? TStoreResult::Done : TStoreResult::Missing;
}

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
    const auto limits = nlohmann::json::parse(r.Text(0, 2), nullptr, false);
    bool texts = limits.is_array();
    if (texts)
        for (const auto& item : limits) {
            if (!item.is_string()) texts = false;
            else power.Limits.push_back(item.get<std::string>());
        }
    if (!texts)
        throw EPgError("PostgreSQL: USER_POWER.LIMITS of " + user + "/" + programme +
                       " is not a JSON array of texts");
    return true;
}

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
    if (r.Rows() == 0) return false;
    job = {r.Text(0, 0), r.Text(0, 1), r.Text(0, 2), r.Text(0, 3),
           r.Text(0, 4), r.Text(0, 5), r.Text(0, 6), r.Text(0, 7)};
    return true;
}

} // namespace kqxr
