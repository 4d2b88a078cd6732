// Runs the stored jobs with the report's server library.
//
// RunNext picks the job due first: a real-time job (generation mode 1) at
// once, before the others; queued jobs (mode 0) in order of arrival;
// given-time jobs (mode 2) once the moment of environment item 11 has come;
// a periodic job at its first run (item 11), later at its NEXT_RUN; a job
// whose runner's lease ran out (that runner died) again. It claims the job
// (RUNNING, with a lease), moves a periodic job's date conditions to the
// run day by the job's date rules (services/DateRule.h), records the run in
// JOB_RUNS, loads "<program code>S.so" from the first work-library folder
// of the server configuration that holds it and hands the controller the
// request built from the record (interfaces/ServerModuleController.h).
//
// The library runs in a child process (kqxr-jobhost, JobExecution.h) while
// the runner renews the lease and watches the time limit (JobRunnerSite.h);
// a run past the limit is stopped (the child killed) and recorded FAILED
// with the reason; a library that crashes fails its run with the signal. Then DONE or FAILED with the time, the controller's message,
// the report file or the error text, for a periodic job the next run
// (JobRunnerSchedule.h), and the notices of the job's recipients
// (JobNotices.h). Once a day the runner also removes old reports and jobs
// (JobHousekeeping.h).
//
// A store that stops answering while a job runs does not end the run: a
// failed renewal is tried again later and the outcome is kept and tried
// again until the store takes it (or the runner is told to stop), with the
// waits and the one log line of StoreOutage.h.
//
// The program code (environment item 1) must be letters and digits only:
// it names the library file, which is looked for only in the configured
// folders. Nothing goes through a shell; every value reaches SQL as a bound
// parameter.
#pragma once

#include "standins/appserver/JobRunnerQueue.h"
#include "standins/appserver/JobRunnerSite.h"
#include "standins/appserver/StoreOutage.h"

#include "platform/rtl/Types.h"
#include "platform/variant/Variant.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace kqxr {

class TJobRunner {
public:
    using TSiteProc = std::function<TJobRunnerSite()>;
    using TClock = std::function<vcl::TDateTime()>;
    using TLog = std::function<void(const std::string&)>;

    // ESqliteError when the database cannot be opened. Without a clock the
    // runner reads the configured clock file (JobClock.h) or Now().
    explicit TJobRunner(const std::string& databaseFile, TSiteProc site = ConfiguredJobRunnerSite,
                        TClock clock = nullptr);
    // The same over another job store (a PostgreSQL server shared by several runners).
    explicit TJobRunner(std::unique_ptr<TJobQueue> queue, TSiteProc site = ConfiguredJobRunnerSite,
                        TClock clock = nullptr);

    void SetLog(TLog log) {
        FLog = log;
        FOutage.SetLog(std::move(log));
    }
    // The runner's name in its claims (default "host:pid"). A runner that
    // starts again under the same name takes back what it held at once.
    void SetName(const std::string& name) { FName = name; }
    const std::string& Name() const { return FName; }
    // How often a running job is looked at (lease, limit, hand-back).
    void SetTick(std::chrono::milliseconds tick) { FTick = tick; }

    // Ends the leases this runner's name held before (a restart); the count.
    int RecoverHeld();
    // Runs the job due first; false when none is due.
    bool RunNext();
    // Runs jobs while one is due, at most `limit`; the number run.
    int RunDue(int limit = 1000);
    // From any thread: the job running now is handed back (its lease ended)
    // instead of waited for, RunNext returns at the next tick, and from then
    // on this runner takes no job (it is stopping).
    void HandBackRunning() { FHandBack = true; }
    // The store's outages as this runner meets them (StoreOutage.h); its
    // worker thread waits by it between polls.
    TStoreOutage& Outage() { return FOutage; }

    // The request a job's record gives the server library (bounds 0..11);
    // `values` are the condition values of this run.
    static vcl::Variant BuildRequest(const std::string& jobNo, const vcl::Variant& record,
                                     const vcl::Variant& values, const std::string& uiCodePage);
    // The reason a run past its time limit fails with.
    static std::string TimeLimitFailure(double minutes);
    // The report key of a job: the first eight characters of its number and "0001".
    static std::string ReportKeyOf(const std::string& jobNo);

private:
    void Log(const std::string& line) const;
    vcl::TDateTime Now() const { return FClock(); }
    // Waits `wait` in ticks; false when the runner is told to hand back meanwhile.
    bool WaitUnlessHandedBack(std::chrono::milliseconds wait) const;

    std::unique_ptr<TJobQueue> FQueue;
    TSiteProc FSite;
    TClock FClock;
    TLog FLog;
    std::string FName;
    vcl::Int64 FClaims = 0;
    std::chrono::milliseconds FTick{20};
    std::atomic<bool> FHandBack{false};
    vcl::TDateTime FLastHousekeeping = 0;
    TStoreOutage FOutage{std::chrono::milliseconds(100), std::chrono::milliseconds(5000)};
};

} // namespace kqxr
