// Prepared statements of one company connection kept for the next use of
// the same text: a report run prepares the same dozen statements every
// time, and on a connection kept open across runs (ReportConnectionCache.h)
// parsing them again costs more than a small report's reading.
//
// A statement handed back is reset (it holds no read lock) and its bindings
// cleared; one taken is the cache's no longer until handed back. Not
// thread-safe: a connection serves one run at a time.
#pragma once

#include "standins/companydata/CompanyCursor.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kqxr52s {

class TReportStatementCache {
public:
    // Statements kept at most; over that the cache starts again empty
    // (conditions with code lists make statements of many shapes).
    static constexpr std::size_t Capacity = 64;

    TReportStatementCache() = default;
    TReportStatementCache(const TReportStatementCache&) = delete;
    TReportStatementCache& operator=(const TReportStatementCache&) = delete;

    // A kept statement under that key, else nullptr.
    std::unique_ptr<kqxr::TCompanyCursor> Take(std::string_view Key);
    // Keeps Statement for the next Take of Key; nullptr is ignored.
    void Keep(std::string_view Key, std::unique_ptr<kqxr::TCompanyCursor> Statement);
    // Drops every kept statement (before the connection closes).
    void Clear();

    std::size_t Size() const { return FSize; }

private:
    std::map<std::string, std::vector<std::unique_ptr<kqxr::TCompanyCursor>>, std::less<>> FKept;
    std::size_t FSize = 0;
};

} // namespace kqxr52s
