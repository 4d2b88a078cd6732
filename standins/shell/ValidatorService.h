// The validation service ("Com_Validator" of the host object).
//
//   ProductID                 property; written before each check, recorded
//   BaseLimited               property: the user's data-access limits text
//                             (DataLimits.h), applied to every later check
//   CheckValue(table code, kind, database name, keys, result)
//       True when the keys name a record; result := that record (a 0-based
//       array of its columns), Empty when there is none
//   QueryData(the same)
//       True when the keys name any record; result := the records (a
//       0-based array of them), Empty when there is none
// The pairs of table code and kind, their keys and columns: TableQuery.h.
// An unknown pair, a wrong number of keys or an unknown database is refused
// (EOleException); the caller's result is left as it was then.
#pragma once

#include "standins/shell/DataLimits.h"
#include "standins/shell/ShellObject.h"

#include <memory>

namespace kqxr {

class TCompanyDatabase;

class TValidatorService : public TShellObject {
public:
    explicit TValidatorService(std::shared_ptr<TCompanyDatabase> db);

    int ProductID() const { return FProductID; }
    const TDataLimits& Limits() const { return FLimits; }

private:
    vcl::Variant Check(Args& a, bool query);
    void SetBaseLimited(const vcl::Variant& value);

    std::shared_ptr<TCompanyDatabase> FDb;
    int FProductID = 0;
    std::string FLimitsText;
    TDataLimits FLimits;
};

} // namespace kqxr
