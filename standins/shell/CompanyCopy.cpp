/*
 * Copies a company's tables from one database into another and proves the result by comparing
 * counts and checksums taken on both sides. The kTables list drives the search for tables already
 * in the target, the copy itself and both checks, so all of them cover the same tables and
 * columns. CopyCompany does its writing in one transaction, then has CheckCompany read the target
 * back.
 */
#include "standins/shell/CompanyCopy.h"

#include "standins/shell/CompanyDatabase.h"
#include "standins/shell/CompanySchema.h"
#include "standins/shell/CompanyTransaction.h"
#include "standins/shell/ShellErrors.h"

namespace kqxr {

namespace {

// The schema's columns of every table (data/company/*.sql.inc); a test
// compares the list with the schema, so a new table is not left behind
// silently.
constexpr TCopiedTable kTables[] = {
    {"ADMCP", "CP001, CP002, CP003"},
    {"ADMSY", "SY001, SY002, SY003, SY004"},
    {"ADMMB", "MB001, MB002, MB003, MB004, MB005, MB006, MB007, MB008, MB009"},
    {"ADMMG", "MG001, MG002, MG003"},
    {"ADMFL", "FL001, FL002, FL003"},
    {"ADMCT", "CT001, CT002, CT003"},
    {"ADMPH", "PH001, PH002, PH003"},
    {"COPMA", "MA001, MA002, MA003, MA004, MA005, MA006, MA007, MA008, MA009, MA010"},
    {"CMSME", "ME001, ME002, ME003"},
    {"CMSMK", "MK001, MK002, MK003, MK004, MK005"},
    {"CMSMF", "MF001, MF002, MF003, MF004, MF005"},
    {"CMSMS", "MS001, MS002, MS003, MS004, MS005, MS006"},
    {"CMSMT", "MT001, MT002, MT003, MT004, MT005, MT006, MT007"},
    {"CMSMA", "MA001, MA002, MA003, MA004"},
    {"VKRMA", "MA001, MA002, MA003, MA004, MA005"},
    {"VKRINTMA", "MA001, MA002, MA003"},
    {"ACRTA", "TA001, TA002, TA003, TA004, TA005, TA006, TA007, TA008, TA009, TA010"},
    {"ACRTB", "TB001, TB002, TB003, TB004, TB005, TB006, TB007"},
};

} // namespace

TCopiedTables CompanyCopyTables() { return kTables; }

std::vector<std::string> CopiedCompanyTables() {
    std::vector<std::string> names;
    for (const TCopiedTable& table : kTables) names.push_back(table.Name);
    return names;
}

// The schema script must run first, because the index script needs its tables to exist.
void CreateCompanyTables(TCompanyConnection& target) {
    target.ExecScript(CompanySchemaSql());
    target.ExecScript(ReceivableIndexesSql());
}

std::vector<TTableCheck> CheckCompany(const TCompanySettings& place) {
    // The default Existing mode throws on a missing shell table or a damaged database before
    // anything is counted.
    TCompanyDatabase db(place);
    const TReadSnapshot snapshot(db.Connection());
    return CheckTables(db.Connection(), kTables);
}

std::vector<TTableCheck> CopyCompany(const TCompanySettings& from, const TCompanySettings& to) {
    // The source is opened and checked first, so a bad one throws before a target file can be
    // created.
    TCompanyDatabase source(from);
    TCompanyDatabase target(to, TCompanyDatabase::TOpenMode::Create);
    const std::string held = FirstHeldTable(target.Connection(), kTables, false);
    if (!held.empty())
        throw ECompanyDbError("The database " + target.FileName() + " already holds the table " + held +
                              "; a company is copied only into a database without one");
    std::vector<TTableCheck> before;
    {
        TCompanyTransaction transaction(target);
        CreateCompanyTables(target.Connection());
        // One snapshot of the source for the check and every table.
        const TReadSnapshot snapshot(source.Connection());
        // Taken under the snapshot the copy reads from, so a write to the source in between cannot
        // show up as a difference.
        before = CheckTables(source.Connection(), kTables);
        CopyTables(source.Connection(), target.Connection(), kTables);
        transaction.Commit();
    }
    // CheckCompany opens a connection of its own, which sees the new rows only because they are
    // already committed. A difference therefore throws with the tables left in the target.
    const std::vector<TTableCheck> after = CheckCompany(to);
    const std::string difference = FirstDifference(before, after);
    if (!difference.empty()) throw ECompanyDbError("The copy of table " + difference);
    return after;
}

} // namespace kqxr
