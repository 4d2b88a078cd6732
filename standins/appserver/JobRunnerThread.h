// The daemon's job runner: a worker thread that polls the JOBS table,
// runs whatever is due (TJobRunner::RunNext until none), then waits for the
// next poll. The log, when given, also takes the runner's lines.
// Stop (and the destructor) wakes it and joins it; a job already running
// is finished first, so a stop takes as long as the job at most.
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

    void Stop();

private:
    void Loop();

    std::unique_ptr<TJobRunner> FRunner;
    std::chrono::milliseconds FPoll;
    TJobRunner::TLog FLog;
    std::mutex FLock;
    std::condition_variable FWake;
    bool FStopping = false;
    std::thread FThread;
};

} // namespace kqxr
