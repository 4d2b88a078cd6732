#include "standins/appserver/JobRunnerThread.h"

#include <algorithm>
#include <exception>
#include <string>

namespace kqxr {

TJobRunnerThread::TJobRunnerThread(std::unique_ptr<TJobRunner> runner,
                                   std::chrono::milliseconds poll, TJobRunner::TLog log)
    : FRunner(std::move(runner)), FPoll(poll), FLog(std::move(log)) {
    if (FLog) FRunner->SetLog(FLog); // the runner's lines go to the same log
    FThread = std::thread([this] { Loop(); });
}

TJobRunnerThread::~TJobRunnerThread() { Stop(); }

void TJobRunnerThread::Stop(std::chrono::milliseconds grace) {
    std::unique_lock<std::mutex> hold(FLock);
    FStopping = true;
    FWake.notify_all();
    if (!FEnded.wait_for(hold, grace, [this] { return FLoopEnded; })) FRunner->HandBackRunning();
    hold.unlock();
    if (FThread.joinable()) FThread.join();
}

void TJobRunnerThread::Loop() {
    bool recovered = false;
    std::unique_lock<std::mutex> hold(FLock);
    while (!FStopping) {
        hold.unlock();
        std::chrono::milliseconds wait = FPoll;
        try {
            if (!recovered) {
                FRunner->RecoverHeld();
                recovered = true;
            }
            // One job at a time, looking at the stop request between jobs.
            for (;;) {
                {
                    std::lock_guard<std::mutex> check(FLock);
                    if (FStopping) break;
                }
                if (!FRunner->RunNext()) break;
            }
            FRunner->Outage().Answered();
        } catch (const std::exception& e) {
            // A database that is busy or gone, a clock file not readable:
            // logged once, tried again after a wait that grows while it lasts.
            wait = std::max(FPoll, FRunner->Outage().Failed(e.what()));
        }
        hold.lock();
        FWake.wait_for(hold, wait, [this] { return FStopping; });
    }
    FLoopEnded = true;
    FEnded.notify_all();
}

} // namespace kqxr
