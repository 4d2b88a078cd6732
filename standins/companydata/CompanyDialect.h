// Where the two engines of the company database spell things differently.
// Everything else (the statements of the shell and of the report library,
// the schema, the sample rows) is written once, in SQLite's spelling.
//
//   parameters   ?1, ?2 ... on SQLite; $1, $2 ... on PostgreSQL
//   text order   SQLite compares text bytewise. PostgreSQL compares by the
//                database's locale unless a column says otherwise, which
//                would give other rows for a code range and another order:
//                every TEXT column made on PostgreSQL is COLLATE "C".
//   REAL         NUMERIC on PostgreSQL, whose ROUND(value, decimals) takes
//                numeric only (amounts are decimal there, not binary)
//   tables       sqlite_master / information_schema (unquoted names fold to
//                lower case on PostgreSQL)
//   transactions BEGIN IMMEDIATE for writing on SQLite; the read snapshot is
//                BEGIN and a first read on SQLite, REPEATABLE READ on PostgreSQL
//   plans        EXPLAIN QUERY PLAN (the detail in column 3) / EXPLAIN (column 0)
//   identities   a copied key into a generated column needs OVERRIDING SYSTEM
//                VALUE on PostgreSQL, and its sequence is moved past the copy
//                (SQLite's AUTOINCREMENT follows by itself)
#pragma once

#include "standins/companydata/CompanyConnection.h"

#include <string>
#include <string_view>

namespace kqxr {

// A statement's text for PostgreSQL: "?n" becomes "$n" and a bare "?" the
// next number, outside quoted texts and names. `parameters` gets the
// highest number used.
std::string PgStatementText(std::string_view sql, int& parameters);

// A script for PostgreSQL: comments dropped, the column types mapped (TEXT
// with the bytewise collation, REAL as NUMERIC), outside quoted texts.
std::string PgScriptText(std::string_view sql);

// The statement that finds a table by the schema's name (?1).
const char* TableExistsSql(TCompanyEngine engine);
// What opens a transaction of that kind.
const char* BeginSql(TCompanyEngine engine, TTransactionKind kind);
// The column of a plan's text (EXPLAIN QUERY PLAN on SQLite, EXPLAIN on
// PostgreSQL).
int PlanColumn(TCompanyEngine engine);

// The INSERT of every column of a copied table ("A, B, C" as ?1, ?2, ?3);
// `keepsIdentity` when the first column is a generated key given as copied.
std::string CopyInsertSql(TCompanyEngine engine, std::string_view table, std::string_view columns,
                          bool keepsIdentity);
// What moves the table's generated key past its highest row; "" where the
// engine needs nothing.
std::string FollowIdentitySql(TCompanyEngine engine, std::string_view table, std::string_view column);

} // namespace kqxr
