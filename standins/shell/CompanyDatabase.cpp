/*
 * Opens a company database, decides whether it is usable and answers whether a company or database
 * name is registered in it. An Existing open goes through CheckExisting and then adds the
 * receivable indexes; a Create open does neither, since the tables may not be there yet. Each
 * lookup runs its own short-lived statement on the one connection and reports whether it yields a
 * row.
 */
#include "standins/shell/CompanyDatabase.h"

#include "standins/shell/CompanySchema.h"
#include "standins/shell/CompanyStatement.h"
#include "standins/shell/ShellErrors.h"

namespace kqxr {

namespace {

// Handed to the connection to report its errors, so they arrive as ECompanyDbError, the type
// CheckExisting catches.
void Raise(const std::string& message) { throw ECompanyDbError(message); }

} // namespace

TCompanyDatabase::TCompanyDatabase(const std::string& fileName, TOpenMode mode)
    : TCompanyDatabase(SqliteCompanySettings(fileName), mode) {}

TCompanyDatabase::TCompanyDatabase(const TCompanySettings& settings, TOpenMode mode)
    : FConnection(OpenCompanyConnection(
          settings, mode == TOpenMode::Create ? TCompanyOpen::Create : TCompanyOpen::Existing, &Raise)) {
    if (mode == TOpenMode::Existing) {
        CheckExisting();
        // The indexes need ACRTA, which CheckExisting does not demand, so its absence skips the
        // script instead of failing the open.
        if (TableExists("ACRTA")) ExecScript(ReceivableIndexesSql());
    }
}

// The tables by name, then the engine's own check.
void TCompanyDatabase::CheckExisting() {
    for (const std::string& table : ShellTableNames())
        if (!TableExists(table))
            throw ECompanyDbError("The database " + FileName() +
                                  " is no company database: it has no table " + table);
    std::string problems;
    // A check that throws counts as damage too: its message becomes the problem text and is thrown
    // again below with the file name.
    try {
        std::vector<std::string> tables = ShellTableNames();
        for (const std::string& t : ReceivableTableNames()) tables.push_back(t);
        for (const std::string& line : FConnection->Problems(tables))
            problems += (problems.empty() ? "" : "; ") + line;
    } catch (const ECompanyDbError& e) {
        problems = e.Message(); // too damaged for the check to finish
    }
    if (!problems.empty())
        throw ECompanyDbError("The company database " + FileName() + " is damaged: " + problems);
}

TCompanyDatabase::~TCompanyDatabase() = default;

void TCompanyDatabase::ExecScript(const char* sql) { FConnection->ExecScript(sql); }

bool TCompanyDatabase::TableExists(std::string_view table) { return FConnection->TableExists(table); }

bool TCompanyDatabase::HasCompany(std::string_view companyId) {
    TCompanyStatement find(*this, "SELECT 1 FROM ADMCP WHERE CP001 = ?1");
    find.Bind(1, companyId);
    return find.Step();
}

bool TCompanyDatabase::HasDatabase(std::string_view databaseName) {
    TCompanyStatement find(*this, "SELECT 1 FROM ADMCP WHERE CP003 = ?1");
    find.Bind(1, databaseName);
    return find.Step();
}

bool TCompanyDatabase::IsCompanyDatabase(std::string_view companyId,
                                         std::string_view databaseName) {
    // Both values must match in the same row: with rows (A, X) and (B, Y), the pair A and Y gives
    // false although HasCompany and HasDatabase would each give true.
    TCompanyStatement find(*this, "SELECT 1 FROM ADMCP WHERE CP001 = ?1 AND CP003 = ?2");
    find.Bind(1, companyId).Bind(2, databaseName);
    return find.Step();
}

} // namespace kqxr
