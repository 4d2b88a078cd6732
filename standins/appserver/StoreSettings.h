// Where the application server keeps its store, from section "Store" of the
// server configuration (RelvaneS.ini):
//
//   Engine      SQLITE (the default: the company's SQLite file) or
//               POSTGRESQL (a server that several daemons share), any case
//   Connection  the PostgreSQL connection string, libpq keywords
//               ("host=db1 port=5432 dbname=relvane user=kqxr")
//   Password    its password, stored by the configuration's password rule
//               (services/PasswordCodec.h), never in Connection
//
// A connection string that carries a password itself is refused, so that
// the text a log shows (Describe) never holds one.
#pragma once

#include "standins/appserver/JobQueue.h"

#include <memory>
#include <string>

namespace kqxr {

enum class TStoreEngine { Sqlite, Postgres };

struct TStoreSettings {
    TStoreEngine Engine = TStoreEngine::Sqlite;
    std::string Connection;
    std::string Password; // decoded
    std::string Problem;  // why the section cannot be used ("" when it can)

    // For the log: the engine and the connection string (without password).
    std::string Describe() const;
};

TStoreSettings ReadStoreSettings();
// The same from an INI file of that layout (tests, tools).
TStoreSettings ReadStoreSettings(const std::string& iniFile);

// The job store the settings name; `sqliteFile` is the company database:
// the SQLite engine's store, and where the company settings come from on
// either engine. EPgError (also for settings with a Problem) or
// ESqliteError when it cannot be opened.
std::unique_ptr<TJobQueue> OpenJobQueue(const TStoreSettings& settings, const std::string& sqliteFile);

} // namespace kqxr
