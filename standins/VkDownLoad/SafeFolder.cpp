/*
 * Splits names into checked parts and walks them one folder at a time, each step opened relative
 * to the descriptor of the step before. File work then goes through the descriptor of the folder
 * reached, so renaming a parent in between does not redirect it. FPath serves error messages,
 * while the system calls after the first open use FFd. Names given to the file methods are
 * expected to be single parts, as SplitRelativeName yields them.
 */
#include "standins/VkDownLoad/SafeFolder.h"

#include "services/VKDownLoadApi.h"
#include "standins/VkDownLoad/DownLoadFailure.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace vkdownload {

using namespace kqxr;

namespace {

// Reads errno at the time of the call, so it must run before anything else that could change
// errno.
std::string SystemError(const std::string& what, const std::string& name) {
    return what + " [" + name + "]: " + std::strerror(errno);
}

} // namespace

// Turns "\s_pkg\kqxr52s.so.zip" into "s_pkg" and "kqxr52s.so.zip"; with RefuseAbsolute set the
// same name is refused for its leading separator. An empty name gives an empty list.
std::vector<std::string> SplitRelativeName(const std::string& Name, bool RefuseAbsolute) {
    const bool absolute = !Name.empty() && (Name[0] == '/' || Name[0] == '\\');
    if (RefuseAbsolute && absolute)
        throw TDownLoadFailure(vkdeRefused, "[" + Name + "] is an absolute name");
    std::vector<std::string> parts;
    std::string part;
    auto flush = [&] {
        if (part.empty()) return;
        if (part == "." || part == "..")
            throw TDownLoadFailure(vkdeRefused, "[" + Name + "] names a place outside its folder");
        if (part.find(':') != std::string::npos)
            throw TDownLoadFailure(vkdeRefused, "[" + Name + "] names a drive");
        parts.push_back(part);
        part.clear();
    };
    // Bytes are compared as unsigned, so the bytes of a UTF-8 character, 0x80 and up, are not
    // mistaken for control characters.
    for (char c : Name) {
        if (c == '/' || c == '\\') {
            flush();
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            throw TDownLoadFailure(vkdeRefused, "[" + Name + "] holds a control character");
        } else {
            part += c;
        }
    }
    // The last part has no separator after it and would be lost without this call.
    flush();
    return parts;
}

TSafeFolder::TSafeFolder(const std::string& Path)
    : FFd(::open(Path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), FPath(Path) {
    if (FFd < 0) throw TDownLoadFailure(vkdeIO, SystemError("Cannot open the folder", Path));
}

// The source is left with -1, which the destructor skips, so the descriptor is closed once.
TSafeFolder::TSafeFolder(TSafeFolder&& other) noexcept : FFd(other.FFd), FPath(std::move(other.FPath)) {
    other.FFd = -1;
}

// Swapping hands the old descriptor to other, whose destructor closes it.
TSafeFolder& TSafeFolder::operator=(TSafeFolder&& other) noexcept {
    std::swap(FFd, other.FFd);
    std::swap(FPath, other.FPath);
    return *this;
}

TSafeFolder::~TSafeFolder() {
    if (FFd >= 0) ::close(FFd);
}

TSafeFolder TSafeFolder::Below(const std::vector<std::string>& Parts, bool Create) const {
    // Starts from a duplicate, so the result owns its own descriptor and outlives this object.
    // With empty Parts it is this same folder.
    int fd = ::dup(FFd);
    if (fd < 0) throw TDownLoadFailure(vkdeIO, SystemError("Cannot open the folder", FPath));
    TSafeFolder current(fd, FPath);
    for (const std::string& part : Parts) {
        const std::string path = current.FPath + (current.FPath.ends_with('/') ? "" : "/") + part;
        // An existing name is accepted here; the open that follows decides whether it really is a
        // folder.
        if (Create && ::mkdirat(current.FFd, part.c_str(), 0755) != 0 && errno != EEXIST)
            throw TDownLoadFailure(vkdeIO, SystemError("Cannot make the folder", path));
        int next = ::openat(current.FFd, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            // The fstatat below may overwrite errno, so the open's error is kept and put back for
            // the message.
            const int error = errno;
            struct stat st{};
            if (::fstatat(current.FFd, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
                throw TDownLoadFailure(vkdeRefused, "Cannot open the folder [" + path + "]: it is a link");
            errno = error;
            throw TDownLoadFailure(error == ENOENT ? vkdeNotFound : vkdeIO,
                                   SystemError("Cannot open the folder", path));
        }
        // The temporary takes over the previous level's descriptor and closes it at the end of
        // this statement.
        current = TSafeFolder(next, path);
    }
    return current;
}

bool TSafeFolder::HasFile(const std::string& Name) const {
    struct stat st{};
    return ::fstatat(FFd, Name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
}

// Seconds is left untouched on false; fractions of a second are dropped.
bool TSafeFolder::FileTime(const std::string& Name, long long& Seconds) const {
    struct stat st{};
    if (::fstatat(FFd, Name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
        return false;
    Seconds = static_cast<long long>(st.st_mtim.tv_sec);
    return true;
}

std::string TSafeFolder::ReadFile(const std::string& Name, std::size_t MaxSize) const {
    const std::string path = FPath + (FPath.ends_with('/') ? "" : "/") + Name;
    int fd = ::openat(FFd, Name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // With O_NOFOLLOW a link as the last part fails with ELOOP, which is reported as a refusal
        // rather than an I/O error.
        const int code = (errno == ENOENT) ? vkdeNotFound : (errno == ELOOP ? vkdeRefused : vkdeIO);
        throw TDownLoadFailure(code, SystemError("Cannot open the file", path));
    }
    // Closes the descriptor on return and on each throw below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // Type and size are taken from the open descriptor, so they belong to the file that is read,
    // and the size limit applies before memory is allocated.
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        throw TDownLoadFailure(vkdeIO, "[" + path + "] is not a plain file");
    if (static_cast<std::size_t>(st.st_size) > MaxSize)
        throw TDownLoadFailure(vkdeUnsupported, "[" + path + "] is too large");
    std::string data(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t done = 0;
    // A read may deliver less than asked, so it repeats until the size seen by fstat is reached.
    // An end of file before that counts as a failure.
    while (done < data.size()) {
        ssize_t n = ::read(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw TDownLoadFailure(vkdeIO, SystemError("Cannot read the file", path));
        done += static_cast<std::size_t>(n);
    }
    return data;
}

void TSafeFolder::ReplaceFile(const std::string& Name, const std::string& Data, unsigned Mode) const {
    const std::string path = FPath + (FPath.ends_with('/') ? "" : "/") + Name;
    // One generator per thread, so calls in parallel need no lock.
    static thread_local std::mt19937_64 random{std::random_device{}()};
    std::string temp;
    int fd = -1;
    // O_EXCL makes a taken temporary name fail with EEXIST, and another number is tried, up to 16
    // times. Other errors end the loop at once.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = "." + Name + "." + std::to_string(random() % 1000000000ULL) + ".part";
        // The mask removes write access for group and others and the special bits: 0777 becomes
        // 0755, 0644 stays.
        fd = ::openat(FFd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, Mode & 0755);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) throw TDownLoadFailure(vkdeIO, SystemError("Cannot write the file", path));
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < Data.size()) {
        ssize_t n = ::write(fd, Data.data() + done, Data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else done += static_cast<std::size_t>(n);
    }
    // The mode asked for, not the one the umask left.
    ok = ok && ::fchmod(fd, Mode & 0755) == 0;
    // Closes even after a failed write, and counts a close error as failure, since a delayed write
    // error can surface there. The rename must not happen then.
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::renameat(FFd, temp.c_str(), FFd, Name.c_str()) != 0) {
        // The text is built before unlinkat can change errno.
        const std::string reason = SystemError("Cannot write the file", path);
        ::unlinkat(FFd, temp.c_str(), 0);
        throw TDownLoadFailure(vkdeIO, reason);
    }
}

std::vector<std::string> TSafeFolder::Files() const {
    std::vector<std::string> names;
    // fdopendir takes over the descriptor and closedir closes it, so it gets a duplicate and FFd
    // stays open. Both share one read position, hence the rewind: without it a second call would
    // start at the end.
    int fd = ::dup(FFd);
    if (fd < 0) throw TDownLoadFailure(vkdeIO, SystemError("Cannot list the folder", FPath));
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        throw TDownLoadFailure(vkdeIO, SystemError("Cannot list the folder", FPath));
    }
    ::rewinddir(dir);
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != ".." && HasFile(name)) names.push_back(name);
    }
    ::closedir(dir);
    // readdir promises no order; UnZipFilesOrDir relies on this one when it unpacks a folder of
    // archives.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace vkdownload
