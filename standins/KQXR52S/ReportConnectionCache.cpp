#include "standins/KQXR52S/ReportConnectionCache.h"

#include <sys/stat.h>

#include <exception>
#include <utility>

namespace kqxr52s {

namespace {

// False when the file cannot be looked at (the open then says why).
bool IdentityOf(const std::string& fileName, TReportConnectionCache::TFileIdentity& identity) {
    struct stat st {};
    if (::stat(fileName.c_str(), &st) != 0) return false;
    identity.Device = static_cast<unsigned long long>(st.st_dev);
    identity.Inode = static_cast<unsigned long long>(st.st_ino);
    identity.Size = static_cast<long long>(st.st_size);
    identity.ModifiedNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    return true;
}

} // namespace

TReportConnectionCache::TLease::TLease(TReportConnectionCache* Cache, std::string FileName,
                                       TFileIdentity Identity,
                                       std::unique_ptr<TReportDatabase> Database)
    : FCache(Cache), FFileName(std::move(FileName)), FIdentity(Identity),
      FDatabase(std::move(Database)), FExceptions(std::uncaught_exceptions()) {}

TReportConnectionCache::TLease::TLease(TLease&& Other) noexcept
    : FCache(std::exchange(Other.FCache, nullptr)), FFileName(std::move(Other.FFileName)),
      FIdentity(Other.FIdentity), FDatabase(std::move(Other.FDatabase)),
      FExceptions(Other.FExceptions) {}

TReportConnectionCache::TLease::~TLease() {
    if (!FCache || !FDatabase) return;
    // A run that failed may have left the connection in any state.
    if (std::uncaught_exceptions() > FExceptions) return;
    FCache->GiveBack(FFileName, FIdentity, std::move(FDatabase));
}

TReportConnectionCache& TReportConnectionCache::Process() {
    static TReportConnectionCache cache;
    return cache;
}

TReportConnectionCache::TLease TReportConnectionCache::Acquire(const std::string& FileName) {
    TFileIdentity identity;
    const bool known = IdentityOf(FileName, identity);
    std::vector<TKept> stale; // closed outside the lock
    std::unique_ptr<TReportDatabase> database;
    if (known) {
        std::lock_guard<std::mutex> guard(FLock);
        auto found = FIdle.find(FileName);
        if (found != FIdle.end()) {
            std::vector<TKept>& idle = found->second;
            while (!idle.empty() && !database) {
                TKept kept = std::move(idle.back());
                idle.pop_back();
                if (kept.Identity == identity)
                    database = std::move(kept.Database);
                else
                    stale.push_back(std::move(kept));
            }
        }
    }
    stale.clear();
    if (!database) database = std::make_unique<TReportDatabase>(FileName);
    // A file that could not be looked at is opened for this run only.
    return TLease(known ? this : nullptr, FileName, identity, std::move(database));
}

TReportConnectionCache::TLease TReportConnectionCache::Acquire(const kqxr::TCompanySettings& Settings) {
    if (Settings.Engine == kqxr::TCompanyEngine::Sqlite) return Acquire(Settings.Database);
    return TLease(nullptr, Settings.Describe(), {}, std::make_unique<TReportDatabase>(Settings));
}

void TReportConnectionCache::GiveBack(const std::string& FileName, const TFileIdentity& Identity,
                                      std::unique_ptr<TReportDatabase> Database) {
    std::lock_guard<std::mutex> guard(FLock);
    std::vector<TKept>& idle = FIdle[FileName];
    if (idle.size() >= FIdlePerFile) return; // Database closes as it goes
    idle.push_back({Identity, std::move(Database)});
}

std::size_t TReportConnectionCache::Idle(const std::string& FileName) const {
    std::lock_guard<std::mutex> guard(FLock);
    auto found = FIdle.find(FileName);
    return found == FIdle.end() ? 0 : found->second.size();
}

} // namespace kqxr52s
