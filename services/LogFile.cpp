/*
 * Appends one line per call to a file in a Log folder, opening and closing the file each time, so
 * no descriptor or lock is held between calls. The name is checked before any folder is created,
 * and a refused name leaves the disk untouched.
 */
#include "services/LogFile.h"

#include "platform/os/DynLib.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace kqxr {

namespace {

bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Unsigned matters: as signed char, UTF-8 bytes from 0x80 up would be negative and fail the
    // test against 0x20.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
    return true;
}

bool WriteAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        // write may take only part: if 60 of 100 bytes go out, the next round offers the remaining
        // 40.
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

bool AppendLogLine(const std::string& rootFolder, const std::string& fileName,
                   const std::string& line) noexcept {
    try {
        if (rootFolder.empty() || !IsPlainFileName(fileName)) return false;
        std::string folder = vcl::IncludeTrailingPathDelimiter(rootFolder) + "Log/";
        if (!vcl::DirectoryExists(folder) && !vcl::ForceDirectories(folder)) return false;
        std::string data = line + "\r\n";
        int fd = ::open((folder + fileName).c_str(),
                        O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0) return false;
        bool written = WriteAll(fd, data);
        // Closed in its own statement, because "written && close(fd)" would leak the descriptor
        // after a failed write.
        bool closed = ::close(fd) == 0;
        return written && closed;
    } catch (...) {
        return false;
    }
}

std::string HostProgramFolder() noexcept {
    try {
        return vcl::ExtractFilePath(vcl::GetModuleFileName(nullptr));
    } catch (...) {
        return std::string();
    }
}

} // namespace kqxr
