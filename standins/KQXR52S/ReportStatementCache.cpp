#include "standins/KQXR52S/ReportStatementCache.h"

#include <sqlite3.h>

namespace kqxr52s {

TReportStatementCache::~TReportStatementCache() {
    Clear();
}

sqlite3_stmt* TReportStatementCache::Take(std::string_view Sql) {
    auto found = FKept.find(Sql);
    if (found == FKept.end() || found->second.empty()) return nullptr;
    sqlite3_stmt* statement = found->second.back();
    found->second.pop_back();
    --FSize;
    return statement;
}

void TReportStatementCache::Keep(std::string_view Sql, sqlite3_stmt* Statement) {
    if (!Statement) return;
    // A statement left in the middle of its rows would keep the read
    // transaction (and its lock) open until its next use.
    sqlite3_reset(Statement);
    sqlite3_clear_bindings(Statement);
    if (FSize >= Capacity) Clear();
    auto found = FKept.find(Sql);
    if (found == FKept.end()) found = FKept.emplace(std::string(Sql), std::vector<sqlite3_stmt*>()).first;
    found->second.push_back(Statement);
    ++FSize;
}

void TReportStatementCache::Clear() {
    for (auto& [sql, statements] : FKept)
        for (sqlite3_stmt* statement : statements)
            sqlite3_finalize(statement);
    FKept.clear();
    FSize = 0;
}

} // namespace kqxr52s
