/*
 * Carries out the company connection's operations over one TPgDb, opened in the constructor and
 * held until the connection ends. Single statements are translated by the cursor that Prepare
 * returns, scripts by ExecScript itself. Server errors caught here as EPgError leave through the
 * caller's failure routine, after the constructor by way of FailWith, which adds the database name
 * and the step that failed. Cursors refer back to this object, so it must outlive them.
 */
#include "standins/companydata/PgCompanyConnection.h"

#include "standins/companydata/CompanyDialect.h"
#include "standins/companydata/PgCompanyCursor.h"
#include "standins/pgclient/PgDb.h"

namespace kqxr {

TPgCompanyConnection::TPgCompanyConnection(const std::string& conninfo, const std::string& password,
                                           TCompanyOpen mode, TCompanyFailure failure)
    : TCompanyConnection("PostgreSQL (" + conninfo + ")", failure) {
    try {
        FDb = std::make_unique<TPgDb>(conninfo, password);
        // This is a default of the session, so it also covers statements outside a transaction and
        // the plain BEGIN of a Write transaction.
        if (mode == TCompanyOpen::ReadOnly) FDb->Exec("SET default_transaction_read_only = on");
    } catch (const EPgError& e) {
        Fail("The company database " + Name() + " cannot be opened: " + e.Message());
    }
}

// Defined here because the header only declares TPgDb, and unique_ptr needs the full type to
// delete it.
TPgCompanyConnection::~TPgCompanyConnection() = default;

std::unique_ptr<TCompanyCursor> TPgCompanyConnection::Prepare(const char* sql, TCompanyRows rows) {
    return std::make_unique<TPgCompanyCursor>(*this, sql, rows);
}

void TPgCompanyConnection::ExecScript(const char* sql) {
    const std::string script = PgScriptText(sql);
    try {
        FDb->Exec(script.c_str());
    } catch (const EPgError& e) {
        FailWith("running a script", e);
    }
}

bool TPgCompanyConnection::TableExists(std::string_view table) {
    TPgCompanyCursor find(*this, TableExistsSql(Engine()));
    find.Bind(1, table);
    return find.Step();
}

std::vector<std::string> TPgCompanyConnection::Problems(const std::vector<std::string>& tables) {
    std::string names;
    // The names travel as one parameter, "A,B", split again by the server; they must be upper case
    // to match upper(c.table_name).
    for (const std::string& t : tables) names += (names.empty() ? "" : ",") + t;
    // A column without a collation of its own takes the database's.
    TPgCompanyCursor find(
        *this,
        "SELECT upper(c.table_name) || '.' || upper(c.column_name) FROM information_schema.columns c "
        "WHERE c.table_schema = current_schema() AND upper(c.table_name) = ANY (string_to_array(?1, ',')) "
        "AND c.data_type IN ('text', 'character varying', 'character') "
        "AND (c.collation_name IS NOT NULL AND c.collation_name NOT IN ('C', 'POSIX') "
        "OR c.collation_name IS NULL AND NOT EXISTS (SELECT 1 FROM pg_database d "
        "WHERE d.datname = current_database() AND d.datlocprovider = 'c' "
        "AND d.datcollate IN ('C', 'POSIX'))) ORDER BY 1");
    find.Bind(1, names);
    std::vector<std::string> columns;
    while (find.Step()) columns.push_back(find.Text(0));
    if (columns.empty()) return {};
    std::string list;
    // Seven columns give five names and " and 2 more".
    for (std::size_t i = 0; i < columns.size() && i < 5; ++i) list += (i ? ", " : "") + columns[i];
    if (columns.size() > 5) list += " and " + std::to_string(columns.size() - 5) + " more";
    return {"text columns compare by a locale, not bytewise (COLLATE \"C\"): " + list};
}

void TPgCompanyConnection::Begin(TTransactionKind kind) {
    try {
        FDb->Begin(BeginSql(Engine(), kind));
    } catch (const EPgError& e) {
        FailWith("beginning a transaction", e);
    }
}

// Read a Many query to its end first: its server cursor closes with the transaction, and blocks
// not yet fetched are lost.
void TPgCompanyConnection::Commit() {
    try {
        FDb->Commit();
    } catch (const EPgError& e) {
        FailWith("committing", e);
    }
}

// TPgDb::Rollback must not throw here, as noexcept would end the process.
void TPgCompanyConnection::Rollback() noexcept { FDb->Rollback(); }

void TPgCompanyConnection::FailWith(const std::string& what, const std::exception& why) const {
    Fail("Company database " + Name() + ", " + what + ": " + why.what());
}

} // namespace kqxr
