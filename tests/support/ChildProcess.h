// A program the tests run beside them (the application server's daemon):
// its standard output on a pipe read line by line with a time limit, its
// standard error discarded; killed and waited for when this goes. Every
// wait is bounded.
#pragma once

#include <chrono>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace test_support {

class TChildProcess {
public:
    // Raises when the program cannot be started.
    TChildProcess(const std::string& program, std::vector<std::string> args) {
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        args.insert(args.begin(), program);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int rc = posix_spawn(&FPid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        if (rc != 0) {
            ::close(out[0]);
            FPid = -1;
            throw std::runtime_error("cannot run " + program + ": " + std::strerror(rc));
        }
        // Kept open to the end, so the program never writes into a closed pipe.
        FOut = out[0];
    }
    ~TChildProcess() { Kill(); }
    TChildProcess(const TChildProcess&) = delete;
    TChildProcess& operator=(const TChildProcess&) = delete;

    // The next line of output, or what came of it when none ends in time.
    std::string Line(int milliseconds = 10000) {
        std::string line;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (std::chrono::steady_clock::now() < end) {
            pollfd p{FOut, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char c;
            if (::read(FOut, &c, 1) != 1 || c == '\n') break;
            line += c;
        }
        return line;
    }
    void Signal(int signal) {
        if (FPid > 0) ::kill(FPid, signal);
    }
    // The exit status (or 128 + signal), -1 when it does not end in time.
    int Wait(int milliseconds = 10000) {
        for (int waited = 0; waited < milliseconds && FPid > 0; waited += 10) {
            int status = 0;
            if (::waitpid(FPid, &status, WNOHANG) == FPid) {
                FPid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }
    // SIGKILL and wait; idempotent.
    void Kill() {
        if (FPid > 0) {
            ::kill(FPid, SIGKILL);
            ::waitpid(FPid, nullptr, 0);
            FPid = -1;
        }
        if (FOut >= 0) {
            ::close(FOut);
            FOut = -1;
        }
    }

private:
    pid_t FPid = -1;
    int FOut = -1;
};

// The port of the daemon's first line "kqxr-appserver listening on
// HOST:PORT", or 0 when the line is another.
inline int ListeningPort(const std::string& line) {
    const std::string prefix = "kqxr-appserver listening on ";
    const std::size_t colon = line.rfind(':');
    if (line.rfind(prefix, 0) != 0 || colon == std::string::npos || colon + 1 >= line.size()) return 0;
    try {
        return std::stoi(line.substr(colon + 1));
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace test_support
