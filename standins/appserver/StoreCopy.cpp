#include "standins/appserver/StoreCopy.h"

#include "standins/appserver/AppServerStore.h"
#include "standins/appserver/PgJobQueue.h"
#include "standins/appserver/SqliteError.h"
#include "standins/appserver/SqliteTransaction.h"

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace kqxr {

namespace {

using TRow = std::vector<std::string>;

// The copied tables with their columns, in the order of the SQLite store;
// an identity column first where there is one. Fixed texts only.
struct TTable {
    const char* Name;
    const char* Columns;
    int Count;
    bool Identity; // ID is generated (PostgreSQL: its sequence follows the copy)
};
constexpr TTable kTables[] = {
    {"GENES", "NCONDITION, CREATOR, PROGRAMME, SCONDITION, VCONDITION, CREATE_DATE", 6, false},
    {"USER_POWER", "USER_ID, PROGRAMME, RIGHTS, LIMIT_PREFIX, LIMITS", 5, false},
    {"JOBS",
     "ID, JOB_NO, METHOD, COMPUTER, RECORD, STATUS, MESSAGES, SUBMIT_TIME, STATUS_TIME, REPORT_FILE, "
     "ERROR_TEXT, NEXT_RUN, RUN_COUNT, RUNNER, LEASE_UNTIL, STOPPED",
     16, true},
    {"JOB_RUNS", "JOB_NO, RUN_NO, PLANNED, STARTED, ENDED, VALUES_JSON, STATUS, REPORT_FILE, ERROR_TEXT", 9,
     false},
    {"NOTICES", "ID, USER_ID, JOB_NO, RUN_NO, PROGRAM, REPORT_FILE, STATUS, CREATED, SEEN", 9, true},
};

constexpr const char* kPostgres = "postgresql:";

// FNV-1a of a row, each value with its length, so that ("ab","c") and
// ("a","bc") differ; the table's checksum is the sum, independent of the
// order each engine reads the rows in.
unsigned long long RowHash(const TRow& row) {
    unsigned long long h = 1469598103934665603ULL;
    auto add = [&h](unsigned char c) {
        h ^= c;
        h *= 1099511628211ULL;
    };
    for (const std::string& value : row) {
        for (std::size_t n = value.size(), i = 0; i < 8; ++i, n >>= 8) add(static_cast<unsigned char>(n));
        for (char c : value) add(static_cast<unsigned char>(c));
    }
    return h;
}

class TPlace {
public:
    virtual ~TPlace() = default;
    virtual void Read(const TTable& table, const std::function<void(const TRow&)>& row) = 0;
    // Writes every table in one transaction; the rows come from `source`.
    virtual void WriteAll(TPlace& source) = 0;
};

class TSqlitePlace : public TPlace {
public:
    explicit TSqlitePlace(const std::string& file) : FStore(file), FDb(file) {}
    void Read(const TTable& table, const std::function<void(const TRow&)>& each) override {
        // The texts are made from the fixed table list; prepared here, not
        // through the connection's cache (that keys literals).
        const std::string sql = std::string("SELECT ") + table.Columns + " FROM " + table.Name;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(FDb.Handle(), sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            FDb.Fail(std::string("reading ") + table.Name);
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> hold(statement, sqlite3_finalize);
        TRow row(static_cast<std::size_t>(table.Count));
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            for (int c = 0; c < table.Count; ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                row[static_cast<std::size_t>(c)].assign(text ? text : "",
                                                        static_cast<std::size_t>(sqlite3_column_bytes(statement, c)));
            }
            each(row);
        }
        if (rc != SQLITE_DONE) FDb.Fail(std::string("reading ") + table.Name);
    }
    void WriteAll(TPlace& source) override {
        TSqliteTransaction transaction(FDb);
        for (const TTable& table : kTables) {
            EnsureEmpty(table);
            std::string sql = std::string("INSERT INTO ") + table.Name + " (" + table.Columns + ") VALUES (";
            for (int c = 1; c <= table.Count; ++c) sql += (c > 1 ? ", ?" : "?") + std::to_string(c);
            sql += ")";
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(FDb.Handle(), sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
                FDb.Fail(std::string("writing ") + table.Name);
            std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> hold(statement, sqlite3_finalize);
            source.Read(table, [&](const TRow& row) {
                sqlite3_reset(statement);
                for (int c = 0; c < table.Count; ++c)
                    sqlite3_bind_text(statement, c + 1, row[static_cast<std::size_t>(c)].data(),
                                      static_cast<int>(row[static_cast<std::size_t>(c)].size()), SQLITE_TRANSIENT);
                if (sqlite3_step(statement) != SQLITE_DONE) FDb.Fail(std::string("writing ") + table.Name);
            });
        }
        transaction.Commit();
    }

private:
    void EnsureEmpty(const TTable& table) {
        bool empty = true;
        Read(table, [&](const TRow&) { empty = false; });
        if (!empty)
            throw EAppServerDatabase(std::string("the target store is not empty: ") + table.Name + " has rows");
    }
    TAppServerStore FStore; // makes the tables (and the runner's) when missing
    TSqliteDb FDb;
};

class TPgPlace : public TPlace {
public:
    TPgPlace(const std::string& conninfo, const std::string& password) : FQueue(conninfo, password) {}
    void Read(const TTable& table, const std::function<void(const TRow&)>& each) override {
        const std::string sql = std::string("SELECT ") + table.Columns + " FROM " + table.Name;
        const TPgResult r = FQueue.Db().Run("reading a table", sql.c_str());
        TRow row(static_cast<std::size_t>(table.Count));
        for (int i = 0; i < r.Rows(); ++i) {
            for (int c = 0; c < table.Count; ++c) row[static_cast<std::size_t>(c)] = r.Text(i, c);
            each(row);
        }
    }
    void WriteAll(TPlace& source) override {
        TPgDb& db = FQueue.Db();
        TPgTransaction transaction(db);
        for (const TTable& table : kTables) {
            bool empty = true;
            Read(table, [&](const TRow&) { empty = false; });
            if (!empty)
                throw EAppServerDatabase(std::string("the target store is not empty: ") + table.Name + " has rows");
            // Kept IDs: job numbers and notice numbers stay as they were.
            std::string sql = std::string("INSERT INTO ") + table.Name + " (" + table.Columns + ") " +
                              (table.Identity ? "OVERRIDING SYSTEM VALUE " : "") + "VALUES (";
            for (int c = 1; c <= table.Count; ++c) sql += (c > 1 ? ", $" : "$") + std::to_string(c);
            sql += ")";
            source.Read(table, [&](const TRow& row) {
                db.Run("copying a row", sql.c_str(), std::vector<TPgParam>(row.begin(), row.end()));
            });
            if (table.Identity) {
                // The next generated ID follows the highest copied one.
                const std::string follow = std::string("SELECT setval(pg_get_serial_sequence('") + table.Name +
                                           "', 'id'), COALESCE((SELECT MAX(ID) FROM " + table.Name +
                                           "), 0) + 1, false)";
                db.Run("moving a sequence", follow.c_str());
            }
        }
        transaction.Commit();
    }

private:
    TPgJobQueue FQueue; // makes the tables when missing
};

std::unique_ptr<TPlace> Open(const std::string& place, const std::string& password, bool source) {
    if (place.rfind(kPostgres, 0) == 0)
        return std::make_unique<TPgPlace>(place.substr(std::string(kPostgres).size()), password);
    if (source && !std::filesystem::exists(place))
        throw EAppServerDatabase("--copy-store: no such database file: " + place);
    return std::make_unique<TSqlitePlace>(place);
}

std::vector<TTableCheck> Check(TPlace& place) {
    std::vector<TTableCheck> checks;
    for (const TTable& table : kTables) {
        TTableCheck check{table.Name, 0, 0};
        place.Read(table, [&](const TRow& row) {
            ++check.Rows;
            check.Checksum += RowHash(row);
        });
        checks.push_back(check);
    }
    return checks;
}

} // namespace

std::vector<TTableCheck> CheckStore(const std::string& place, const std::string& password) {
    return Check(*Open(place, password, true));
}

TStoreCopyResult CopyStore(const std::string& from, const std::string& to, const std::string& password) {
    if (from == to) throw EAppServerDatabase("--copy-store: the source and the target are the same");
    std::unique_ptr<TPlace> source = Open(from, password, true), target = Open(to, password, false);
    const std::vector<TTableCheck> before = Check(*source);
    target->WriteAll(*source);
    TStoreCopyResult result{Check(*target)};
    for (std::size_t i = 0; i < before.size(); ++i)
        if (before[i].Rows != result.Tables[i].Rows || before[i].Checksum != result.Tables[i].Checksum)
            throw EAppServerDatabase("--copy-store: " + before[i].Table + " differs after the copy: " +
                                     std::to_string(before[i].Rows) + " rows in the source, " +
                                     std::to_string(result.Tables[i].Rows) + " in the target");
    return result;
}

} // namespace kqxr
