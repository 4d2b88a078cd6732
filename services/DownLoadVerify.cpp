/*
 * Opens a candidate library once and judges it by its mode and its first 20 bytes, both taken
 * through that one descriptor, so they describe the same file even if the name is replaced
 * meanwhile. The tests run from file kind over permissions to ELF identity; the first to fail
 * fills Why and ends the check.
 */
#include "services/DownLoadVerify.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace kqxr {

namespace {

#if defined(__x86_64__)
constexpr unsigned NativeMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr unsigned NativeMachine = EM_AARCH64;
#elif defined(__i386__)
constexpr unsigned NativeMachine = EM_386;
#else
#error "the native ELF machine of this architecture is not known"
#endif

// The pointer size of this build decides, so a 32-bit process expects ELFCLASS32 even on a 64-bit
// kernel.
constexpr unsigned char NativeClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char NativeData =
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;

} // namespace

bool VerifyUnpackedLibrary(const std::string& FileName, std::string& Why) {
    int fd = ::open(FileName.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        Why = errno == ELOOP ? "it is a link" : std::string("it cannot be opened: ") + std::strerror(errno);
        return false;
    }
    struct stat st{};
    const bool stated = ::fstat(fd, &st) == 0;
    // e_ident, e_type and e_machine lie at the same places in both classes.
    unsigned char header[EI_NIDENT + 4] = {};
    // A failed fstat gives -1 without reading. Nothing below needs the descriptor, so it is closed
    // before the first return.
    const ssize_t n = stated ? ::read(fd, header, sizeof header) : -1;
    ::close(fd);
    if (!stated || !S_ISREG(st.st_mode)) {
        Why = "it is not a plain file";
        return false;
    }
    // Mode 0755 passes; 0775 and 0666 are refused.
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        Why = "others may change it";
        return false;
    }
    // The full count is required because the tests below index up to the last header byte.
    if (n != static_cast<ssize_t>(sizeof header) || std::memcmp(header, ELFMAG, SELFMAG) != 0) {
        Why = "it is not a library";
        return false;
    }
    if (header[EI_CLASS] != NativeClass || header[EI_DATA] != NativeData) {
        Why = "it is a library for another machine";
        return false;
    }
    const bool little = header[EI_DATA] == ELFDATA2LSB;
    // Joins two bytes in the file's own order: 03 00 in a little-endian file gives 3, ET_DYN.
    auto half = [&](int at) {
        return little ? header[at] | (header[at + 1] << 8) : (header[at] << 8) | header[at + 1];
    };
    if (half(EI_NIDENT) != ET_DYN) {
        Why = "it is not a shared library";
        return false;
    }
    if (static_cast<unsigned>(half(EI_NIDENT + 2)) != NativeMachine) {
        Why = "it is a library for another machine";
        return false;
    }
    Why.clear();
    return true;
}

} // namespace kqxr
