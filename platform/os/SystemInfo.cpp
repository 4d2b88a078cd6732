/*
 * Wraps POSIX calls for the host name, user, clock, sleep and environment so that callers get
 * plain values. The text functions fall back to another source or an empty text instead of
 * reporting an error, and nothing is kept between calls.
 */
#include "platform/os/SystemInfo.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace vcl {

namespace {

constexpr std::size_t ComputerNameLength = 15;

} // namespace

std::string GetComputerNameText() {
    char buffer[HOST_NAME_MAX + 1] = {};
    // One byte is held back, so the zeroed buffer stays terminated even when the name is cut.
    if (::gethostname(buffer, sizeof buffer - 1) != 0)
        return {};
    std::string name(buffer);
    if (name.size() > ComputerNameLength)
        name.resize(ComputerNameLength);
    return name;
}

std::string GetUserNameText() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 1024);
    passwd entry{};
    passwd* found = nullptr;
    int rc;
    // ERANGE means the buffer is too small, so it is doubled and the call repeated. From 1 MiB on
    // the loop gives up and $USER is used.
    while ((rc = ::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found)) ==
               ERANGE &&
           buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    if (rc == 0 && found && found->pw_name && *found->pw_name)
        return found->pw_name;
    return GetEnvironmentVariable("USER");
}

std::string GetTempDirectory() {
    std::string dir = GetEnvironmentVariable("TMPDIR");
    if (dir.empty())
        dir = "/tmp";
    if (dir.back() != '/')
        dir += '/';
    return dir;
}

Int64 GetTickCount64() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    // For example, 2 s and 500000000 ns give 2500.
    return static_cast<Int64>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

LongWord GetTickCount() { return static_cast<LongWord>(GetTickCount64()); }

void Sleep(LongWord milliseconds) {
    timespec left{static_cast<time_t>(milliseconds / 1000),
                  static_cast<long>(milliseconds % 1000) * 1000000};
    // nanosleep writes the unslept time back into `left`, so after a signal only the remainder is
    // slept.
    while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

std::string GetEnvironmentVariable(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value ? value : "";
}

} // namespace vcl
