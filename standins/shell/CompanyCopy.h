// Moving a company between the engines: every shell table and the
// receivable documents copied whole from one company database to another
// (a SQLite file to PostgreSQL, or back), in one transaction on the target,
// then checked: each table's row count and checksum read back from the
// target must equal the source's. The application server's tables (GENES,
// JOBS ...) are --copy-store's, which moves the company with them when
// the store's database holds it too (standins/appserver/StoreCopy.h).
#pragma once

#include "standins/companydata/CompanySettings.h"
#include "standins/companydata/TableCopy.h"

#include <string>
#include <vector>

namespace kqxr {

// The tables the copy moves, in schema order.
TCopiedTables CompanyCopyTables();
std::vector<std::string> CopiedCompanyTables();

// Makes the company's tables and indexes in `target` (inside the caller's
// transaction there); the site's copy moves the company with its store.
void CreateCompanyTables(TCompanyConnection& target);

// Every copied table's count and checksum in a company database.
std::vector<TTableCheck> CheckCompany(const TCompanySettings& place);

// ECompanyDbError when a place cannot be opened, the source is no company
// database, the target already holds a company table (a copy never merges
// into a company in use), or the check finds a difference (the table named).
std::vector<TTableCheck> CopyCompany(const TCompanySettings& from, const TCompanySettings& to);

} // namespace kqxr
