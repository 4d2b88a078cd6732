// One open SQLite database file. Statements are prepared from fixed texts
// and take every value through bound parameters (SqliteStatement.h); each
// text is prepared once per connection and kept for the next use.
//
// Every connection runs with synchronous=FULL and, once the server has
// prepared the file (AppServerSchema.h switches it to WAL, which the file
// keeps), in WAL mode: a committed transaction is on disk when COMMIT
// returns, and readers never wait for the writer.
#pragma once

#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace kqxr {

enum class TSqliteOpen { CreateIfMissing, ExistingOnly };

class TSqliteDb {
public:
    // Opens (creating the file when missing unless ExistingOnly) and waits up
    // to busyMs for another connection's write to finish. ESqliteError on
    // failure.
    explicit TSqliteDb(const std::string& fileName, int busyMs = 5000,
                       TSqliteOpen mode = TSqliteOpen::CreateIfMissing);
    ~TSqliteDb();
    TSqliteDb(const TSqliteDb&) = delete;
    TSqliteDb& operator=(const TSqliteDb&) = delete;

    sqlite3* Handle() const { return FDb; }
    const std::string& FileName() const { return FFileName; }
    // Runs fixed statements without parameters (schema, transactions).
    void Exec(const char* sql);
    [[noreturn]] void Fail(const std::string& what) const;

    // The prepared statement of a fixed text, taken out of the cache (or
    // prepared) for one use, and given back after it (reset, unbound).
    sqlite3_stmt* TakeStatement(const char* sql);
    void GiveStatement(const char* sql, sqlite3_stmt* statement) noexcept;

private:
    sqlite3* FDb = nullptr;
    std::string FFileName;
    // Keyed by the text's address: the texts are literals. A text in use
    // twice at once gets a second statement, finalized after its use.
    std::unordered_map<const char*, sqlite3_stmt*> FStatements;
};

} // namespace kqxr
