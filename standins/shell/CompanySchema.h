// The shell's tables in the company database (data/company/schema.sql.inc).
#pragma once

#include <string>
#include <vector>

namespace kqxr {

// The script that creates every shell table.
const char* CompanySchemaSql();

// The receivable report's indexes, each created when missing: run on every
// company database that has the receivable documents (the migration of a
// database made before them).
const char* ReceivableIndexesSql();

// The tables the script creates and the shell alone owns, in script order.
// GENES, which the application server owns and the script only creates when
// missing, is not among them.
const std::vector<std::string>& ShellTableNames();

// The receivable documents and their goods lines, last in the script. The
// report's server library reads them, the shell does not: a company
// database built before they existed lacks them and still opens (the
// report then lists customers only).
const std::vector<std::string>& ReceivableTableNames();

} // namespace kqxr
