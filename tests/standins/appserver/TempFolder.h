// A fresh folder under the temporary folder, removed with everything in it.
#pragma once

#include "platform/os/SystemInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace kqxr::testing {

class TTempFolder {
public:
    TTempFolder() {
        std::string pattern = vcl::GetTempDirectory() + "kqxr-appserver-XXXXXX";
        if (::mkdtemp(pattern.data()))
            FPath = pattern + "/";
        EXPECT_FALSE(FPath.empty()) << "mkdtemp failed";
    }
    ~TTempFolder() {
        std::error_code ignored;
        if (!FPath.empty())
            std::filesystem::remove_all(FPath, ignored);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    const std::string& Path() const { return FPath; } // ends in "/"

private:
    std::string FPath;
};

} // namespace kqxr::testing
