#include "standins/appserver/SqliteTransaction.h"

#include "standins/appserver/SqliteDb.h"

namespace kqxr {

TSqliteTransaction::TSqliteTransaction(TSqliteDb& db) : FDb(db) { FDb.Exec("BEGIN IMMEDIATE"); }

TSqliteTransaction::~TSqliteTransaction() {
    if (FDone)
        return;
    try {
        FDb.Exec("ROLLBACK");
    } catch (...) {
        // Nothing more can be done: SQLite rolls back on close in any case.
    }
}

void TSqliteTransaction::Commit() {
    FDb.Exec("COMMIT");
    FDone = true;
}

} // namespace kqxr
