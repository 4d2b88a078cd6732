// One connection to the company database, whichever engine holds it: the
// embedded SQLite file, or a PostgreSQL server that a site's machines share.
// The shell's services and the report server library both read the company
// through it.
//
// Statements are fixed texts written once for both engines, with numbered
// parameters ?1, ?2, ...; values only ever travel as bound parameters. What
// the engines spell differently is kept in CompanyDialect.h.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kqxr {

class TCompanyCursor;

enum class TCompanyEngine { Sqlite, Postgres };

// The engine's name in the configuration ("SQLITE", "POSTGRESQL").
const char* CompanyEngineName(TCompanyEngine engine);

enum class TCompanyOpen {
    Existing, // the database must be there (a SQLite file is not created)
    Create,   // a SQLite file is created when missing
    ReadOnly  // as Existing, and nothing is written through the connection
};

// How many rows a query is expected to give: the PostgreSQL engine reads a
// large answer inside a transaction block by block (a report's documents).
enum class TCompanyRows { Few, Many };

enum class TTransactionKind {
    Write, // takes the write lock at once (SQLite BEGIN IMMEDIATE)
    Read   // one snapshot for every statement until it ends (REPEATABLE READ)
};

// Raises the caller's own exception class with a finished message; the
// shell and the report library each report failures as their own.
using TCompanyFailure = void (*)(const std::string& message);

class TCompanyConnection {
public:
    virtual ~TCompanyConnection() = default;
    TCompanyConnection(const TCompanyConnection&) = delete;
    TCompanyConnection& operator=(const TCompanyConnection&) = delete;

    virtual TCompanyEngine Engine() const = 0;
    // The file name, or "PostgreSQL (connection string)": never a password.
    const std::string& Name() const { return FName; }

    // A statement from a fixed text (the callers' constants).
    virtual std::unique_ptr<TCompanyCursor> Prepare(const char* sql,
                                                    TCompanyRows rows = TCompanyRows::Few) = 0;
    // A fixed script of several statements (schema, sample rows), written in
    // SQLite's spelling; the PostgreSQL connection translates it.
    virtual void ExecScript(const char* sql) = 0;
    // The table by its name as the schema writes it (upper case).
    virtual bool TableExists(std::string_view table) = 0;
    // What is wrong with the database or with those of its tables, one text
    // per problem (none: sound).
    virtual std::vector<std::string> Problems(const std::vector<std::string>& tables) = 0;

    virtual void Begin(TTransactionKind kind) = 0;
    virtual void Commit() = 0;
    virtual void Rollback() noexcept = 0;

    // Raises through the caller's failure with "<what>: <why>" about this database.
    [[noreturn]] void Fail(const std::string& message) const;

protected:
    TCompanyConnection(std::string name, TCompanyFailure failure)
        : FName(std::move(name)), FFailure(failure) {}

private:
    std::string FName;
    TCompanyFailure FFailure;
};

} // namespace kqxr
