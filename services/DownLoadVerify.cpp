#include "services/DownLoadVerify.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <type_traits>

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

constexpr bool Native64 = sizeof(void*) == 8;
constexpr unsigned char NativeClass = Native64 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char NativeData =
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;

using Ehdr = std::conditional_t<Native64, Elf64_Ehdr, Elf32_Ehdr>;
using Phdr = std::conditional_t<Native64, Elf64_Phdr, Elf32_Phdr>;
using Dyn = std::conditional_t<Native64, Elf64_Dyn, Elf32_Dyn>;

// A copy of the structure at Offset, false when it does not lie inside Image.
template <class T>
bool ReadAt(std::string_view Image, std::uint64_t Offset, T& Out) {
    if (Offset > Image.size() || Image.size() - Offset < sizeof(T)) return false;
    std::memcpy(&Out, Image.data() + Offset, sizeof(T));
    return true;
}

bool Refuse(std::string& Why, const char* Text) {
    Why = Text;
    return false;
}

} // namespace

bool CheckLibraryImage(std::string_view Image, std::string& Why) {
    // The class and byte order are checked first: only then the native
    // structures below describe the image.
    if (Image.size() < EI_NIDENT || std::memcmp(Image.data(), ELFMAG, SELFMAG) != 0)
        return Refuse(Why, "it is not a library");
    if (static_cast<unsigned char>(Image[EI_CLASS]) != NativeClass ||
        static_cast<unsigned char>(Image[EI_DATA]) != NativeData)
        return Refuse(Why, "it is a library for another machine");
    Ehdr header;
    if (!ReadAt(Image, 0, header)) return Refuse(Why, "it is not a library");
    if (header.e_type != ET_DYN) return Refuse(Why, "it is not a shared library");
    if (header.e_machine != NativeMachine) return Refuse(Why, "it is a library for another machine");
    if (header.e_phnum == 0 || header.e_phentsize != sizeof(Phdr))
        return Refuse(Why, "its program headers are damaged");
    for (unsigned i = 0; i < header.e_phnum; ++i) {
        Phdr segment;
        if (!ReadAt(Image, header.e_phoff + std::uint64_t{i} * sizeof(Phdr), segment))
            return Refuse(Why, "its program headers are damaged");
        if (segment.p_type == PT_INTERP) return Refuse(Why, "it is a program, not a library");
        if (segment.p_type != PT_DYNAMIC) continue;
        const std::uint64_t count = segment.p_filesz / sizeof(Dyn);
        for (std::uint64_t k = 0; k < count; ++k) {
            Dyn entry;
            if (!ReadAt(Image, segment.p_offset + k * sizeof(Dyn), entry))
                return Refuse(Why, "its dynamic section is damaged");
            if (entry.d_tag == DT_NULL) break;
            if (entry.d_tag == DT_FLAGS_1 && (entry.d_un.d_val & DF_1_PIE) != 0)
                return Refuse(Why, "it is a program, not a library");
        }
    }
    Why.clear();
    return true;
}

bool VerifyUnpackedLibrary(const std::string& FileName, std::string& Why) {
    int fd = ::open(FileName.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        Why = errno == ELOOP ? "it is a link" : std::string("it cannot be opened: ") + std::strerror(errno);
        return false;
    }
    struct stat st{};
    const bool stated = ::fstat(fd, &st) == 0;
    if (!stated || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Refuse(Why, "it is not a plain file");
    }
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        ::close(fd);
        return Refuse(Why, "others may change it");
    }
    std::string image(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = 0;
    while (got < image.size()) {
        const ssize_t n = ::read(fd, image.data() + got, image.size() - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    image.resize(got);
    return CheckLibraryImage(image, Why);
}

} // namespace kqxr
