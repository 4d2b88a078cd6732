/*
 * Reads the store section of the server configuration and opens the job queue it names. Reading
 * does not raise for a bad setting but records it in Problem, and OpenJobQueue turns that into an
 * EPgError. Code that uses the settings directly has to look at Problem before Engine.
 */
#include "standins/appserver/StoreSettings.h"

#include "standins/appserver/JobRunnerQueue.h"
#include "standins/appserver/PgJobQueue.h"
#include "standins/pgclient/PgConninfo.h"

#include "platform/os/Files.h"
#include "platform/os/IniFile.h"
#include "platform/rtl/Text.h"
#include "services/PasswordCodec.h"
#include "services/RelvaneIniS.h"

namespace kqxr {

namespace {

const char* const kStore = "Store";

} // namespace

std::string TStoreSettings::Describe() const {
    return Engine == TStoreEngine::Sqlite ? "SQLite" : "PostgreSQL (" + Connection + ")";
}

TStoreSettings ReadStoreSettings(const std::string& iniFile) {
    TStoreSettings settings;
    // Without a configuration file the defaults stand: SQLite and no problem.
    if (iniFile.empty() || !vcl::FileExists(iniFile)) return settings;
    const vcl::TIniFile ini(iniFile);
    const std::string engine = vcl::UpperCase(vcl::Trim(ini.ReadString(kStore, "Engine", "SQLITE")));
    // An unknown engine leaves Engine at Sqlite and is visible only through Problem. An empty
    // value counts as SQLITE.
    if (engine == "POSTGRESQL") settings.Engine = TStoreEngine::Postgres;
    else if (engine != "SQLITE" && !engine.empty()) settings.Problem = "[Store] Engine=" + engine + " is no engine (SQLITE, POSTGRESQL)";
    // The remaining keys matter to PostgreSQL alone, so a SQLite site may leave anything in them.
    if (settings.Engine != TStoreEngine::Postgres) return settings;
    settings.Connection = vcl::Trim(ini.ReadString(kStore, "Connection", ""));
    const std::string stored = ini.ReadString(kStore, "Password", "");
    if (!stored.empty()) settings.Password = DecodePassword(stored);
    if (settings.Password == BadPasswordMarker) settings.Problem = "[Store] Password is not hexadecimal text";
    else if (settings.Connection.empty()) settings.Problem = "[Store] Connection is empty";
    else if (ConninfoCarriesPassword(settings.Connection)) {
        settings.Problem = "[Store] Connection holds a password or cannot be read; the password "
                           "belongs in [Store] Password, encoded";
        // Describe prints Connection as it stands, so the refused text is replaced.
        settings.Connection = "(refused)";
    }
    return settings;
}

TStoreSettings ReadStoreSettings() { return ReadStoreSettings(TRelvaneIniS().IniFileName); }

std::unique_ptr<TJobQueue> OpenJobQueue(const TStoreSettings& settings, const std::string& sqliteFile) {
    // Checked before the engine, or a misspelt engine name would quietly open the SQLite file.
    if (!settings.Problem.empty()) throw EPgError("the store settings: " + settings.Problem);
    if (settings.Engine == TStoreEngine::Postgres)
        return std::make_unique<TPgJobQueue>(settings.Connection, settings.Password, sqliteFile);
    return std::make_unique<TJobRunnerQueue>(sqliteFile);
}

} // namespace kqxr
