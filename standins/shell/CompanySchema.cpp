#include "standins/shell/CompanySchema.h"

namespace kqxr {

namespace {

constexpr const char* kSchema =
#include "data/company/schema.sql.inc"
    ;

} // namespace

const char* CompanySchemaSql() { return kSchema; }

const std::vector<std::string>& ShellTableNames() {
    static const std::vector<std::string> names{
        "ADMCP", "ADMSY", "ADMMB", "ADMMG", "ADMFL", "ADMCT", "ADMPH", "COPMA", "CMSME",
        "CMSMK", "CMSMF", "CMSMS", "CMSMT", "CMSMA", "VKRMA", "VKRINTMA"};
    return names;
}

} // namespace kqxr
