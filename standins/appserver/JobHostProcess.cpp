#include "standins/appserver/JobHostProcess.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <stdexcept>

#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kqxr {

TJobHostProcess::TJobHostProcess(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // Its own process group (Stop reaches whatever the library starts), no
    // signal blocked or ignored that the server itself blocks or ignores.
    posix_spawnattr_t attr;
    ::posix_spawnattr_init(&attr);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGPIPE, SIGCHLD}) sigaddset(&defaults, sig);
    ::posix_spawnattr_setsigmask(&attr, &none);
    ::posix_spawnattr_setsigdefault(&attr, &defaults);
    ::posix_spawnattr_setpgroup(&attr, 0);
    ::posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    // Nothing the server has open (its sockets, its database) goes with it.
    posix_spawn_file_actions_t files;
    ::posix_spawn_file_actions_init(&files);
    ::posix_spawn_file_actions_addclosefrom_np(&files, 3);
    const int rc = ::posix_spawn(&FPid, program.c_str(), &files, &attr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&files);
    ::posix_spawnattr_destroy(&attr);
    if (rc != 0) throw std::runtime_error("无法启动 " + program + ": " + std::strerror(rc));
    FPidFd = static_cast<int>(::syscall(SYS_pidfd_open, FPid, 0));
    if (FPidFd < 0) {
        const int error = errno;
        Stop(std::chrono::milliseconds(0));
        throw std::runtime_error(std::string("pidfd_open: ") + std::strerror(error));
    }
}

TJobHostProcess::~TJobHostProcess() { Stop(std::chrono::milliseconds(2000)); }

void TJobHostProcess::Reap() {
    while (::waitpid(FPid, &FStatus, 0) < 0 && errno == EINTR) {
    }
    if (FPidFd >= 0) ::close(FPidFd);
    FPidFd = -1;
    FEnded = true;
}

bool TJobHostProcess::Wait(std::chrono::milliseconds wait) {
    if (FEnded) return true;
    pollfd ready{FPidFd, POLLIN, 0};
    const auto ms = std::min<long long>(std::max<long long>(wait.count(), 0), INT_MAX);
    if (::poll(&ready, 1, static_cast<int>(ms)) <= 0)
        return false; // not yet (or a signal came): the caller looks again
    Reap();
    return true;
}

void TJobHostProcess::Stop(std::chrono::milliseconds grace) {
    if (FEnded || FPid <= 0) return;
    ::kill(-FPid, SIGTERM);
    pollfd ready{FPidFd, POLLIN, 0};
    const auto until = std::chrono::steady_clock::now() + grace;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) > 0) break;
    }
    // The whole group, before the child is reaped: until then its id
    // cannot be taken by another process.
    ::kill(-FPid, SIGKILL);
    Reap();
}

} // namespace kqxr
