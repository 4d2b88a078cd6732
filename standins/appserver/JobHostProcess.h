// The child process of one job run (kqxr-jobhost): started with an argument
// vector (posix_spawn, no shell) in a process group of its own, with no
// signal blocked, the usual ones at their defaults and none of the server's
// files open; watched through a pidfd; stopped with SIGTERM to its group,
// then SIGKILL after a grace, and reaped.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include <sys/types.h>

namespace kqxr {

class TJobHostProcess {
public:
    // `args` follow the program's name. Raises std::runtime_error with the
    // reason when the process cannot be started or watched.
    TJobHostProcess(const std::string& program, const std::vector<std::string>& args);
    // Stops a process still running (Stop).
    ~TJobHostProcess();
    TJobHostProcess(const TJobHostProcess&) = delete;
    TJobHostProcess& operator=(const TJobHostProcess&) = delete;

    // True when the process has ended within `wait` (it is then reaped and
    // Status holds its waitpid status).
    bool Wait(std::chrono::milliseconds wait);
    // SIGTERM to the group, SIGKILL to the group after `grace`, reaped.
    // Nothing when it has ended.
    void Stop(std::chrono::milliseconds grace);
    pid_t Pid() const { return FPid; }
    int Status() const { return FStatus; }

private:
    void Reap();

    pid_t FPid = 0;
    int FPidFd = -1;
    int FStatus = 0;
    bool FEnded = false;
};

} // namespace kqxr
