// Prepared statements of one company connection kept for the next use of
// the same text: a report run prepares the same dozen statements every
// time, and on a connection kept open across runs (ReportConnectionCache.h)
// parsing them again costs more than a small report's reading.
//
// A statement handed back is reset (it holds no read lock) and its bindings
// cleared; one taken is the cache's no longer until handed back. Not
// thread-safe: a connection serves one run at a time.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3_stmt;

namespace kqxr52s {

class TReportStatementCache {
public:
    // Statements kept at most; over that the cache starts again empty
    // (conditions with code lists make statements of many shapes).
    static constexpr std::size_t Capacity = 64;

    TReportStatementCache() = default;
    ~TReportStatementCache();
    TReportStatementCache(const TReportStatementCache&) = delete;
    TReportStatementCache& operator=(const TReportStatementCache&) = delete;

    // A kept statement of that text, else nullptr.
    sqlite3_stmt* Take(std::string_view Sql);
    // Keeps Statement (prepared from Sql) for the next Take; nullptr is ignored.
    void Keep(std::string_view Sql, sqlite3_stmt* Statement);
    // Finalizes every kept statement (before the connection closes).
    void Clear();

    std::size_t Size() const { return FSize; }

private:
    std::map<std::string, std::vector<sqlite3_stmt*>, std::less<>> FKept;
    std::size_t FSize = 0;
};

} // namespace kqxr52s
