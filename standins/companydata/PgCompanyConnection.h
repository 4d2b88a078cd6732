// The company database on a PostgreSQL server (a site on several machines).
// The statements and scripts are the SQLite ones, translated on the way in
// (CompanyDialect.h).
#pragma once

#include "standins/companydata/CompanyConnection.h"

#include <memory>

namespace kqxr {

class TPgDb;

class TPgCompanyConnection : public TCompanyConnection {
public:
    // `conninfo` holds libpq keywords and no password; `password` goes apart.
    // Fails when the server does not answer or refuses the login.
    TPgCompanyConnection(const std::string& conninfo, const std::string& password,
                         TCompanyOpen mode, TCompanyFailure failure);
    ~TPgCompanyConnection() override;

    TCompanyEngine Engine() const override { return TCompanyEngine::Postgres; }
    std::unique_ptr<TCompanyCursor> Prepare(const char* sql, TCompanyRows rows) override;
    void ExecScript(const char* sql) override;
    bool TableExists(std::string_view table) override;
    // The text columns of the database that would compare by a locale
    // rather than bytewise (a code range would give other rows than on SQLite).
    std::vector<std::string> Problems(const std::vector<std::string>& tables) override;
    void Begin(TTransactionKind kind) override;
    void Commit() override;
    void Rollback() noexcept override;

    TPgDb& Db() { return *FDb; }
    // A name for a cursor of the server, unique on this connection.
    std::string NextCursorName() { return "kqxr_rows" + std::to_string(++FCursors); }
    // Fails with "Company database NAME, <what>: <the server's text>".
    [[noreturn]] void FailWith(const std::string& what, const std::exception& why) const;

private:
    std::unique_ptr<TPgDb> FDb;
    unsigned long FCursors = 0;
};

} // namespace kqxr
