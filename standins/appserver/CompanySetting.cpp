/*
 * Finds which database holds the company and reads one trimmed setting from it. The
 * ReadCompanySetting overloads lead into one another: a store connection gives its file name,
 * ServedCompany turns the file name into settings, and the last step opens a read-only connection.
 * Calls that start from a file or a store look at the configuration again each time.
 */
#include "standins/appserver/CompanySetting.h"

#include "standins/appserver/SqliteDb.h"
#include "standins/appserver/SqliteError.h"
#include "standins/companydata/CompanyCursor.h"

#include "platform/os/Files.h"
#include "platform/os/IniFile.h"
#include "platform/rtl/Text.h"
#include "services/RelvaneIniS.h"

namespace kqxr {

namespace {

constexpr const char* kSelect = "SELECT MA003 FROM VKRINTMA WHERE MA001 = ?1";

[[noreturn]] void Fail(const std::string& message) { throw ESqliteError(message); }

} // namespace

std::optional<TCompanySettings> ConfiguredCompany(const std::string& iniFile) {
    if (iniFile.empty() || !vcl::FileExists(iniFile)) return std::nullopt;
    if (vcl::Trim(vcl::TIniFile(iniFile).ReadString("DBE Setting", "MainDBName", "")).empty())
        return std::nullopt;
    return ReadCompanySettings(iniFile);
}

std::optional<TCompanySettings> ConfiguredCompany() { return ConfiguredCompany(TRelvaneIniS().IniFileName); }

TCompanySettings ServedCompany(const std::string& companyFile, const std::optional<TCompanySettings>& configured) {
    // A configured SQLite company is passed over: companyFile is then used, even if the
    // configuration names another file.
    if (configured && configured->Engine == TCompanyEngine::Postgres) return *configured;
    return SqliteCompanySettings(companyFile);
}

std::string ReadCompanySetting(const TCompanySettings& company, const std::string& key) {
    // Only SQLite has a file to look for; a PostgreSQL company goes straight to the connection,
    // whose problems Fail turns into ESqliteError.
    if (company.Engine == TCompanyEngine::Sqlite &&
        (company.Database.empty() || !vcl::FileExists(company.Database)))
        return {};
    const auto db = OpenCompanyConnection(company, TCompanyOpen::ReadOnly, Fail);
    if (!db->TableExists("VKRINTMA")) return {};
    const auto select = db->Prepare(kSelect);
    select->Bind(1, key);
    return select->Step() ? vcl::Trim(select->Text(0)) : std::string();
}

std::string ReadCompanySetting(TSqliteDb& db, const std::string& key) {
    return ReadCompanySetting(db.FileName(), key);
}

std::string ReadCompanySetting(const std::string& companyFile, const std::string& key) {
    return ReadCompanySetting(ServedCompany(companyFile, ConfiguredCompany()), key);
}

} // namespace kqxr
