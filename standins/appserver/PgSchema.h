// The application server's tables on PostgreSQL, and every place where its
// SQL differs from the SQLite store's:
//
//   SQLite                                PostgreSQL
//   ?1, ?2 parameters                     $1, $2
//   INTEGER PRIMARY KEY AUTOINCREMENT     BIGINT GENERATED ALWAYS AS IDENTITY
//   BEGIN IMMEDIATE (one writer)          BEGIN, and SELECT ... FOR UPDATE SKIP LOCKED
//                                         on the claimed row
//   schema made once per file/process     schema made under an advisory lock,
//                                         once per server and database
//
// Column names, types (TEXT, integers) and the texts stored are the same,
// so a store copied from one engine to the other reads the same.
#pragma once

namespace kqxr {

class TPgDb;

// Creates the tables when missing; concurrent callers wait for each other.
void PreparePgSchema(TPgDb& db);

} // namespace kqxr
