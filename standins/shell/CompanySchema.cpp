/*
 * Joins the SQL script for the shell's tables at compile time and lists the table names in two
 * groups, the shell's own and the receivable ones. The included file has to expand to bare string
 * literals, because the compiler glues them to the literal that follows. The name lists are
 * written by hand and not read from the script, so a table added to or dropped from one must be
 * changed in the other.
 */
#include "standins/shell/CompanySchema.h"

namespace kqxr {

namespace {

// The masters and the shell's own tables, then the receivable documents
// (the report's server library reads these two as they stand here).
constexpr const char* kSchema =
#include "data/company/schema.sql.inc"
    R"sql(
-- Receivable documents.
CREATE TABLE ACRTA (
    TA001 TEXT NOT NULL,                  -- kind: 1 receivable, 2 advance receipt, 3 receipt
    TA002 TEXT NOT NULL PRIMARY KEY,      -- document number
    TA003 TEXT NOT NULL,                  -- account date YYYYMMDD
    TA004 TEXT NOT NULL,                  -- customer (COPMA)
    TA005 TEXT NOT NULL DEFAULT '',       -- department (CMSME)
    TA006 TEXT NOT NULL DEFAULT '',       -- salesperson (CMSMK)
    TA007 TEXT NOT NULL,                  -- currency (CMSMF)
    TA008 REAL NOT NULL DEFAULT 0,        -- amount
    TA009 REAL NOT NULL DEFAULT 0,        -- amount written off so far
    TA010 TEXT NOT NULL DEFAULT '');      -- remark
CREATE INDEX ACRTA_CUSTOMER ON ACRTA (TA004, TA003);

-- Goods lines of a receivable.
CREATE TABLE ACRTB (
    TB001 TEXT NOT NULL,                  -- document number (ACRTA.TA002)
    TB002 INTEGER NOT NULL,               -- line
    TB003 TEXT NOT NULL,                  -- goods code
    TB004 TEXT NOT NULL DEFAULT '',       -- goods name
    TB005 REAL NOT NULL DEFAULT 0,        -- quantity
    TB006 REAL NOT NULL DEFAULT 0,        -- unit price
    TB007 REAL NOT NULL DEFAULT 0,        -- amount
    PRIMARY KEY (TB001, TB002));
)sql";

} // namespace

const char* CompanySchemaSql() { return kSchema; }

// Built on the first call and kept until the program ends, so callers may hold the reference.
const std::vector<std::string>& ShellTableNames() {
    static const std::vector<std::string> names{
        "ADMCP", "ADMSY", "ADMMB", "ADMMG", "ADMFL", "ADMCT", "ADMPH", "COPMA", "CMSME",
        "CMSMK", "CMSMF", "CMSMS", "CMSMT", "CMSMA", "VKRMA", "VKRINTMA"};
    return names;
}

// Kept apart from ShellTableNames so that a check for the shell's own tables does not demand these
// two.
const std::vector<std::string>& ReceivableTableNames() {
    static const std::vector<std::string> names{"ACRTA", "ACRTB"};
    return names;
}

} // namespace kqxr
