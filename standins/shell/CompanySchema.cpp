#include "standins/shell/CompanySchema.h"

namespace kqxr {

namespace {

// The masters and the shell's own tables, then the receivable documents
// (the report's server library reads these two as they stand here).
constexpr const char* kSchema =
#include "data/company/schema.sql.inc"
#include "data/company/receivables.sql.inc"
    ;

constexpr const char* kReceivableIndexes =
#include "data/company/receivable-indexes.sql.inc"
    ;

} // namespace

const char* CompanySchemaSql() { return kSchema; }

const char* ReceivableIndexesSql() { return kReceivableIndexes; }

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
