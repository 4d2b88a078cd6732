// One connection to a PostgreSQL server (libpq). Statements are fixed texts
// with $1, $2, ... parameters; every value travels as a bound parameter in
// text form, never inside the statement's text.
//
// The connection string is libpq's ("host=... dbname=... user=..."); its
// password is passed apart (TPgDb(conninfo, password)) so that the text a
// configuration or a log shows never carries it. Errors name the
// statement's purpose and the server's message, never the password.
#pragma once

#include "platform/rtl/Exception.h"
#include "platform/rtl/Types.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

struct pg_conn;
struct pg_result;

namespace kqxr {

class EPgError : public vcl::Exception {
public:
    using Exception::Exception;
    std::string ClassName() const override { return "EPgError"; }
};

// A parameter: a text, or a number written as its decimal text.
class TPgParam {
public:
    TPgParam(std::string_view text) : FText(text) {}
    TPgParam(const std::string& text) : FText(text) {}
    TPgParam(const char* text) : FText(text) {}
    TPgParam(vcl::Int64 value) : FText(std::to_string(value)) {}
    TPgParam(int value) : FText(std::to_string(value)) {}
    const std::string& Text() const { return FText; }

private:
    std::string FText;
};

class TPgResult {
public:
    explicit TPgResult(pg_result* result) : FResult(result) {}
    ~TPgResult();
    TPgResult(TPgResult&& other) noexcept : FResult(other.FResult) { other.FResult = nullptr; }
    TPgResult(const TPgResult&) = delete;
    TPgResult& operator=(const TPgResult&) = delete;
    TPgResult& operator=(TPgResult&&) = delete;

    int Rows() const;
    // The rows an UPDATE, INSERT or DELETE changed.
    int Changed() const;
    std::string Text(int row, int column) const;
    vcl::Int64 Int(int row, int column) const;
    int Columns() const;
    bool IsNull(int row, int column) const;
    // The column's type as the server names it (pg_type oid: 16 bool, 20/21/23
    // integers, 700/701 floating point, 1700 numeric, 25 text ...).
    unsigned TypeOid(int column) const;
    // The value's text without a copy; valid while the result lives.
    std::string_view View(int row, int column) const;

private:
    pg_result* FResult;
};

class TPgDb {
public:
    // EPgError when the server does not answer or refuses the login.
    TPgDb(const std::string& conninfo, const std::string& password = "");
    ~TPgDb();
    TPgDb(const TPgDb&) = delete;
    TPgDb& operator=(const TPgDb&) = delete;

    // Runs a fixed statement; `what` names it in an error.
    TPgResult Run(const char* what, const char* sql, std::initializer_list<TPgParam> params = {});
    TPgResult Run(const char* what, const char* sql, const std::vector<TPgParam>& params);
    // Fixed statements without parameters (schema), several at once.
    void Exec(const char* sql);

    // Transactions (TPgTransaction). A connection the server dropped is
    // opened again before the next statement outside a transaction (the
    // database server was restarted); inside one the statement fails.
    // `statement` opens it: "BEGIN", or one with an isolation level.
    void Begin(const char* statement = "BEGIN");
    void Commit();
    void Rollback() noexcept;
    bool InTransaction() const { return FInTransaction; }

private:
    void Reconnect();
    void Settle();

    pg_conn* FConn = nullptr;
    bool FInTransaction = false;
};

// A transaction, committed by Commit and rolled back when left without.
class TPgTransaction {
public:
    explicit TPgTransaction(TPgDb& db) : FDb(db) { FDb.Begin(); }
    ~TPgTransaction();
    TPgTransaction(const TPgTransaction&) = delete;
    TPgTransaction& operator=(const TPgTransaction&) = delete;
    void Commit();

private:
    TPgDb& FDb;
    bool FDone = false;
};

} // namespace kqxr
