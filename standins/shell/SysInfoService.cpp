/*
 * Serves the options of a company and its running counters. GetCounter has two uses chosen by the
 * counter name: "SIMPLESQL" runs a listed query, and any other name goes to NextCounter, which
 * raises a stored number. Each request names a company, which is checked against the database
 * before anything is read or counted.
 */
#include "standins/shell/SysInfoService.h"

#include "standins/shell/CompanyDatabase.h"
#include "standins/shell/CompanyStatement.h"
#include "standins/shell/CompanyTransaction.h"
#include "standins/shell/ServiceArgs.h"
#include "standins/shell/ShellErrors.h"
#include "standins/shell/SimpleSqlWhitelist.h"

#include "platform/rtl/Text.h"

#include <utility>

namespace kqxr {

using vcl::Variant;

TSysInfoService::TSysInfoService(std::shared_ptr<TCompanyDatabase> db)
    : TShellObject("KqxrShell.SysInfo", "Com_Counter"), FDb(std::move(db)) {
    AddMethod("GetSysInfo", 1, [this](Args& a) { return GetSysInfo(a); });
    AddMethod("GetCounter", 3, [this](Args& a) { return GetCounter(a); });
}

Variant TSysInfoService::GetSysInfo(const Args& a) {
    const std::string company = ArgText(a[0], "GetSysInfo company id");
    if (!FDb->HasCompany(company))
        throw EShellServiceError("Unknown company \"" + company + "\"");
    // The rows are gathered first because the array below needs its size when it is created.
    std::vector<std::pair<std::string, std::string>> options;
    TCompanyStatement select(*FDb, "SELECT SY002, SY003 FROM ADMSY WHERE SY001 = ?1 ORDER BY SY002");
    select.Bind(1, company);
    while (select.Step())
        options.emplace_back(select.Text(0), select.Text(1));
    const int count = static_cast<int>(options.size());
    // The first dimension picks name (0) or value (1), the second the option. Three options give
    // the bounds 0..1 and 0..2; none gives 0..-1 for the second.
    Variant info = vcl::VarArrayCreate({0, 1, 0, count - 1});
    for (int i = 0; i < count; ++i) {
        info(0, i) = Variant(options[static_cast<std::size_t>(i)].first);
        info(1, i) = Variant(options[static_cast<std::size_t>(i)].second);
    }
    return info;
}

Variant TSysInfoService::GetCounter(const Args& a) {
    // Upper case makes the name independent of how the caller writes it: "SimpleSQL" reaches the
    // branch below, and NextCounter searches for the upper-case form.
    const std::string name = vcl::UpperCase(ArgText(a[0], "GetCounter counter name"));
    // The third argument is read ahead of the second, because the meaning of the keys depends on
    // the name while the company is needed in both uses.
    const std::vector<Variant> place = ArgItems(a[2], "GetCounter [company id, database name]");
    if (place.size() != 2)
        throw EShellServiceError("GetCounter: the third argument should be [company id, "
                                 "database name]");
    const std::string company = ArgText(place[0], "GetCounter company id");
    const std::string database = ArgText(place[1], "GetCounter database name");
    if (!FDb->IsCompanyDatabase(company, database))
        throw EShellServiceError("No company \"" + company + "\" in database \"" + database +
                                 "\"");
    if (name == "SIMPLESQL") {
        const std::vector<Variant> keys = ArgItems(a[1], "SimpleSQL keys [SQL text, column]");
        if (keys.size() != 2)
            throw EShellServiceError("SimpleSQL: the keys should be [SQL text, column name]");
        const std::string sql = ArgText(keys[0], "SimpleSQL SQL text");
        const std::string column = ArgText(keys[1], "SimpleSQL column name");
        const TSimpleSqlEntry* entry = FindSimpleSql(sql, column);
        // The message quotes no more than the first 80 positions of the refused text, which keeps
        // a long query out of the error.
        if (!entry)
            throw EShellServiceError("SimpleSQL refuses a query that is not on its list: \"" +
                                     vcl::Copy(sql, 1, 80) + "\" (column \"" + column + "\")");
        return RunSimpleSql(*FDb, *entry);
    }
    // Empty, Null, an empty text and an empty array all count as no keys. The test comes before
    // the update, so a refused call does not use up a number.
    if (!ArgKeys(a[1], "GetCounter keys").empty())
        throw EShellServiceError("The counter " + name + " takes no keys");
    return NextCounter(company, name);
}

// Adds one and reads the new value in a single statement: a stored 41 becomes 42 and 42 is
// returned. The name must already be in upper case. The statement is declared after the
// transaction and is therefore destroyed before it.
Variant TSysInfoService::NextCounter(const std::string& company, const std::string& name) {
    TCompanyTransaction transaction(*FDb);
    TCompanyStatement next(*FDb, "UPDATE ADMCT SET CT003 = CT003 + 1 WHERE CT001 = ?1 AND "
                                 "CT002 = ?2 RETURNING CT003");
    next.Bind(1, company).Bind(2, name);
    // No updated row means the counter does not exist for this company. The exception leaves
    // before Commit, and no counter is created.
    if (!next.Step())
        throw EShellServiceError("Unknown counter \"" + name + "\" of company \"" + company +
                                 "\"");
    // The value is copied out now, while the statement still stands on the returned row.
    const Variant value = next.Value(0);
    // Steps the UPDATE to its end, so that it is not left half run when the transaction commits.
    while (next.Step()) {
    }
    transaction.Commit();
    return value;
}

} // namespace kqxr
