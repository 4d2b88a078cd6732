// One run of a job's server library in a child process (kqxr-jobhost:
// JobHostExchange.h, JobHostProcess.h), so that the job runner can renew
// the lease and watch the time limit meanwhile, and stop the run for good:
// Stop (also the destructor) sends the child's process group SIGTERM, then
// SIGKILL after a short grace, and reaps it. A library that crashes ends only the child;
// the run then fails with the signal as its reason.
//
// Execute is the run itself, in the calling process (the child's work).
#pragma once

#include "standins/appserver/JobHostExchange.h"
#include "standins/appserver/JobHostProcess.h"
#include "standins/appserver/JobRunnerSite.h"

#include "platform/variant/Variant.h"

#include <chrono>
#include <memory>
#include <string>

#include <sys/types.h>

namespace kqxr {

extern const char* const kUnknownLibraryFailure;

class TJobExecution {
public:
    // Starts the child; when it cannot be started the run has ended at
    // once, failed with the reason.
    // A program kind given replaces the record's (as for Execute).
    TJobExecution(const TJobRunnerSite& site, const std::string& jobNo, const vcl::Variant& record,
                  const vcl::Variant& values, const std::string& programKind = "");
    // Stops a run still going (Stop).
    ~TJobExecution();
    TJobExecution(const TJobExecution&) = delete;
    TJobExecution& operator=(const TJobExecution&) = delete;

    // True when the run ended within `wait`; then Result holds its answer.
    bool Wait(std::chrono::milliseconds wait);
    const TExecutionResult& Result() const { return FResult; }
    // Ends a run still going: SIGTERM to the child's process group, SIGKILL
    // after `grace`, the child reaped; its answer is dropped. Nothing when
    // the run has ended.
    void Stop(std::chrono::milliseconds grace = std::chrono::milliseconds(2000));
    // The child's process id; 0 when none was started.
    pid_t Pid() const { return FChild ? FChild->Pid() : 0; }

    // The run itself, on the calling thread: loads the library, runs the
    // request, finds the report file. Raises with the reason of a failure.
    // A program kind given replaces the record's (the web report site asks
    // for the page only, "CR").
    static void Execute(const TJobRunnerSite& site, const std::string& jobNo,
                        const vcl::Variant& record, const vcl::Variant& values,
                        TExecutionResult& result, const std::string& programKind = "");
    // The file the library wrote for the report key in the server's report
    // folder ("<key>.<extension>", the newest when there are several).
    static std::string ReportFileOf(const std::string& serverPath, const std::string& reportKey);

private:
    void Start(TJobHostRequest request);
    void Ended(int status); // the child's waitpid status

    std::string FFolder; // the request and result files
    std::unique_ptr<TJobHostProcess> FChild;
    TExecutionResult FResult;
    bool FDone = false;
};

} // namespace kqxr
