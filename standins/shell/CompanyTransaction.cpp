#include "standins/shell/CompanyTransaction.h"

#include "standins/shell/CompanyDatabase.h"
#include "standins/shell/CompanyStatement.h"

namespace kqxr {

TCompanyTransaction::TCompanyTransaction(TCompanyDatabase& db) : FDb(db) {
    TCompanyStatement(db, "BEGIN IMMEDIATE").Run();
}

TCompanyTransaction::~TCompanyTransaction() {
    if (FDone)
        return;
    try {
        TCompanyStatement(FDb, "ROLLBACK").Run();
    } catch (...) {
        // Leaving by an exception already; the connection rolls back when closed.
    }
}

void TCompanyTransaction::Commit() {
    TCompanyStatement(FDb, "COMMIT").Run();
    FDone = true;
}

} // namespace kqxr
