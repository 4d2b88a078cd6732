// The company database in a SQLite file (the embedded default).
#pragma once

#include "standins/companydata/CompanyConnection.h"

struct sqlite3;

namespace kqxr {

class TSqliteCompanyConnection : public TCompanyConnection {
public:
    // Fails when the file cannot be opened (or, but for Create, is missing).
    TSqliteCompanyConnection(const std::string& fileName, TCompanyOpen mode, TCompanyFailure failure);
    ~TSqliteCompanyConnection() override;

    TCompanyEngine Engine() const override { return TCompanyEngine::Sqlite; }
    std::unique_ptr<TCompanyCursor> Prepare(const char* sql, TCompanyRows rows) override;
    void ExecScript(const char* sql) override;
    bool TableExists(std::string_view table) override;
    // SQLite's quick_check: pages, indexes and rows but for comparing each
    // index with its table.
    std::vector<std::string> Problems(const std::vector<std::string>& tables) override;
    void Begin(TTransactionKind kind) override;
    void Commit() override;
    void Rollback() noexcept override;

    sqlite3* Handle() const { return FDb; }
    [[noreturn]] void FailWith(const std::string& what) const;

private:
    void Exec(const char* sql);

    sqlite3* FDb = nullptr;
};

} // namespace kqxr
