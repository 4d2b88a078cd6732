/*
 * Opens one SQLite connection, runs fixed SQL on it and lends out prepared statements from a small
 * cache. TakeStatement empties a text's slot and GiveStatement fills it again, so a taken
 * statement has to come back through GiveStatement with the same text pointer. Borrowed statements
 * must be back before the connection is destroyed, since the destructor finalizes just those lying
 * in their slots.
 */
#include "standins/appserver/SqliteDb.h"

#include "standins/appserver/SqliteError.h"

#include <sqlite3.h>

namespace kqxr {

TSqliteDb::TSqliteDb(const std::string& fileName, int busyMs, TSqliteOpen mode)
    : FFileName(fileName) {
    const int flags =
        SQLITE_OPEN_READWRITE | (mode == TSqliteOpen::CreateIfMissing ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(fileName.c_str(), &FDb, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and has to be
        // closed; without one, the text comes from the result code.
        const std::string text = FDb ? sqlite3_errmsg(FDb) : sqlite3_errstr(rc);
        sqlite3_close(FDb);
        FDb = nullptr;
        throw ESqliteError("Cannot open the database " + fileName + ": " + text);
    }
    sqlite3_busy_timeout(FDb, busyMs);
    sqlite3_extended_result_codes(FDb, 1);
    try {
        // Per connection; WAL is the file's, set when the schema is prepared.
        Exec("PRAGMA synchronous = FULL");
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the handle is
        // closed here.
        sqlite3_close(FDb);
        FDb = nullptr;
        throw;
    }
}

TSqliteDb::~TSqliteDb() {
    // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
    // ones.
    for (auto& [sql, statement] : FStatements)
        sqlite3_finalize(statement);
    sqlite3_close(FDb);
}

void TSqliteDb::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(FDb, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string text = error ? error : sqlite3_errmsg(FDb);
        sqlite3_free(error);
        throw ESqliteError("Database " + FFileName + ": " + text);
    }
}

void TSqliteDb::Fail(const std::string& what) const {
    throw ESqliteError("Database " + FFileName + ", " + what + ": " + sqlite3_errmsg(FDb));
}

sqlite3_stmt* TSqliteDb::TakeStatement(const char* sql) {
    const auto kept = FStatements.find(sql);
    if (kept != FStatements.end() && kept->second) {
        sqlite3_stmt* statement = kept->second;
        kept->second = nullptr; // in use
        return statement;
    }
    // Reached for a new text and also when the text's statement is out on loan.
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(FDb, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
        SQLITE_OK)
        Fail(std::string("preparing \"") + sql + "\"");
    if (kept == FStatements.end())
        FStatements.emplace(sql, nullptr); // its slot, filled when given back
    return statement;
}

void TSqliteDb::GiveStatement(const char* sql, sqlite3_stmt* statement) noexcept {
    if (!statement)
        return;
    // The result is ignored because sqlite3_reset only repeats the error of the last step.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    const auto slot = FStatements.find(sql);
    if (slot != FStatements.end() && !slot->second)
        slot->second = statement;
    else
        sqlite3_finalize(statement); // a second copy of a text in use
}

} // namespace kqxr
