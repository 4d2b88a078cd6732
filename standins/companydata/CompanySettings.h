// Where the company database is, from section "DBE Setting" of the server
// configuration (RelvaneS.ini), as the shell and the report library read it:
//
//   MainDBType  SQLITE: MainDBName is the database file
//               POSTGRESQL: MainDBName is a libpq connection string
//               ("host=db1 port=5432 dbname=relvane user=kqxr"), any case
//   XXXXXX      the PostgreSQL password, stored by the configuration's
//               password rule (services/PasswordCodec.h), never in MainDBName
//
// A connection string that carries a password itself is refused, so that
// the text a message shows (Describe) never holds one.
#pragma once

#include "standins/companydata/CompanyConnection.h"

#include <memory>
#include <string>

namespace kqxr {

struct TCompanySettings {
    TCompanyEngine Engine = TCompanyEngine::Sqlite;
    std::string Database; // the file, or the connection string
    std::string Password; // decoded
    std::string Problem;  // why the settings cannot be used ("" when they can)

    // The engine and the file or connection string (without password).
    std::string Describe() const;
};

// A SQLite file (tests, tools, the embedded default).
TCompanySettings SqliteCompanySettings(const std::string& fileName);
// A place as a command line names it: "postgresql:" and a connection string
// without a password (libpq takes that from PGPASSWORD or ~/.pgpass), else
// a SQLite file.
TCompanySettings CompanySettingsOfPlace(const std::string& place);
// From `iniFile`; a Problem for a missing file, an unknown MainDBType, an
// empty MainDBName, an undecodable password or a password in the string.
TCompanySettings ReadCompanySettings(const std::string& iniFile);

// The connection the settings name; fails through `failure` (also for
// settings with a Problem).
std::unique_ptr<TCompanyConnection> OpenCompanyConnection(const TCompanySettings& settings,
                                                          TCompanyOpen mode, TCompanyFailure failure);

} // namespace kqxr
