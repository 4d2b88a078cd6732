/*
 * Runs a company database on the sqlite3 library: opens the handle, lends it to cursors, and runs
 * scripts, integrity checks and transactions on it. Queries that return rows go through
 * TSqliteCompanyCursor, while fixed statements such as COMMIT go straight to sqlite3_exec. Errors
 * end in Fail with SQLite's own message, except in Rollback, which ignores them. Cursors borrow
 * the handle, so each must be gone before the connection is destroyed.
 */
#include "standins/companydata/SqliteCompanyConnection.h"

#include "standins/companydata/CompanyCursor.h"
#include "standins/companydata/CompanyDialect.h"
#include "standins/companydata/SqliteCompanyCursor.h"

#include <sqlite3.h>

namespace kqxr {

TSqliteCompanyConnection::TSqliteCompanyConnection(const std::string& fileName, TCompanyOpen mode,
                                                   TCompanyFailure failure)
    : TCompanyConnection(fileName, failure) {
    // Without SQLITE_OPEN_CREATE a missing file is an error, not a new empty database.
    int flags = SQLITE_OPEN_READWRITE;
    if (mode == TCompanyOpen::Create) flags |= SQLITE_OPEN_CREATE;
    // A report run reads through its connection on one thread: no mutex
    // around every column read.
    if (mode == TCompanyOpen::ReadOnly) flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(fileName.c_str(), &FDb, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still leaves a handle, which holds the message and must be closed,
        // so the text is copied first. The handle is null only when memory ran out.
        const std::string why = FDb ? sqlite3_errmsg(FDb) : sqlite3_errstr(rc);
        sqlite3_close(FDb);
        FDb = nullptr;
        Fail("The company database " + fileName + " cannot be opened: " + why);
    }
    // The application server may write the same file (schemes, jobs).
    sqlite3_busy_timeout(FDb, 5000);
    sqlite3_extended_result_codes(FDb, 1);
}

TSqliteCompanyConnection::~TSqliteCompanyConnection() { sqlite3_close(FDb); }

std::unique_ptr<TCompanyCursor> TSqliteCompanyConnection::Prepare(const char* sql, TCompanyRows) {
    return std::make_unique<TSqliteCompanyCursor>(*this, sql);
}

// Each pass compiles one statement and goes on at its tail: in "CREATE TABLE A(X);CREATE TABLE
// B(X)" the second starts at byte 18, the offset an error reports.
void TSqliteCompanyConnection::ExecScript(const char* sql) {
    const char* rest = sql;
    while (rest && *rest) {
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(FDb, rest, -1, &stmt, &tail) != SQLITE_OK)
            FailWith("preparing the script statement at byte " + std::to_string(rest - sql));
        if (stmt) { // null for a stretch of blanks and comments
            int rc;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            }
            // Copied before the finalize, since later calls on the handle may replace the message.
            const std::string error = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(FDb);
            sqlite3_finalize(stmt);
            if (rc != SQLITE_DONE)
                Fail("Company database " + Name() + ", running the script statement at byte " +
                     std::to_string(rest - sql) + ": " + error);
        }
        rest = tail;
    }
}

bool TSqliteCompanyConnection::TableExists(std::string_view table) {
    TSqliteCompanyCursor find(*this, TableExistsSql(Engine()));
    find.Bind(1, table);
    return find.Step();
}

std::vector<std::string> TSqliteCompanyConnection::Problems(const std::vector<std::string>&) {
    std::vector<std::string> problems;
    // A sound file yields the single row "ok"; otherwise at most five problems come back.
    TSqliteCompanyCursor check(*this, "PRAGMA quick_check(5)");
    while (check.Step()) {
        const std::string line = check.Text(0);
        if (line != "ok") problems.push_back(line);
    }
    return problems;
}

// For a read, the temporary cursor is finalized at once, but the open transaction keeps the
// snapshot until Commit or Rollback.
void TSqliteCompanyConnection::Begin(TTransactionKind kind) {
    Exec(BeginSql(Engine(), kind));
    // The first read takes the snapshot; BEGIN alone does not.
    if (kind == TTransactionKind::Read)
        TSqliteCompanyCursor(*this, "SELECT 1 FROM sqlite_master LIMIT 1").Step();
}

void TSqliteCompanyConnection::Commit() { Exec("COMMIT"); }

void TSqliteCompanyConnection::Rollback() noexcept {
    sqlite3_exec(FDb, "ROLLBACK", nullptr, nullptr, nullptr);
}

void TSqliteCompanyConnection::Exec(const char* sql) {
    if (sqlite3_exec(FDb, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        FailWith(std::string("running \"") + sql + "\"");
}

void TSqliteCompanyConnection::FailWith(const std::string& what) const {
    Fail("Company database " + Name() + ", " + what + ": " + sqlite3_errmsg(FDb));
}

} // namespace kqxr
