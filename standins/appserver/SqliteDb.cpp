/*
 * Owns one SQLite connection from opening to closing and turns failures into ESqliteError with the
 * file name and SQLite's own text.
 */
#include "standins/appserver/SqliteDb.h"

#include "standins/appserver/SqliteError.h"

#include <sqlite3.h>

namespace kqxr {

TSqliteDb::TSqliteDb(const std::string& fileName, int busyMs) : FFileName(fileName) {
    const int rc = sqlite3_open_v2(fileName.c_str(), &FDb,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite can return a handle even when opening fails. The message is copied before the
        // handle is closed, and it is closed here because a throwing constructor never reaches the
        // destructor.
        const std::string text = FDb ? sqlite3_errmsg(FDb) : sqlite3_errstr(rc);
        sqlite3_close(FDb);
        FDb = nullptr;
        throw ESqliteError("Cannot open the database " + fileName + ": " + text);
    }
    sqlite3_busy_timeout(FDb, busyMs);
    sqlite3_extended_result_codes(FDb, 1);
}

TSqliteDb::~TSqliteDb() { sqlite3_close(FDb); }

void TSqliteDb::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(FDb, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // Copied first, as the buffer is freed before the throw.
        const std::string text = error ? error : sqlite3_errmsg(FDb);
        sqlite3_free(error);
        throw ESqliteError("Database " + FFileName + ": " + text);
    }
}

void TSqliteDb::Fail(const std::string& what) const {
    throw ESqliteError("Database " + FFileName + ", " + what + ": " + sqlite3_errmsg(FDb));
}

} // namespace kqxr
