#include "standins/pgclient/PgDb.h"

#include <libpq-fe.h>

#include <cstdlib>

namespace kqxr {

namespace {

// The first line of libpq's message: the error itself; the lines after it
// are hints ("Is the server running on that host ...?").
std::string ServerText(const PGconn* conn) {
    std::string text = PQerrorMessage(conn);
    text = text.substr(0, text.find('\n'));
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.pop_back();
    return text;
}

} // namespace

TPgResult::~TPgResult() { PQclear(FResult); }

int TPgResult::Rows() const { return PQntuples(FResult); }

int TPgResult::Changed() const { return std::atoi(PQcmdTuples(FResult)); }

std::string TPgResult::Text(int row, int column) const {
    return std::string(PQgetvalue(FResult, row, column),
                       static_cast<std::size_t>(PQgetlength(FResult, row, column)));
}

vcl::Int64 TPgResult::Int(int row, int column) const {
    return std::strtoll(PQgetvalue(FResult, row, column), nullptr, 10);
}

int TPgResult::Columns() const { return PQnfields(FResult); }

bool TPgResult::IsNull(int row, int column) const { return PQgetisnull(FResult, row, column) != 0; }

unsigned TPgResult::TypeOid(int column) const { return PQftype(FResult, column); }

std::string_view TPgResult::View(int row, int column) const {
    return std::string_view(PQgetvalue(FResult, row, column),
                            static_cast<std::size_t>(PQgetlength(FResult, row, column)));
}

TPgDb::TPgDb(const std::string& conninfo, const std::string& password) {
    // The password goes as a keyword of its own, never into a text shown anywhere.
    const char* keys[] = {"dbname", "password", "connect_timeout", nullptr};
    const char* values[] = {conninfo.c_str(), password.empty() ? nullptr : password.c_str(), "10",
                            nullptr};
    // expand_dbname: the first "dbname" value is the connection string itself;
    // the later keywords add to it.
    FConn = PQconnectdbParams(keys, values, 1);
    if (!FConn) throw EPgError("PostgreSQL: out of memory opening a connection");
    if (PQstatus(FConn) != CONNECTION_OK) {
        const std::string why = ServerText(FConn);
        PQfinish(FConn);
        FConn = nullptr;
        throw EPgError("PostgreSQL: cannot connect: " + why);
    }
    Settle();
}

TPgDb::~TPgDb() {
    if (FConn) PQfinish(FConn);
}

TPgResult TPgDb::Run(const char* what, const char* sql, std::initializer_list<TPgParam> params) {
    return Run(what, sql, std::vector<TPgParam>(params));
}

void TPgDb::Settle() {
    PQsetClientEncoding(FConn, "UTF8");
    // "relation already exists, skipping" and such stay out of standard error.
    PQclear(PQexec(FConn, "SET client_min_messages = warning"));
}

void TPgDb::Reconnect() {
    if (FInTransaction || PQstatus(FConn) == CONNECTION_OK) return;
    PQreset(FConn);
    if (PQstatus(FConn) != CONNECTION_OK)
        throw EPgError("PostgreSQL: the database server does not answer: " + ServerText(FConn));
    Settle();
}

void TPgDb::Begin(const char* statement) {
    try {
        Exec(statement);
    } catch (const EPgError&) {
        // A connection the server dropped since the last statement shows as
        // dropped only now; nothing has been done in it, so it is opened
        // again and the transaction begun once more.
        if (PQstatus(FConn) == CONNECTION_OK) throw;
        Exec(statement);
    }
    FInTransaction = true;
}

void TPgDb::Commit() {
    FInTransaction = false;
    // COMMIT of a transaction a failed statement aborted "succeeds" as a
    // ROLLBACK: that is no commit, and nothing may be acknowledged on it.
    PGresult* result = PQexec(FConn, "COMMIT");
    const bool committed = PQresultStatus(result) == PGRES_COMMAND_OK && std::string(PQcmdStatus(result)) == "COMMIT";
    PQclear(result);
    if (!committed) throw EPgError("PostgreSQL: the transaction was not committed: " + ServerText(FConn));
}

void TPgDb::Rollback() noexcept {
    FInTransaction = false;
    if (PQstatus(FConn) != CONNECTION_OK) return; // the server rolled back already
    PQclear(PQexec(FConn, "ROLLBACK"));
}

TPgResult TPgDb::Run(const char* what, const char* sql, const std::vector<TPgParam>& params) {
    Reconnect();
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const TPgParam& p : params) values.push_back(p.Text().c_str());
    PGresult* raw = PQexecParams(FConn, sql, static_cast<int>(values.size()), nullptr, values.data(),
                                 nullptr, nullptr, 0);
    TPgResult result(raw);
    const ExecStatusType status = PQresultStatus(raw);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw EPgError(std::string("PostgreSQL: ") + what + ": " + ServerText(FConn));
    return result;
}

void TPgDb::Exec(const char* sql) {
    Reconnect();
    PGresult* result = PQexec(FConn, sql);
    const ExecStatusType status = PQresultStatus(result);
    PQclear(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw EPgError(std::string("PostgreSQL: ") + sql + ": " + ServerText(FConn));
}

TPgTransaction::~TPgTransaction() {
    if (!FDone) FDb.Rollback();
}

void TPgTransaction::Commit() {
    FDone = true;
    FDb.Commit();
}

} // namespace kqxr
