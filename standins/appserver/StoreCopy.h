// Moving a site's application-server store between engines: the tables
// GENES, USER_POWER, JOBS, JOB_RUNS and NOTICES copied whole from a SQLite
// file to a PostgreSQL database or back, in one transaction on the target,
// then checked: every table's row count and checksum read back from the
// target must equal the source's.
//
// A place is a SQLite file name, or "postgresql:" and a libpq connection
// string (without a password: that comes apart, from [Store] Password).
// The target's tables are made when missing and must be empty: a copy
// never merges into a store in use.
#pragma once

#include <string>
#include <vector>

namespace kqxr {

struct TTableCheck {
    std::string Table;
    long long Rows = 0;
    unsigned long long Checksum = 0; // of the rows' values, in any order
};

struct TStoreCopyResult {
    std::vector<TTableCheck> Tables; // as read back from the target
};

// Raises (EPgError, ESqliteError, EAppServerDatabase) when a place cannot
// be opened, the target is not empty, or the check finds a difference.
TStoreCopyResult CopyStore(const std::string& from, const std::string& to, const std::string& password);

// Every table's count and checksum at a place.
std::vector<TTableCheck> CheckStore(const std::string& place, const std::string& password);

} // namespace kqxr
