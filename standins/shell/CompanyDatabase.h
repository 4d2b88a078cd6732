// One connection to the company database, on SQLite or PostgreSQL
// (standins/companydata). Statements are prepared from fixed texts and take
// every value through bound parameters (CompanyStatement.h).
#pragma once

#include "standins/companydata/CompanyConnection.h"
#include "standins/companydata/CompanySettings.h"

#include <memory>
#include <string>
#include <string_view>

namespace kqxr {

class TCompanyDatabase {
public:
    enum class TOpenMode {
        Existing, // the database must exist, hold every shell table and be sound
        Create    // a SQLite file is created when missing; no table is checked
    };

    // ECompanyDbError when the database cannot be opened, or (Existing) lacks
    // a shell table or is damaged (SQLite's quick_check; on PostgreSQL a text
    // column that compares by a locale rather than bytewise).
    explicit TCompanyDatabase(const std::string& fileName, TOpenMode mode = TOpenMode::Existing);
    explicit TCompanyDatabase(const TCompanySettings& settings, TOpenMode mode = TOpenMode::Existing);
    ~TCompanyDatabase();
    TCompanyDatabase(const TCompanyDatabase&) = delete;
    TCompanyDatabase& operator=(const TCompanyDatabase&) = delete;

    TCompanyConnection& Connection() const { return *FConnection; }
    TCompanyEngine Engine() const { return FConnection->Engine(); }
    // The file, or "PostgreSQL (connection string)".
    const std::string& FileName() const { return FConnection->Name(); }

    // Runs a fixed script (written as for SQLite) statement by statement.
    void ExecScript(const char* sql);
    bool TableExists(std::string_view table);

    bool HasCompany(std::string_view companyId);
    bool HasDatabase(std::string_view databaseName);
    // The company exists and lives in that database.
    bool IsCompanyDatabase(std::string_view companyId, std::string_view databaseName);

private:
    void CheckExisting();

    std::unique_ptr<TCompanyConnection> FConnection;
};

} // namespace kqxr
