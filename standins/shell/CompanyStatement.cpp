/*
 * Wraps one SQLite statement from preparing to finalizing and turns each failed prepare, bind or
 * step into an error through the database's Fail. Parameters are bound first, Step then moves to a
 * row, and the column reads apply to that row until the next Step or Reset. The database object
 * has to outlive the statement, which keeps a reference to it.
 */
#include "standins/shell/CompanyStatement.h"

#include "standins/shell/CompanyDatabase.h"

#include <sqlite3.h>

#include <cstdint>
#include <vector>

namespace kqxr {

// FSql keeps the pointer and not a copy, for use in later error messages, so the text must live as
// long as the statement. When preparing fails SQLite leaves FStmt null, so nothing is left to
// finalize.
TCompanyStatement::TCompanyStatement(TCompanyDatabase& db, const char* sql) : FDb(db), FSql(sql) {
    if (sqlite3_prepare_v2(db.Handle(), sql, -1, &FStmt, nullptr) != SQLITE_OK)
        db.Fail(std::string("preparing \"") + sql + "\"");
}

TCompanyStatement::~TCompanyStatement() { sqlite3_finalize(FStmt); }

// SQLITE_TRANSIENT makes SQLite copy the bytes at once, so a temporary string may be passed.
TCompanyStatement& TCompanyStatement::Bind(int index, std::string_view text) {
    if (sqlite3_bind_text(FStmt, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK)
        FDb.Fail("binding parameter " + std::to_string(index) + " of \"" + FSql + "\"");
    return *this;
}

TCompanyStatement& TCompanyStatement::Bind(int index, vcl::Int64 value) {
    if (sqlite3_bind_int64(FStmt, index, value) != SQLITE_OK)
        FDb.Fail("binding parameter " + std::to_string(index) + " of \"" + FSql + "\"");
    return *this;
}

TCompanyStatement& TCompanyStatement::Bind(int index, double value) {
    if (sqlite3_bind_double(FStmt, index, value) != SQLITE_OK)
        FDb.Fail("binding parameter " + std::to_string(index) + " of \"" + FSql + "\"");
    return *this;
}

int TCompanyStatement::ParameterCount() const { return sqlite3_bind_parameter_count(FStmt); }

bool TCompanyStatement::Step() {
    const int rc = sqlite3_step(FStmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Fail has to leave by an exception, as no value is returned after it.
    FDb.Fail(std::string("running \"") + FSql + "\"");
}

// Steps to the end, discarding rows. The count is that of the connection's latest INSERT, UPDATE
// or DELETE, so after BEGIN or CREATE it says nothing about this statement.
int TCompanyStatement::Run() {
    while (Step()) {
    }
    return sqlite3_changes(FDb.Handle());
}

// sqlite3_reset alone keeps the old bindings; clearing them makes a parameter that is not bound
// again NULL instead of the last run's value.
void TCompanyStatement::Reset() {
    sqlite3_reset(FStmt);
    sqlite3_clear_bindings(FStmt);
}

int TCompanyStatement::ColumnCount() const { return sqlite3_column_count(FStmt); }

std::string TCompanyStatement::Text(int column) const {
    // The text is fetched before its length, since fetching may convert the column and the byte
    // count must be that of the converted text. NULL gives an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(FStmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(FStmt, column)))
                : std::string();
}

vcl::Int64 TCompanyStatement::Int(int column) const {
    return sqlite3_column_int64(FStmt, column);
}

vcl::Variant TCompanyStatement::Value(int column) const {
    switch (sqlite3_column_type(FStmt, column)) {
    case SQLITE_INTEGER: {
        const vcl::Int64 value = Int(column);
        // 2147483647 still becomes an int, 2147483648 stays an Int64.
        if (value >= INT32_MIN && value <= INT32_MAX)
            return vcl::Variant(static_cast<int>(value));
        return vcl::Variant(value);
    }
    case SQLITE_FLOAT:
        return vcl::Variant(sqlite3_column_double(FStmt, column));
    case SQLITE_NULL:
        return vcl::Null();
    default:
        return vcl::Variant(Text(column));
    }
}

vcl::Variant TCompanyStatement::Row() const {
    std::vector<vcl::Variant> columns;
    const int count = ColumnCount();
    columns.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        columns.push_back(Value(i));
    return vcl::VarArrayOf(std::move(columns));
}

} // namespace kqxr
