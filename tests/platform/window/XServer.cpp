/*
 * Gives the tests an X server: the one DISPLAY names if it answers, otherwise an Xvfb forked here,
 * with DISPLAY pointed at it. This happens once, in the constructor behind Instance(), so code
 * that reads DISPLAY has to run after that call. The child reports its display number through a
 * pipe, and a pipe that closes early tells that it ended. FPid is positive only for a server
 * started here, and the destructor stops just that one.
 */
#include "XServer.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace windowtest {

namespace {

enum class TRead { Number, Closed, Timeout };

// Reads the display number Xvfb writes to fd once it accepts connections.
TRead ReadDisplayNumber(int fd, std::string& number, int timeoutMs) {
    // One fixed deadline, so interrupted polls and partial reads do not extend the wait.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    char buf[32];
    while (true) {
        int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        deadline - std::chrono::steady_clock::now())
                                        .count());
        if (left <= 0) return TRead::Timeout;
        pollfd p{fd, POLLIN, 0};
        int r = poll(&p, 1, left);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return TRead::Timeout;
        ssize_t n = read(fd, buf, sizeof buf);
        // Zero bytes means that no write end is open any more, so the child has gone.
        if (n <= 0) return TRead::Closed;
        number.append(buf, static_cast<std::size_t>(n));
        // The number may come in pieces; the newline marks it as complete.
        if (number.back() == '\n') return TRead::Number;
    }
}

// Waits up to ms for the child to end, then kills it; its exit status.
int Reap(pid_t pid, int ms) {
    int status = 0;
    // With ms 0 the loop is skipped and the child is killed at once; 2000 allows up to 100 tries,
    // 20 ms apart.
    for (int waited = 0; waited < ms; waited += 20) {
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return status;
}

// Whether an X server answers on display (libX11 loaded at run time; when
// it cannot be loaded the display is taken as it is).
bool DisplayAnswers(const char* display) {
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (x11 == nullptr) return true;
    using Open = void* (*)(const char*);
    using Close = int (*)(void*);
    auto open = reinterpret_cast<Open>(dlsym(x11, "XOpenDisplay"));
    auto close = reinterpret_cast<Close>(dlsym(x11, "XCloseDisplay"));
    bool answers = true;
    if (open != nullptr && close != nullptr) {
        void* connection = open(display);
        answers = connection != nullptr;
        if (connection != nullptr) close(connection);
    }
    dlclose(x11);
    return answers;
}

} // namespace

TXServer& TXServer::Instance() {
    static TXServer server;
    return server;
}

TXServer::TXServer() {
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && *display != '\0') {
        if (DisplayAnswers(display)) {
            FDisplay = display;
            FUsable = true;
            return;
        }
        // A DISPLAY nobody answers on: the tests bring their own server.
        unsetenv("DISPLAY");
    }
    StartXvfb();
}

void TXServer::StartXvfb() {
    int fds[2];
    if (pipe(fds) != 0) {
        FReason = std::string("no pipe for Xvfb: ") + std::strerror(errno);
        return;
    }
    pid_t pid = fork();
    if (pid < 0) {
        FReason = std::string("cannot fork for Xvfb: ") + std::strerror(errno);
        close(fds[0]);
        close(fds[1]);
        return;
    }
    if (pid == 0) {
        close(fds[0]);
        int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        // The write end stays open across exec, and Xvfb is told its descriptor number.
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        // Reached only when exec failed; 127 is what the parent looks for below. _exit skips the
        // exit handlers copied from the test program.
        _exit(127);
    }
    // With this copy open, the read would never see the pipe close when the child dies.
    close(fds[1]);
    std::string number;
    TRead read = ReadDisplayNumber(fds[0], number, 10000);
    close(fds[0]);
    if (read != TRead::Number) {
        // After a timeout the child is still running and is killed at once. After a closed pipe it
        // gets 2 s to end by itself, so that its own exit status can be read.
        int status = Reap(pid, read == TRead::Timeout ? 0 : 2000);
        bool missing = read == TRead::Closed && WIFEXITED(status) && WEXITSTATUS(status) == 127;
        FReason = missing ? "no X server on DISPLAY and Xvfb is not installed"
              : read == TRead::Closed ? "no X server on DISPLAY and Xvfb stopped before it was ready"
                                      : "no X server on DISPLAY and Xvfb did not start within 10 s";
        return;
    }
    // Set only on success, so the destructor leaves a failed start alone. An answer of "99" and a
    // newline becomes ":99".
    FPid = pid;
    while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.pop_back();
    FDisplay = ":" + number;
    setenv("DISPLAY", FDisplay.c_str(), 1);
    FUsable = true;
}

TXServer::~TXServer() {
    if (FPid <= 0) return;
    kill(FPid, SIGTERM);
    Reap(FPid, 2000);
}

} // namespace windowtest
