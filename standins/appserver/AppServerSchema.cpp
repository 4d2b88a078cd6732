#include "standins/appserver/AppServerSchema.h"

#include "standins/appserver/JobRunnerQueue.h"
#include "standins/appserver/SqliteDb.h"
#include "standins/appserver/SqliteError.h"
#include "standins/appserver/SqliteStatement.h"
#include "standins/appserver/SqliteTransaction.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <sys/stat.h>

namespace kqxr {

namespace {

constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS GENES (
    NCONDITION  TEXT NOT NULL,
    CREATOR     TEXT NOT NULL,
    PROGRAMME   TEXT NOT NULL,
    SCONDITION  TEXT NOT NULL DEFAULT '',
    VCONDITION  TEXT NOT NULL DEFAULT '',
    CREATE_DATE TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (NCONDITION, CREATOR, PROGRAMME));
CREATE TABLE IF NOT EXISTS JOBS (
    ID          INTEGER PRIMARY KEY AUTOINCREMENT,
    JOB_NO      TEXT UNIQUE,
    METHOD      TEXT NOT NULL,
    COMPUTER    TEXT NOT NULL DEFAULT '',
    RECORD      TEXT NOT NULL,
    STATUS      TEXT NOT NULL,
    MESSAGES    TEXT NOT NULL DEFAULT '',
    SUBMIT_TIME TEXT NOT NULL,
    STATUS_TIME TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS USER_POWER (
    USER_ID      TEXT NOT NULL,
    PROGRAMME    TEXT NOT NULL,
    RIGHTS       TEXT NOT NULL,
    LIMIT_PREFIX TEXT NOT NULL DEFAULT '',
    LIMITS       TEXT NOT NULL DEFAULT '[]',
    PRIMARY KEY (USER_ID, PROGRAMME));
)";

// The tables only a server makes (GENES is also in the sample company's
// schema, so it proves nothing).
constexpr const char* kOwnTables[] = {"JOBS", "USER_POWER"};

// What a prepared file looked like: a file made anew under the same name
// (another inode), or changed by someone else's schema work (another
// schema version), is prepared again. Reading both takes no write lock.
struct TPreparedFile {
    ino_t Inode = 0;
    vcl::Int64 SchemaVersion = -1;
    bool operator==(const TPreparedFile&) const = default;
};

std::mutex gPreparedLock;
std::map<std::string, TPreparedFile> gPrepared; // by canonical file name

std::string Canonical(const std::string& fileName) {
    std::error_code error;
    const auto path = std::filesystem::weakly_canonical(fileName, error);
    return error ? fileName : path.string();
}

TPreparedFile Look(TSqliteDb& db) {
    TPreparedFile file;
    struct stat status {};
    if (::stat(db.FileName().c_str(), &status) == 0)
        file.Inode = status.st_ino;
    TSqliteStatement version(db, "PRAGMA schema_version");
    if (version.Step())
        file.SchemaVersion = version.Int(0);
    return file;
}

bool HasTable(TSqliteDb& db, const char* name) {
    TSqliteStatement find(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
    find.Bind(1, name);
    return find.Step();
}

} // namespace

void PrepareAppServerSchema(TSqliteDb& db) {
    const std::string key = Canonical(db.FileName());
    std::lock_guard<std::mutex> hold(gPreparedLock);
    const auto prepared = gPrepared.find(key);
    if (prepared != gPrepared.end() && prepared->second == Look(db))
        return;
    // Once per file, under the lock: connections switching a new file at
    // the same time would find each other's locks and fail at once.
    db.Exec("PRAGMA journal_mode = WAL");
    {
        TSqliteTransaction transaction(db);
        db.Exec(kSchema);
        transaction.Commit();
    }
    MigrateJobTable(db);
    gPrepared[key] = Look(db);
}

TDatabaseCheck CheckAppServerDatabase(const std::string& fileName) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(fileName, error))
        throw EAppServerDatabase("The database " + fileName +
                                 " does not exist; the server does not create one (the "
                                 "installation makes the company database)");
    try {
        TSqliteDb db(fileName, 5000, TSqliteOpen::ExistingOnly);
        std::string problems;
        {
            TSqliteStatement check(db, "PRAGMA quick_check(5)");
            while (check.Step()) {
                const std::string line = check.Text(0);
                if (line != "ok")
                    problems += (problems.empty() ? "" : "; ") + line;
            }
        }
        if (!problems.empty())
            throw EAppServerDatabase("The database " + fileName + " is damaged: " + problems);
        for (const char* table : kOwnTables)
            if (!HasTable(db, table))
                return TDatabaseCheck::Foreign;
        return TDatabaseCheck::Ready;
    } catch (const ESqliteError& e) {
        throw EAppServerDatabase("The database " + fileName + " is damaged or no database: " +
                                 e.Message());
    }
}

} // namespace kqxr
