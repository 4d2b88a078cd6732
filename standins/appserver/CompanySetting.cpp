#include "standins/appserver/CompanySetting.h"

#include "standins/appserver/SqliteDb.h"
#include "standins/appserver/SqliteStatement.h"

#include "platform/os/Files.h"
#include "platform/rtl/Text.h"

namespace kqxr {

std::string ReadCompanySetting(TSqliteDb& db, const std::string& key) {
    TSqliteStatement table(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'VKRINTMA'");
    if (!table.Step()) return {};
    TSqliteStatement select(db, "SELECT MA003 FROM VKRINTMA WHERE MA001 = ?1");
    select.Bind(1, key);
    return select.Step() ? vcl::Trim(select.Text(0)) : std::string();
}

std::string ReadCompanySetting(const std::string& companyFile, const std::string& key) {
    if (companyFile.empty() || !vcl::FileExists(companyFile)) return {};
    TSqliteDb db(companyFile, 5000, TSqliteOpen::ExistingOnly);
    return ReadCompanySetting(db, key);
}

} // namespace kqxr
