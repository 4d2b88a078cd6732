// bench_convert_text IN OUT: GBK file in, Big5 file out through the
// language library beside this program (bin/Vklanguage.so), a block of
// lines at a time, as OpenCC's command-line tool works.
// bench_convert_text --peak PROGRAM ARGS...: runs the program and prints
// its peak resident size in KB.
//
// Both serve bench_code_pages's file-to-file benchmarks. The program links
// nothing but the C library: a child started straight from the benchmark
// would inherit the benchmark's peak size (the kernel carries the peak of
// the address space a vfork child leaves at exec), a child of this small
// process starts from almost nothing.
#include "localization/TranslatorApi.h"

#include <dlfcn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

int Peak(char** argv) {
    const pid_t pid = fork();
    if (pid < 0) return 1;
    if (pid == 0) {
        execvp(argv[0], argv);
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return 1;
    std::printf("%ld\n", usage.ru_maxrss);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::string(argv[1]) == "--peak") return Peak(argv + 2);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s IN OUT\n", argv[0]);
        return 2;
    }
    const std::string self = argv[0];
    const std::string folder = self.substr(0, self.rfind('/') + 1);
    void* library = dlopen((folder + "bin/Vklanguage.so").c_str(), RTLD_NOW);
    auto fn = library ? reinterpret_cast<TLanguageConvertFn>(dlsym(library, "GBtoBIG5")) : nullptr;
    FILE* in = std::fopen(argv[1], "rb");
    FILE* out = std::fopen(argv[2], "wb");
    if (fn == nullptr || in == nullptr || out == nullptr) {
        std::fprintf(stderr, "%s: cannot open the library or the files\n", argv[0]);
        return 1;
    }
    std::vector<char> buffer(1024 * 1024);
    std::string block, carry, converted;
    for (;;) {
        const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), in);
        block.swap(carry);
        block.append(buffer.data(), n);
        const std::size_t cut = n == 0 ? block.size() : block.rfind('\n') + 1;
        carry.assign(block, cut);
        block.resize(cut);
        if (!block.empty()) {
            converted.resize(block.size() + 16);
            const int length = fn(block.data(), static_cast<int>(block.size()), converted.data(),
                                  static_cast<int>(converted.size()));
            if (length < 0 || length > static_cast<int>(converted.size())) {
                std::fprintf(stderr, "%s: the conversion failed (%d)\n", argv[0], length);
                return 1;
            }
            std::fwrite(converted.data(), 1, static_cast<std::size_t>(length), out);
        }
        if (n == 0) break;
    }
    std::fclose(in);
    return std::fclose(out) == 0 ? 0 : 1;
}
