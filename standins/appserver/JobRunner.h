// Runs the stored jobs with the report's server library.
//
// RunNext picks the job due first: a real-time job (generation mode 1) at
// once, before the others; queued jobs (mode 0) in order of arrival;
// given-time jobs (mode 2) once the moment of environment item 11 has come;
// a periodic job at its first run (item 11), later at its NEXT_RUN. It
// claims the job (RUNNING), loads "<program code>S.so" from the first
// work-library folder of the server configuration that holds it, hands the
// controller the request built from the record (the 12 elements of
// framework/ServerModuleController.h) and records DONE or FAILED with the
// time, the controller's message, the report file or the error text, and
// for a periodic job the next run (JobRunnerSchedule.h).
//
// The program code (environment item 1) must be letters and digits only:
// it names the library file, which is looked for only in the configured
// folders. Nothing goes through a shell; every value reaches SQL as a bound
// parameter.
#pragma once

#include "standins/appserver/JobRunnerQueue.h"
#include "standins/appserver/JobRunnerSite.h"

#include "platform/rtl/Types.h"
#include "platform/variant/Variant.h"

#include <functional>
#include <string>

namespace kqxr {

class TJobRunner {
public:
    using TSiteProc = std::function<TJobRunnerSite()>;
    using TClock = std::function<vcl::TDateTime()>;
    using TLog = std::function<void(const std::string&)>;

    // ESqliteError when the database cannot be opened.
    explicit TJobRunner(const std::string& databaseFile, TSiteProc site = ConfiguredJobRunnerSite,
                        TClock clock = nullptr);

    void SetLog(TLog log) { FLog = std::move(log); }

    // Runs the job due first; false when none is due.
    bool RunNext();
    // Runs jobs while one is due, at most `limit`; the number run.
    int RunDue(int limit = 1000);

    // The request a job's record gives the server library (bounds 0..11).
    static vcl::Variant BuildRequest(const std::string& jobNo, const vcl::Variant& record,
                                     const std::string& uiCodePage);
    // The report key of a job: the first eight characters of its number and "0001".
    static std::string ReportKeyOf(const std::string& jobNo);

private:
    void Execute(const TRunnableJob& job, const vcl::Variant& record, TJobOutcome& outcome);
    void Log(const std::string& line) const;

    TJobRunnerQueue FQueue;
    TSiteProc FSite;
    TClock FClock;
    TLog FLog;
};

} // namespace kqxr
