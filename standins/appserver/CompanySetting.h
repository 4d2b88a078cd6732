// A setting of the company database's system table VKRINTMA: MA003 of the
// row whose MA001 is the key (the portal's "StartupPortal", "Portal WS").
// The table is company data, read through the company-data interface from
// wherever the company is: the server configuration's [DBE Setting] when it
// puts the company on PostgreSQL, else the company's SQLite file (which
// also holds the store on an embedded site).
#pragma once

#include "standins/companydata/CompanySettings.h"

#include <optional>
#include <string>

namespace kqxr {

class TSqliteDb;

// The company the configuration file names in [DBE Setting] (MainDBName),
// with any problem of its settings; nothing when it names none.
std::optional<TCompanySettings> ConfiguredCompany(const std::string& iniFile);
// The same from the server configuration (services/RelvaneIniS.h).
std::optional<TCompanySettings> ConfiguredCompany();

// Where a server whose company file is `companyFile` reads the company:
// the configured company when it is on PostgreSQL, else the file.
TCompanySettings ServedCompany(const std::string& companyFile, const std::optional<TCompanySettings>& configured);

// The setting, trimmed; "" when the table or the row is missing, or the
// SQLite file is. ESqliteError when the database is there but cannot be
// read (or the configured one cannot be reached).
std::string ReadCompanySetting(const TCompanySettings& company, const std::string& key);

// From the company of a server whose store is `db` or whose company file
// is `companyFile` (ServedCompany with the server configuration).
std::string ReadCompanySetting(TSqliteDb& db, const std::string& key);
std::string ReadCompanySetting(const std::string& companyFile, const std::string& key);

} // namespace kqxr
