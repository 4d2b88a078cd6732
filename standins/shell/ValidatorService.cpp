/*
 * Checks keys against the company's tables and hands back the matching records, within the
 * data-access limits set earlier. The constructor registers two properties and two methods with
 * the shell object, and both methods run through Check, differing only in how many rows they read
 * and how they wrap them. The limits are state shared between calls: a write to BaseLimited
 * replaces them for each check that follows.
 */
#include "standins/shell/ValidatorService.h"

#include "standins/shell/CompanyDatabase.h"
#include "standins/shell/ServiceArgs.h"
#include "standins/shell/ShellErrors.h"
#include "standins/shell/TableQuery.h"

#include <utility>

namespace kqxr {

using vcl::Variant;

TValidatorService::TValidatorService(std::shared_ptr<TCompanyDatabase> db)
    : TShellObject("KqxrShell.Validator", "Com_Validator"), FDb(std::move(db)) {
    AddProperty("ProductID", [this] { return Variant(FProductID); },
                [this](const Variant& v) { FProductID = v.AsInteger(); });
    AddProperty("BaseLimited", [this] { return Variant(FLimitsText); },
                [this](const Variant& v) { SetBaseLimited(v); });
    AddMethod("CheckValue", 5, [this](Args& a) { return Check(a, false); });
    AddMethod("QueryData", 5, [this](Args& a) { return Check(a, true); });
}

void TValidatorService::SetBaseLimited(const Variant& value) {
    // Declared outside the try so that the handler can still record it; it stays empty when
    // ArgText itself throws.
    std::string text;
    try {
        text = ArgText(value, "BaseLimited");
        FLimits = TDataLimits::Parse(text);
        FLimitsText = text;
    } catch (...) {
        // The caller ignores a failed write: what stays must not be wider
        // than what it meant to set.
        FLimits = TDataLimits::DenyAll();
        FLimitsText = text;
        throw;
    }
}

Variant TValidatorService::Check(Args& a, bool query) {
    const std::string table = ArgText(a[0], "table code");
    const std::string kind = ArgText(a[1], "kind");
    const std::string database = ArgText(a[2], "database name");
    const TTableQuery* q = FindCheckQuery(table, kind);
    if (!q)
        throw EShellServiceError("No check of table \"" + table + "\" kind \"" + kind + "\"");
    if (!FDb->HasDatabase(database))
        throw EShellServiceError("Unknown database \"" + database + "\"");
    const std::vector<std::string> keys = ArgKeys(a[3], "keys");
    // The count is tested here because ReadRows would bind a missing key as "" and search with
    // that.
    if (static_cast<int>(keys.size()) != q->KeyCount)
        throw EShellServiceError("Table " + table + " kind " + kind + " takes the keys " +
                                 q->Keys + ", given " + std::to_string(keys.size()) + " keys");
    // CheckValue needs one permitted row, so reading stops there; QueryData passes 0 and gets them
    // all. A record outside the limits looks the same to the caller as one that does not exist.
    const std::vector<Variant> rows = ReadRows(*FDb, *q, keys, &FLimits, query ? 0 : 1);
    // The result argument is written only after everything that can refuse the call has passed.
    if (rows.empty())
        a[4] = Variant();
    else
        a[4] = query ? vcl::VarArrayOf(rows) : rows.front();
    return Variant(!rows.empty());
}

} // namespace kqxr
