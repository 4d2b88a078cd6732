#include "standins/shell/CompanyDatabase.h"

#include "standins/shell/CompanySchema.h"
#include "standins/shell/CompanyStatement.h"
#include "standins/shell/ShellErrors.h"

#include <sqlite3.h>

namespace kqxr {

TCompanyDatabase::TCompanyDatabase(const std::string& fileName, TOpenMode mode)
    : FFileName(fileName) {
    const int flags = SQLITE_OPEN_READWRITE | (mode == TOpenMode::Create ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(fileName.c_str(), &FDb, flags, nullptr);
    if (rc != SQLITE_OK) {
        const std::string text = FDb ? sqlite3_errmsg(FDb) : sqlite3_errstr(rc);
        sqlite3_close(FDb);
        FDb = nullptr;
        throw ECompanyDbError("Cannot open the company database " + fileName + ": " + text);
    }
    // The application server may write the same file (schemes, jobs).
    sqlite3_busy_timeout(FDb, 5000);
    sqlite3_extended_result_codes(FDb, 1);
    if (mode == TOpenMode::Existing) {
        try {
            CheckExisting();
        } catch (...) {
            sqlite3_close(FDb);
            FDb = nullptr;
            throw;
        }
        if (TableExists("ACRTA")) ExecScript(ReceivableIndexesSql());
    }
}

// The tables by name, then SQLite's own check of pages, indexes and rows
// (quick_check: everything but comparing each index with its table).
void TCompanyDatabase::CheckExisting() {
    for (const std::string& table : ShellTableNames())
        if (!TableExists(table))
            throw ECompanyDbError("The file " + FFileName +
                                  " is no company database: it has no table " + table);
    std::string problems;
    try {
        TCompanyStatement check(*this, "PRAGMA quick_check(5)");
        while (check.Step()) {
            const std::string line = check.Text(0);
            if (line != "ok") problems += (problems.empty() ? "" : "; ") + line;
        }
    } catch (const ECompanyDbError& e) {
        problems = e.Message(); // too damaged for the check to finish
    }
    if (!problems.empty())
        throw ECompanyDbError("The company database " + FFileName + " is damaged: " + problems);
}

TCompanyDatabase::~TCompanyDatabase() { sqlite3_close(FDb); }

void TCompanyDatabase::ExecScript(const char* sql) {
    const char* rest = sql;
    while (rest && *rest) {
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(FDb, rest, -1, &stmt, &tail) != SQLITE_OK)
            Fail("preparing the script statement at byte " + std::to_string(rest - sql));
        if (stmt) { // null for a stretch of blanks and comments
            int rc;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            }
            const std::string error = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(FDb);
            sqlite3_finalize(stmt);
            if (rc != SQLITE_DONE)
                throw ECompanyDbError("Company database " + FFileName +
                                      ", running the script statement at byte " +
                                      std::to_string(rest - sql) + ": " + error);
        }
        rest = tail;
    }
}

bool TCompanyDatabase::TableExists(std::string_view table) {
    TCompanyStatement find(*this, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
    find.Bind(1, table);
    return find.Step();
}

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
    TCompanyStatement find(*this, "SELECT 1 FROM ADMCP WHERE CP001 = ?1 AND CP003 = ?2");
    find.Bind(1, companyId).Bind(2, databaseName);
    return find.Step();
}

void TCompanyDatabase::Fail(const std::string& what) const {
    throw ECompanyDbError("Company database " + FFileName + ", " + what + ": " +
                          sqlite3_errmsg(FDb));
}

} // namespace kqxr
