// Helpers shared by several test programs: an environment variable set for
// one test, and writing a scratch file.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace test_support {

// Sets (or, with nullopt, removes) an environment variable until destroyed.
class ScopedEnv {
public:
    ScopedEnv(std::string name, std::optional<std::string> value) : FName(std::move(name)) {
        if (const char* old = std::getenv(FName.c_str())) FOld = old;
        Apply(value);
    }
    ~ScopedEnv() { Apply(FOld); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Apply(const std::optional<std::string>& value) {
        if (value) ::setenv(FName.c_str(), value->c_str(), 1);
        else ::unsetenv(FName.c_str());
    }
    std::string FName;
    std::optional<std::string> FOld;
};

// Writes content to name, making its folders first.
inline void WriteFile(const std::string& name, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(name).parent_path());
    std::ofstream(name, std::ios::binary | std::ios::trunc) << content;
}

// The whole content of a file; "" when it cannot be read.
inline std::string ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace test_support
