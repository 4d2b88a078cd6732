#include "standins/shell/CompanyTransaction.h"

#include "standins/shell/CompanyDatabase.h"

namespace kqxr {

TCompanyTransaction::TCompanyTransaction(TCompanyDatabase& db) : FDb(db) {
    db.Connection().Begin(TTransactionKind::Write);
}

TCompanyTransaction::~TCompanyTransaction() {
    // Leaving by an exception, or without Commit: nothing is kept.
    if (!FDone) FDb.Connection().Rollback();
}

void TCompanyTransaction::Commit() {
    FDb.Connection().Commit();
    FDone = true;
}

} // namespace kqxr
