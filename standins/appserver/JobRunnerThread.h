// The job runner's worker thread (the daemon's, and the shell's when it
// serves the application server in process): it takes back what the
// runner's name held before a restart, then polls the JOBS table, runs
// whatever is due (TJobRunner::RunNext until none) and waits for the next
// poll. The log, when given, also takes the runner's lines.
// Stop (and the destructor) wakes it and joins it; a job already running is
// given `grace` to finish, then handed back (its lease ended, so that the
// next runner takes it again) and the thread ends at its next tick.
#pragma once

#include "standins/appserver/JobRunner.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace kqxr {

class TJobRunnerThread {
public:
    TJobRunnerThread(std::unique_ptr<TJobRunner> runner, std::chrono::milliseconds poll,
                     TJobRunner::TLog log = nullptr);
    ~TJobRunnerThread();
    TJobRunnerThread(const TJobRunnerThread&) = delete;
    TJobRunnerThread& operator=(const TJobRunnerThread&) = delete;

    void Stop(std::chrono::milliseconds grace = std::chrono::milliseconds(10000));

private:
    void Loop();

    std::unique_ptr<TJobRunner> FRunner;
    std::chrono::milliseconds FPoll;
    TJobRunner::TLog FLog;
    std::mutex FLock;
    std::condition_variable FWake, FEnded;
    bool FStopping = false;
    bool FLoopEnded = false;
    std::thread FThread;
};

} // namespace kqxr
