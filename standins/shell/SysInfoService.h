// The system-information service ("Com_Counter" of the host object).
//
//   GetSysInfo(company id)           [0..1, 0..n-1]: row 0 the option names,
//                                    row 1 their values, ordered by name
//   GetCounter(name, keys, [company id, database name])
//       "SIMPLESQL" with keys [SQL text, column name]: the rows of a
//       whitelisted constant query (SimpleSqlWhitelist.h), each an array of
//       column values; any other text is refused and never run.
//       Any other name: the company's counter of that name counts up by one
//       and answers its new value; keys must be empty.
// Unknown companies, databases and counters are refused (EOleException).
#pragma once

#include "standins/shell/ShellObject.h"

#include <memory>

namespace kqxr {

class TCompanyDatabase;

class TSysInfoService : public TShellObject {
public:
    explicit TSysInfoService(std::shared_ptr<TCompanyDatabase> db);

private:
    vcl::Variant GetSysInfo(const Args& a);
    vcl::Variant GetCounter(const Args& a);
    vcl::Variant NextCounter(const std::string& company, const std::string& name);

    std::shared_ptr<TCompanyDatabase> FDb;
};

} // namespace kqxr
