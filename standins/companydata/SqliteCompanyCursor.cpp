/*
 * Wraps one compiled SQLite statement: values are bound by 1-based index, each Step moves to the
 * next row, and the getters read that row by 0-based column. After a Step, Reset must come before
 * new values are bound, or SQLite refuses them. Bindings survive Reset until ClearBindings sets
 * them to NULL.
 */
#include "standins/companydata/SqliteCompanyCursor.h"

#include "standins/companydata/SqliteCompanyConnection.h"

#include <sqlite3.h>

namespace kqxr {

TSqliteCompanyCursor::TSqliteCompanyCursor(TSqliteCompanyConnection& db, const char* sql)
    : FDb(db), FSql(sql) {
    if (sqlite3_prepare_v2(db.Handle(), sql, -1, &FStmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(FStmt);
        FStmt = nullptr;
        db.FailWith(std::string("preparing \"") + sql + "\"");
    }
}

TSqliteCompanyCursor::~TSqliteCompanyCursor() { sqlite3_finalize(FStmt); }

void TSqliteCompanyCursor::Check(int rc, int index) const {
    if (rc != SQLITE_OK)
        FDb.FailWith("binding parameter " + std::to_string(index) + " of \"" + FSql + "\"");
}

void TSqliteCompanyCursor::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go after the call.
    Check(sqlite3_bind_text(FStmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT),
          index);
}

void TSqliteCompanyCursor::Bind(int index, vcl::Int64 value) {
    Check(sqlite3_bind_int64(FStmt, index, value), index);
}

void TSqliteCompanyCursor::Bind(int index, double value) {
    Check(sqlite3_bind_double(FStmt, index, value), index);
}

int TSqliteCompanyCursor::ParameterCount() const { return sqlite3_bind_parameter_count(FStmt); }

bool TSqliteCompanyCursor::Step() {
    const int rc = sqlite3_step(FStmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) {
        // The count belongs to the connection and a SELECT leaves it unchanged, so it is saved
        // before another statement alters it and has meaning only after a write.
        FChanges = sqlite3_changes(FDb.Handle());
        return false;
    }
    FDb.FailWith(std::string("running \"") + FSql + "\"");
}

void TSqliteCompanyCursor::Reset() { sqlite3_reset(FStmt); }

void TSqliteCompanyCursor::ClearBindings() { sqlite3_clear_bindings(FStmt); }

int TSqliteCompanyCursor::ColumnCount() const { return sqlite3_column_count(FStmt); }

TCompanyValue TSqliteCompanyCursor::Type(int column) const {
    switch (sqlite3_column_type(FStmt, column)) {
    case SQLITE_INTEGER: return TCompanyValue::Integer;
    case SQLITE_FLOAT: return TCompanyValue::Number;
    case SQLITE_NULL: return TCompanyValue::Null;
    default: return TCompanyValue::Text;
    }
}

std::string_view TSqliteCompanyCursor::View(int column) const {
    // The text call comes first because it may convert the value, and the byte count must be that
    // of the converted text. NULL gives an empty view, as "" does; Type tells them apart.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(FStmt, column));
    return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(FStmt, column)))
                : std::string_view();
}

vcl::Int64 TSqliteCompanyCursor::Int(int column) const { return sqlite3_column_int64(FStmt, column); }

double TSqliteCompanyCursor::Number(int column) const { return sqlite3_column_double(FStmt, column); }

} // namespace kqxr
