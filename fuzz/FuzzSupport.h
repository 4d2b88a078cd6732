// What the fuzz targets share: a check that stops the run, and a scratch
// folder per process for the targets that need files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

namespace fuzz {

// A broken property of the code under test: the fuzzer saves the input.
inline void Check(bool condition) {
    if (!condition)
        __builtin_trap();
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A fresh folder below /tmp for this process, ending in "/"; made on the
// first call.
inline const std::string& ScratchFolder() {
    static const std::string folder = [] {
        std::string pattern = "/tmp/kqxr_fuzz_XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        return pattern + "/";
    }();
    return folder;
}

inline std::string WriteFile(const std::string& name, std::string_view bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return name;
}

} // namespace fuzz
