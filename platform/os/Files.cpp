/*
 * Answers questions about files and folders and makes small changes to them through POSIX calls
 * and std::filesystem. System failures are reported by false or an empty string, without the
 * reason. The functions share no state, and each one asks the file system afresh.
 */
#include "platform/os/Files.h"

#include <cerrno>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vcl {

bool FileExists(const std::string& name) {
    struct stat st {};
    // Devices and FIFOs count as files here, although ReadFileText refuses them.
    return !name.empty() && ::stat(name.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const std::string& name) {
    struct stat st {};
    return !name.empty() && ::stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ForceDirectories(const std::string& folder) {
    if (folder.empty())
        return false;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The outcome is judged by looking again, because create_directories() also returns false when
    // the folder was already there.
    return DirectoryExists(folder);
}

bool DeleteFile(const std::string& name) {
    // DirectoryExists follows links, so a link that points to a folder is not removed either.
    return !name.empty() && !DirectoryExists(name) && ::unlink(name.c_str()) == 0;
}

std::string GetCurrentDir() {
    std::vector<char> buffer(256);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            return {};
        buffer.resize(buffer.size() * 2);
    }
    std::string dir(buffer.data());
    // The root folder already ends in "/" and must not become "//".
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    return dir;
}

bool ReadFileText(const std::string& name, std::string& text) {
    text.clear();
    // Non-blocking so that a FIFO under the name cannot hang the open; it
    // changes nothing for the regular files that are read.
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st {};
    // Asked of the open descriptor and not of the name, so the answer holds for the very file that
    // is read below.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) {
        // The size is a hint only: the file may grow or shrink while read.
        text.resize(static_cast<std::size_t>(st.st_size) + 1);
        std::size_t used = 0;
        // The buffer has one byte more than the reported size: a file of 100 bytes is read in full
        // and the next read returns 0 without the buffer having to grow. An interrupted read is
        // simply repeated.
        for (;;) {
            if (used == text.size())
                text.resize(text.size() * 2);
            const ssize_t n = ::read(fd, text.data() + used, text.size() - used);
            if (n > 0) {
                used += static_cast<std::size_t>(n);
            } else if (n == 0) {
                break;
            } else if (errno != EINTR) {
                ok = false;
                break;
            }
        }
        text.resize(ok ? used : 0);
    }
    ::close(fd);
    return ok;
}

} // namespace vcl
