// Moving a site between engines in one step: the application server's
// store (GENES, USER_POWER, JOBS, JOB_RUNS, NOTICES) and, where the site
// has one to move, its company, copied whole from a SQLite file to a
// PostgreSQL database or back, in one transaction on the target, then
// checked: every table's row count and checksum read back from the target
// must equal the source's (standins/companydata/TableCopy.h).
//
// A place is a SQLite file name, or "postgresql:" and a libpq connection
// string (without a password: that comes apart, from [Store] Password).
// The company moves with the store when the source holds the company's
// tables (the embedded site keeps both in data/company.sqlite), or else
// from where the server configuration names it ([DBE Setting]), unless
// that is the target already. The target's store tables are made when
// missing and must be empty, and a moving company's tables must not be
// there at all: a copy never merges into a site in use.
#pragma once

#include "standins/companydata/CompanySettings.h"
#include "standins/companydata/TableCopy.h"

#include <optional>
#include <string>
#include <vector>

namespace kqxr {

struct TStoreCopyResult {
    std::vector<TTableCheck> Tables;  // the store's, as read back from the target
    std::vector<TTableCheck> Company; // the company's the same way; empty when it did not move
};

// Raises (EAppServerDatabase) when a place cannot be opened, the target
// holds a store's rows or a company table, or the check finds a difference.
// `configured`: the company the server configuration names, if any.
TStoreCopyResult CopyStore(const std::string& from, const std::string& to, const std::string& password,
                           const std::optional<TCompanySettings>& configured = std::nullopt);

// Every store table's count and checksum at a place.
std::vector<TTableCheck> CheckStore(const std::string& place, const std::string& password);

} // namespace kqxr
