// A scratch client installation for the localization tests: registry key,
// RelvaneC.ini with a user-interface code page, language folders.
#pragma once

#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace localization_test {

using test_support::ScopedEnv;

using test_support::WriteFile;

class TInstallation {
public:
    // Points the registry and system code page variables at this installation, then writes the two
    // files that lead from the registry to the client folder and its code pages. Both defaults are
    // 936, so a test names only what differs.
    TInstallation(const std::string& uiCodePage, const std::string& dbCodePage = "936",
                  const std::string& systemCodePage = "936")
        : FRoot(MakeRoot()), FRegistry("VKR_REGISTRY", FRoot + "registry.ini"),
          FAcp("VKR_ACP", systemCodePage) {
        WriteFile(FRoot + "registry.ini", "[HKEY_LOCAL_MACHINE\\Software\\VKR\\Relvane]\nClientPath=" +
                                              Client() + "\nServerPath=" + FRoot + "server/\n");
        WriteFile(Client() + "RelvaneC.ini", "[CodePage]\nUICodePage=" + uiCodePage +
                                                 "\nDBCodePage=" + dbCodePage + "\n");
    }
    // Runs before the members are destroyed, so the variables are still set while the folder goes.
    // The error code overload keeps a failed removal from throwing out of the destructor.
    ~TInstallation() {
        std::error_code ec;
        std::filesystem::remove_all(FRoot, ec);
    }
    std::string Client() const { return FRoot + "client/"; }
    // A language file of the client side (an empty document will do).
    std::string AddLanguageFile(const std::string& language, const std::string& cls) const {
        std::string name = Client() + "MultiLanguage/" + language + "/" + cls + ".Lng";
        WriteFile(name, "<Root/>");
        return name;
    }
    void AddLanguageFolder(const std::string& language) const {
        std::filesystem::create_directories(Client() + "MultiLanguage/" + language);
    }

private:
    // mkdtemp overwrites the six X characters in place, hence the writable string. The trailing
    // slash is relied on wherever FRoot is joined with a name.
    static std::string MakeRoot() {
        std::string pattern = testing::TempDir() + "kqxr_loc_XXXXXX";
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        return pattern + "/";
    }
    // Must stay before FRegistry, whose initializer already reads it.
    std::string FRoot;
    ScopedEnv FRegistry;
    ScopedEnv FAcp;
};

} // namespace localization_test
