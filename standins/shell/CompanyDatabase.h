// One SQLite connection to the company database. Statements are prepared
// from fixed texts and take every value through bound parameters
// (CompanyStatement.h).
#pragma once

#include <string>
#include <string_view>

struct sqlite3;

namespace kqxr {

class TCompanyDatabase {
public:
    enum class TOpenMode {
        Existing, // the file must exist, hold every shell table and pass quick_check
        Create    // the file is created when missing; no table is checked
    };

    // ECompanyDbError when the file cannot be opened, or (Existing) lacks a
    // shell table or is damaged (PRAGMA quick_check).
    explicit TCompanyDatabase(const std::string& fileName, TOpenMode mode = TOpenMode::Existing);
    ~TCompanyDatabase();
    TCompanyDatabase(const TCompanyDatabase&) = delete;
    TCompanyDatabase& operator=(const TCompanyDatabase&) = delete;

    sqlite3* Handle() const { return FDb; }
    const std::string& FileName() const { return FFileName; }

    // Runs a fixed script statement by statement, each one prepared.
    void ExecScript(const char* sql);
    bool TableExists(std::string_view table);

    bool HasCompany(std::string_view companyId);
    bool HasDatabase(std::string_view databaseName);
    // The company exists and lives in that database.
    bool IsCompanyDatabase(std::string_view companyId, std::string_view databaseName);

    [[noreturn]] void Fail(const std::string& what) const;

private:
    void CheckExisting();

    sqlite3* FDb = nullptr;
    std::string FFileName;
};

} // namespace kqxr
