// A prepared statement with bound parameters (1-based) and column reads
// (0-based). Values never enter the statement's text. The statement is the
// connection's cached one for this text (SqliteDb.h), given back when done.
#pragma once

#include "platform/rtl/Types.h"

#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace kqxr {

class TSqliteDb;

class TSqliteStatement {
public:
    TSqliteStatement(TSqliteDb& db, const char* sql);
    ~TSqliteStatement();
    TSqliteStatement(const TSqliteStatement&) = delete;
    TSqliteStatement& operator=(const TSqliteStatement&) = delete;

    TSqliteStatement& Bind(int index, std::string_view text);
    TSqliteStatement& Bind(int index, vcl::Int64 value);
    // True while a row is ready, false when done. ESqliteError on failure.
    bool Step();
    // Runs a statement that returns no rows; the number of rows changed.
    int Run();
    std::string Text(int column) const;
    vcl::Int64 Int(int column) const;

private:
    TSqliteDb& FDb;
    sqlite3_stmt* FStmt = nullptr;
    const char* FSql;
};

} // namespace kqxr
