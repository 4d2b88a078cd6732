/*
 * Covers one use of a cached prepared statement, taken from the connection by the constructor and
 * given back by the destructor. In between, callers bind, step, and read columns while Step has
 * just returned true. The connection must outlive the object, which holds a reference to it.
 */
#include "standins/appserver/SqliteStatement.h"

#include "standins/appserver/SqliteDb.h"

#include <sqlite3.h>

namespace kqxr {

TSqliteStatement::TSqliteStatement(TSqliteDb& db, const char* sql)
    : FDb(db), FStmt(db.TakeStatement(sql)), FSql(sql) {}

TSqliteStatement::~TSqliteStatement() { FDb.GiveStatement(FSql, FStmt); }

TSqliteStatement& TSqliteStatement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive the call.
    if (sqlite3_bind_text(FStmt, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK)
        FDb.Fail("binding parameter " + std::to_string(index) + " of \"" + FSql + "\"");
    return *this;
}

TSqliteStatement& TSqliteStatement::Bind(int index, vcl::Int64 value) {
    if (sqlite3_bind_int64(FStmt, index, value) != SQLITE_OK)
        FDb.Fail("binding parameter " + std::to_string(index) + " of \"" + FSql + "\"");
    return *this;
}

bool TSqliteStatement::Step() {
    const int rc = sqlite3_step(FStmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    FDb.Fail(std::string("running \"") + FSql + "\"");
}

int TSqliteStatement::Run() {
    while (Step()) {
    }
    // SQLite counts the last completed INSERT, UPDATE or DELETE, so after another kind of
    // statement this is an older number.
    return sqlite3_changes(FDb.Handle());
}

std::string TSqliteStatement::Text(int column) const {
    // A NULL column reads as an empty string; taking the length from SQLite keeps embedded zero
    // bytes.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(FStmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(FStmt, column)))
                : std::string();
}

vcl::Int64 TSqliteStatement::Int(int column) const { return sqlite3_column_int64(FStmt, column); }

} // namespace kqxr
