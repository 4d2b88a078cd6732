// A write transaction: begun at once (taking the write lock, so that two
// servers never interleave a read-then-write), committed by Commit, rolled
// back when left without.
#pragma once

namespace kqxr {

class TSqliteDb;

class TSqliteTransaction {
public:
    explicit TSqliteTransaction(TSqliteDb& db);
    ~TSqliteTransaction();
    TSqliteTransaction(const TSqliteTransaction&) = delete;
    TSqliteTransaction& operator=(const TSqliteTransaction&) = delete;

    void Commit();

private:
    TSqliteDb& FDb;
    bool FDone = false;
};

} // namespace kqxr
