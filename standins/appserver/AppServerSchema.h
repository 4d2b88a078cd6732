// The application server's tables in a company database (AppServerStore.h
// lists them) and the checks a server makes before it uses a file.
#pragma once

#include <string>

namespace kqxr {

class TSqliteDb;

// Creates the missing tables and runs the migrations (MigrateJobTable and
// friends) once per database file and process: later connections to the
// same file skip the write transaction. Concurrent first callers wait for
// the first one.
void PrepareAppServerSchema(TSqliteDb& db);

enum class TDatabaseCheck {
    Ready,   // passes the integrity check and holds the server's tables
    Foreign, // sound, but without the server's tables (not made by a server)
};

// Checks a database file before a daemon serves it: EAppServerDatabase when
// the file is missing (it is never created here) or fails
// PRAGMA quick_check; Foreign when the server's own tables are missing.
TDatabaseCheck CheckAppServerDatabase(const std::string& fileName);

} // namespace kqxr
