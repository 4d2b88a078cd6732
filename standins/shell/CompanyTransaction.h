// A write transaction on the company database: begun at once, committed by
// Commit, rolled back when left without.
#pragma once

namespace kqxr {

class TCompanyDatabase;

class TCompanyTransaction {
public:
    explicit TCompanyTransaction(TCompanyDatabase& db);
    ~TCompanyTransaction();
    TCompanyTransaction(const TCompanyTransaction&) = delete;
    TCompanyTransaction& operator=(const TCompanyTransaction&) = delete;

    void Commit();

private:
    TCompanyDatabase& FDb;
    bool FDone = false;
};

} // namespace kqxr
