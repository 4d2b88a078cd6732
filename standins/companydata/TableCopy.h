// Copying whole tables between two databases of either engine, and the
// check that proves a copy: each table's row count and a checksum over its
// rows' typed values that both engines compute alike. The company's move
// (kqxr-shell --copy-company) and the site's (kqxr-appserver --copy-store)
// both go through here; each names its tables and reports its own errors.
#pragma once

#include "standins/companydata/CompanyConnection.h"

#include <span>
#include <string>
#include <vector>

namespace kqxr {

struct TCopiedTable {
    const char* Name;
    const char* Columns;            // every column, comma separated (fixed text)
    const char* Identity = nullptr; // a generated key kept as copied (the next one follows it)
};
using TCopiedTables = std::span<const TCopiedTable>;

struct TTableCheck {
    std::string Table;
    long long Rows = 0;
    unsigned long long Checksum = 0; // of the rows' typed values, in any order
};

// Holds one read snapshot of a database while the object lives.
class TReadSnapshot {
public:
    explicit TReadSnapshot(TCompanyConnection& db) : FDb(db) { FDb.Begin(TTransactionKind::Read); }
    ~TReadSnapshot() { FDb.Rollback(); }
    TReadSnapshot(const TReadSnapshot&) = delete;
    TReadSnapshot& operator=(const TReadSnapshot&) = delete;

private:
    TCompanyConnection& FDb;
};

// Each table's count and checksum. A number hashes as its shortest exact
// text whether the engine keeps it as an integer or a decimal, so the same
// rows give the same checksum on SQLite and on PostgreSQL.
std::vector<TTableCheck> CheckTables(TCompanyConnection& db, TCopiedTables tables);

// Copies every row of the tables from `from` into the same tables of `to`,
// values bound with their types, inside the caller's write transaction on
// `to` (and its snapshot of `from`). A NULL is refused: none of the copied
// schemas allows one, and both engines would not read it back alike.
void CopyTables(TCompanyConnection& from, TCompanyConnection& to, TCopiedTables tables);

// The first of the tables that `db` holds (with a row, when `withRows`);
// "" when none.
std::string FirstHeldTable(TCompanyConnection& db, TCopiedTables tables, bool withRows);

// "TABLE differs: n rows in the source, m in the target" for the first
// table whose count or checksum differs; "" when all agree.
std::string FirstDifference(const std::vector<TTableCheck>& source, const std::vector<TTableCheck>& target);

} // namespace kqxr
