// Fixtures for the service tests: a scratch installation with its own
// registry file, environment variables set for one test, and log reading.
#pragma once

#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"

#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace services_test {

using test_support::ScopedEnv;

inline std::string ReadWholeFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteWholeFile(const std::string& name, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(name).parent_path());
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << content;
}

// The lines of a log file with their "[timestamp] " prefix removed; a line
// that holds a CR LF of its own counts as two.
inline std::vector<std::string> LogTexts(const std::string& file) {
    std::vector<std::string> lines;
    std::string text = ReadWholeFile(file);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.front() == '[') {
            std::size_t close = line.find("] ");
            if (close != std::string::npos) line.erase(0, close + 2);
        }
        lines.push_back(line);
        start = end + 2;
    }
    return lines;
}

inline std::string TodayText(const char* format) {
    return vcl::FormatDateTime(format, vcl::Date());
}

// A scratch installation: a folder with a registry file that VKR_REGISTRY
// names and a temporary folder that TMPDIR names, for one test. The system
// code page is 936 unless a test sets VKR_ACP itself.
class TInstallation {
public:
    TInstallation()
        : FRoot(MakeRoot()), FRegistry("VKR_REGISTRY", FRoot + "registry.ini"),
          FTemp("TMPDIR", FRoot + "tmp/"), FAcp("VKR_ACP", std::string("936")) {
        std::filesystem::create_directories(FRoot + "tmp");
    }
    ~TInstallation() {
        std::error_code ec;
        std::filesystem::remove_all(FRoot, ec);
    }
    TInstallation(const TInstallation&) = delete;
    TInstallation& operator=(const TInstallation&) = delete;

    // The scratch folder, ending in "/".
    const std::string& Root() const { return FRoot; }
    std::string Client() const { return FRoot + "client/"; }
    std::string Server() const { return FRoot + "server/"; }
    std::string Temp() const { return FRoot + "tmp/"; }

    // Writes the installation key with these values (an absent key when
    // `values` is nullopt).
    void SetRegistry(const std::optional<std::map<std::string, std::string>>& values) const {
        std::string text = "[HKEY_LOCAL_MACHINE\\Software\\Other]\nX=1\n";
        if (values) {
            text += "[HKEY_LOCAL_MACHINE\\Software\\VKR\\Relvane]\n";
            for (const auto& [name, value] : *values)
                text += name + "=" + value + "\n";
        }
        WriteWholeFile(FRoot + "registry.ini", text);
    }
    // The usual installation: both paths set, one shared profile.
    void SetStandardRegistry() const {
        SetRegistry(std::map<std::string, std::string>{
            {"ClientPath", Client()}, {"ServerPath", Server()}, {"ProfileType", "0"}});
    }
    std::string Write(const std::string& relativeName, const std::string& content) const {
        WriteWholeFile(FRoot + relativeName, content);
        return FRoot + relativeName;
    }

private:
    static std::string MakeRoot() {
        std::string pattern = testing::TempDir() + "kqxr_services_XXXXXX";
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        return pattern + "/";
    }
    std::string FRoot;
    ScopedEnv FRegistry;
    ScopedEnv FTemp;
    ScopedEnv FAcp;
};

} // namespace services_test
