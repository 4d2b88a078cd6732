// One run of a job's server library on a thread of its own, so that the
// job runner can renew the lease and watch the time limit meanwhile.
//
// The thread holds everything it uses (a copy of the site, the record and
// the values), so a run that is given up (time limit, hand-back) may end
// after its runner is gone; its answer is then dropped.
#pragma once

#include "standins/appserver/JobRunnerSite.h"

#include "platform/variant/Variant.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

namespace kqxr {

struct TExecutionResult {
    std::string Messages, ReportFile;
    std::string Failure; // "" when the library did its work
};

class TJobExecution {
public:
    TJobExecution(TJobRunnerSite site, std::string jobNo, const vcl::Variant& record,
                  const vcl::Variant& values);
    // Gives up a run still going (the thread goes on alone).
    ~TJobExecution();
    TJobExecution(const TJobExecution&) = delete;
    TJobExecution& operator=(const TJobExecution&) = delete;

    // True when the run ended within `wait`; then Result holds its answer.
    bool Wait(std::chrono::milliseconds wait);
    const TExecutionResult& Result() const { return FResult; }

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
    struct TShared {
        std::mutex Lock;
        std::condition_variable Ended;
        bool Done = false;
        TExecutionResult Result;
    };
    std::shared_ptr<TShared> FShared;
    TExecutionResult FResult;
    bool FDone = false;
};

} // namespace kqxr
