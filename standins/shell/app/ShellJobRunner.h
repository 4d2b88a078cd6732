// The job runner of the shell: when the client configuration's first
// application server is this machine (the form then creates the server in
// process, the default installation), the shell runs the stored jobs on a
// worker thread of its own while it runs (standins/appserver
// JobRunnerThread.h), so that queued, real-time, timed and periodic jobs run
// without the daemon. Its lines go to <install>/server/Log/JobRunner.log.
// KQXR_SHELL_JOBS=off turns it off (for a shell beside a daemon that runs
// them). On the way out a running job gets a few seconds, then is handed
// back to the next runner.
#pragma once

#include <memory>
#include <mutex>
#include <string>

namespace kqxr {
class TJobRunnerThread;
}

namespace kqxr::shell {

class TShellJobRunner {
public:
    TShellJobRunner(const std::string& installDir, const std::string& databaseFile);
    ~TShellJobRunner();
    TShellJobRunner(const TShellJobRunner&) = delete;
    TShellJobRunner& operator=(const TShellJobRunner&) = delete;

    bool Running() const { return FThread != nullptr; }

    // Whether the configured application server is the one in process.
    static bool ServesInProcess();

private:
    void Log(const std::string& line);

    std::string FLogFile;
    std::mutex FLogLock;
    std::unique_ptr<kqxr::TJobRunnerThread> FThread;
};

} // namespace kqxr::shell
