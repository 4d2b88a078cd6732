// One open SQLite database file. Statements are prepared from fixed texts
// and take every value through bound parameters (SqliteStatement.h).
#pragma once

#include <string>

struct sqlite3;

namespace kqxr {

class TSqliteDb {
public:
    // Opens (creating the file when missing) and waits up to busyMs for
    // another connection's write to finish. ESqliteError on failure.
    explicit TSqliteDb(const std::string& fileName, int busyMs = 5000);
    ~TSqliteDb();
    TSqliteDb(const TSqliteDb&) = delete;
    TSqliteDb& operator=(const TSqliteDb&) = delete;

    sqlite3* Handle() const { return FDb; }
    const std::string& FileName() const { return FFileName; }
    // Runs fixed statements without parameters (schema, transactions).
    void Exec(const char* sql);
    [[noreturn]] void Fail(const std::string& what) const;

private:
    sqlite3* FDb = nullptr;
    std::string FFileName;
};

} // namespace kqxr
