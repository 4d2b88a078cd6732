// A fresh sample company database in a temporary folder, and the host
// object over it.
#pragma once

#include "standins/shell/CompanyDatabase.h"
#include "standins/shell/CompanySampleData.h"
#include "standins/shell/ShellHost.h"
#include "tests/standins/shell/CompanyEngines.h"

#include "platform/os/SystemInfo.h"
#include "platform/rtl/Exception.h"
#include "platform/variant/Variant.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace kqxr::testing {

// Gives a test its own company database file in a temporary folder, with a host object over it.
// TTempFolder makes the folder and removes it again when it is destroyed. ShellTest::SetUp writes
// the file, opens it, builds the host and wraps it in HostVar, through which the tests make their
// calls.
class TTempFolder {
public:
    TTempFolder() {
        std::string pattern = vcl::GetTempDirectory() + "kqxr-shell-XXXXXX";
        // mkdtemp writes the real name over the six X characters, so it needs the string's own
        // buffer. On failure FPath stays empty.
        if (::mkdtemp(pattern.data()))
            FPath = pattern + "/";
        EXPECT_FALSE(FPath.empty()) << "mkdtemp failed";
    }
    ~TTempFolder() {
        std::error_code ignored;
        // An empty path means that no folder was made. The error code keeps a failed removal from
        // throwing out of the destructor.
        if (!FPath.empty())
            std::filesystem::remove_all(FPath, ignored);
    }
    // A copy would remove the folder while the other object still uses it.
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    const std::string& Path() const { return FPath; } // ends in "/"

private:
    std::string FPath;
};

// The sample company and the host object over it, on an engine.
template <class Base> class TShellTestOf : public Base {
protected:
    // Skips the test when the engine is PostgreSQL and its server is missing.
    void OpenOn(TCompanyEngine engine) {
        const std::optional<TCompanySettings> company = SampleCompany(engine, File());
        if (!company) GTEST_SKIP() << test_support::TPostgresServer::Missing();
        Db = std::make_shared<TCompanyDatabase>(*company);
        Host = std::make_shared<TShellHost>(Db);
        HostVar = vcl::Variant(Host);
    }

    std::string File() const { return Folder.Path() + "company.sqlite"; }
    vcl::Variant Service(const char* name) const { return HostVar.Get(name); }

    // Declared first and so destroyed last: the host and the database are let go before their
    // folder is removed.
    TTempFolder Folder;
    std::shared_ptr<TCompanyDatabase> Db;
    std::shared_ptr<TShellHost> Host;
    vcl::Variant HostVar;
};

// On the SQLite file.
class ShellTest : public TShellTestOf<::testing::Test> {
protected:
    void SetUp() override { OpenOn(TCompanyEngine::Sqlite); }
};

// On both engines: TEST_P, and INSTANTIATE_TEST_SUITE_P(Engines, Suite,
// kBothEngines, EngineName).
class EngineShellTest : public TShellTestOf<::testing::TestWithParam<TCompanyEngine>> {
protected:
    void SetUp() override { OpenOn(GetParam()); }
};

// The message of the EOleException that calling fn raises; "" when it
// raises none.
template <class F> std::string OleError(F fn) {
    // Only EOleException is caught; an exception of another type goes on to the test and fails it.
    try {
        fn();
    } catch (const vcl::EOleException& e) {
        return e.Message();
    }
    return "";
}

} // namespace kqxr::testing
