// Moving a company between the engines: every shell table and the
// receivable documents copied whole from one company database to another
// (a SQLite file to PostgreSQL, or back), in one transaction on the target,
// then checked: each table's row count and checksum read back from the
// target must equal the source's. The application server's tables (GENES,
// JOBS ...) are --copy-store's.
#pragma once

#include "standins/companydata/CompanySettings.h"

#include <string>
#include <vector>

namespace kqxr {

struct TCompanyTableCheck {
    std::string Table;
    long long Rows = 0;
    unsigned long long Checksum = 0; // of the rows' typed values, in any order
};

// The tables the copy moves, in schema order.
std::vector<std::string> CopiedCompanyTables();

// Every copied table's count and checksum in a company database.
std::vector<TCompanyTableCheck> CheckCompany(const TCompanySettings& place);

// ECompanyDbError when a place cannot be opened, the source is no company
// database, the target already holds a company table (a copy never merges
// into a company in use), or the check finds a difference (the table named).
std::vector<TCompanyTableCheck> CopyCompany(const TCompanySettings& from, const TCompanySettings& to);

} // namespace kqxr
