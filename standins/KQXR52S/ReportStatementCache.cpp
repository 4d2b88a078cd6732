#include "standins/KQXR52S/ReportStatementCache.h"

namespace kqxr52s {

std::unique_ptr<kqxr::TCompanyCursor> TReportStatementCache::Take(std::string_view Key) {
    auto found = FKept.find(Key);
    if (found == FKept.end() || found->second.empty()) return nullptr;
    std::unique_ptr<kqxr::TCompanyCursor> statement = std::move(found->second.back());
    found->second.pop_back();
    --FSize;
    return statement;
}

void TReportStatementCache::Keep(std::string_view Key, std::unique_ptr<kqxr::TCompanyCursor> Statement) {
    if (!Statement) return;
    // A statement left in the middle of its rows would keep the read
    // transaction (and its lock) open until its next use.
    Statement->Reset();
    Statement->ClearBindings();
    if (FSize >= Capacity) Clear();
    auto found = FKept.find(Key);
    if (found == FKept.end())
        found = FKept.emplace(std::string(Key), std::vector<std::unique_ptr<kqxr::TCompanyCursor>>()).first;
    found->second.push_back(std::move(Statement));
    ++FSize;
}

void TReportStatementCache::Clear() {
    FKept.clear();
    FSize = 0;
}

} // namespace kqxr52s
