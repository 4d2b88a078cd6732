// A setting of the company database's system table VKRINTMA: MA003 of the
// row whose MA001 is the key (the portal's "StartupPortal", "Portal WS").
// The table is company data, so it is read from the company's SQLite file
// whichever engine keeps the job store.
#pragma once

#include <string>

namespace kqxr {

class TSqliteDb;

// The setting, trimmed; "" when the table or the row is missing.
std::string ReadCompanySetting(TSqliteDb& db, const std::string& key);

// The same from the company file; "" when the file is missing too.
// ESqliteError when it is there but cannot be read.
std::string ReadCompanySetting(const std::string& companyFile, const std::string& key);

} // namespace kqxr
