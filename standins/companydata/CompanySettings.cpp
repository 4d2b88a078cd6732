/*
 * Turns an ini file, a command line place or a plain file name into TCompanySettings, and those
 * into an open connection. Trouble found while reading is not raised but kept as text in Problem;
 * OpenCompanyConnection later reports it through the caller's failure routine before touching
 * either engine. The password travels in its own field, and a connection string found to carry one
 * is replaced by "(refused)" before the settings are returned.
 */
#include "standins/companydata/CompanySettings.h"

#include "standins/companydata/PgCompanyConnection.h"
#include "standins/companydata/SqliteCompanyConnection.h"
#include "standins/pgclient/PgConninfo.h"

#include "platform/os/Files.h"
#include "platform/os/IniFile.h"
#include "platform/rtl/Text.h"
#include "services/PasswordCodec.h"

#include <cstdlib>

namespace kqxr {

namespace {
const char* const kSection = "DBE Setting";
}

std::string TCompanySettings::Describe() const {
    return Engine == TCompanyEngine::Sqlite ? "SQLite (" + Database + ")"
                                            : "PostgreSQL (" + Database + ")";
}

// Engine keeps its Sqlite default. The file is not checked here, so a connection opened with
// Create may still make it.
TCompanySettings SqliteCompanySettings(const std::string& fileName) {
    TCompanySettings settings;
    settings.Database = fileName;
    return settings;
}

TCompanySettings CompanySettingsOfPlace(const std::string& place) {
    const std::string prefix = "postgresql:";
    // The prefix is matched in this exact case: "postgresql:dbname=relvane" leaves
    // "dbname=relvane", and a place without the prefix is taken as a file name.
    if (place.compare(0, prefix.size(), prefix) != 0) return SqliteCompanySettings(place);
    TCompanySettings settings;
    settings.Engine = TCompanyEngine::Postgres;
    settings.Database = place.substr(prefix.size());
    if (ConninfoCarriesPassword(settings.Database)) {
        settings.Database = "(refused)";
        settings.Problem = "a connection string on the command line must not hold a password "
                           "(PGPASSWORD or ~/.pgpass give it)";
    }
    return settings;
}

TCompanySettings ReadCompanySettings(const std::string& iniFile) {
    TCompanySettings settings;
    if (!vcl::FileExists(iniFile)) {
        settings.Problem = "the server configuration " + iniFile + " does not exist";
        return settings;
    }
    const vcl::TIniFile ini(iniFile);
    const std::string kind = ini.ReadString(kSection, "MainDBType", "");
    // Only the comparison uses the trimmed, upper-case form; the message quotes the value as it
    // was read. A missing entry reads as "" and is refused, so no engine is assumed.
    const std::string engine = vcl::UpperCase(vcl::Trim(kind));
    if (engine == "POSTGRESQL") settings.Engine = TCompanyEngine::Postgres;
    else if (engine != "SQLITE") {
        settings.Problem = iniFile + ": [DBE Setting] MainDBType is \"" + kind +
                           "\"; the company database is SQLITE or POSTGRESQL";
        return settings;
    }
    settings.Database = vcl::Trim(ini.ReadString(kSection, "MainDBName", ""));
    if (settings.Database.empty()) {
        settings.Problem = iniFile + ": [DBE Setting] MainDBName names no database";
        return settings;
    }
    if (settings.Engine == TCompanyEngine::Sqlite) {
        if (!vcl::FileExists(settings.Database))
            settings.Problem = "The company database " + settings.Database + " does not exist";
        return settings;
    }
    if (ConninfoCarriesPassword(settings.Database)) {
        settings.Database = "(refused)";
        settings.Problem = iniFile + ": [DBE Setting] MainDBName holds a password or cannot be "
                                     "read; the password belongs in XXXXXX, encoded";
        return settings;
    }
    const std::string stored = ini.ReadString(kSection, "XXXXXX", "");
    if (!stored.empty()) settings.Password = DecodePassword(stored);
    // DecodePassword reports bad input by this marker value, which must be cleared or it would be
    // kept as the password.
    if (settings.Password == BadPasswordMarker) {
        settings.Password.clear();
        settings.Problem = iniFile + ": [DBE Setting] XXXXXX is not hexadecimal text";
    }
    return settings;
}

std::unique_ptr<TCompanyConnection> OpenCompanyConnection(const TCompanySettings& settings,
                                                          TCompanyOpen mode, TCompanyFailure failure) {
    if (!settings.Problem.empty()) {
        failure(settings.Problem);
        // Reached only when the failure routine returns instead of throwing; going on would open
        // settings already known to be unusable.
        std::abort();
    }
    if (settings.Engine == TCompanyEngine::Postgres)
        return std::make_unique<TPgCompanyConnection>(settings.Database, settings.Password, mode,
                                                      failure);
    return std::make_unique<TSqliteCompanyConnection>(settings.Database, mode, failure);
}

} // namespace kqxr
