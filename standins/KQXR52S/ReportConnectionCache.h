// Company connections kept open across the report runs of a process: a run
// borrows one for its file, has it to itself, and gives it back with its
// prepared statements (ReportStatementCache.h) for the next run. Opening
// the database and reading its schema again costs more than a small
// report.
//
// A connection is not given again when its file changed (another file under
// the name, or the file written: device, inode, size, modification time)
// or when the run that had it failed (left by an exception); several runs
// at once each get their own. Thread-safe.
#pragma once

#include "standins/KQXR52S/ReportDatabase.h"

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kqxr52s {

class TReportConnectionCache {
public:
    // What tells one state of a database file from another.
    struct TFileIdentity {
        unsigned long long Device = 0, Inode = 0;
        long long Size = 0, ModifiedNs = 0;
        bool operator==(const TFileIdentity&) const = default;
    };

    // A connection borrowed for one run; given back when it goes out of
    // scope, dropped instead when that happens during an exception.
    class TLease {
    public:
        TLease(TLease&& Other) noexcept;
        TLease& operator=(TLease&&) = delete;
        ~TLease();
        TReportDatabase& Database() const { return *FDatabase; }

    private:
        friend class TReportConnectionCache;
        // Without Cache the connection is closed at the end instead.
        TLease(TReportConnectionCache* Cache, std::string FileName, TFileIdentity Identity,
               std::unique_ptr<TReportDatabase> Database);

        TReportConnectionCache* FCache;
        std::string FFileName;
        TFileIdentity FIdentity;
        std::unique_ptr<TReportDatabase> FDatabase;
        int FExceptions; // in flight when borrowed
    };

    // IdlePerFile: connections kept per file between runs (more are closed).
    explicit TReportConnectionCache(std::size_t IdlePerFile = 4) : FIdlePerFile(IdlePerFile) {}
    TReportConnectionCache(const TReportConnectionCache&) = delete;
    TReportConnectionCache& operator=(const TReportConnectionCache&) = delete;

    // The process's cache (the report library's runs share it).
    static TReportConnectionCache& Process();

    // A connection to FileName: a kept one of the file as it is now, else a
    // new one (raises EReceivableSite as TReportDatabase does).
    TLease Acquire(const std::string& FileName);
    // The same for a SQLite company; a PostgreSQL one is connected to for
    // the run alone (the server keeps no file whose state tells a change).
    TLease Acquire(const kqxr::TCompanySettings& Settings);
    // Connections of FileName waiting for a run.
    std::size_t Idle(const std::string& FileName) const;

private:
    struct TKept {
        TFileIdentity Identity;
        std::unique_ptr<TReportDatabase> Database;
    };
    void GiveBack(const std::string& FileName, const TFileIdentity& Identity,
                  std::unique_ptr<TReportDatabase> Database);

    const std::size_t FIdlePerFile;
    mutable std::mutex FLock;
    std::map<std::string, std::vector<TKept>> FIdle;
};

} // namespace kqxr52s
