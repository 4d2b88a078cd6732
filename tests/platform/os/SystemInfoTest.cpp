/*
 * Checks the host name, user name, temp folder, environment and tick count calls against what the
 * system itself reports or against variables that ScopedEnv sets and then puts back.
 */
#include "platform/os/SystemInfo.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <climits>

#include <unistd.h>

using namespace vcl;

namespace {

TEST(SystemInfo, ComputerNameIsTheHostNameCut) {
    // The zeroed buffer and the size one less than it leave a terminator even if the name fills
    // the space.
    char host[HOST_NAME_MAX + 1] = {};
    ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
    const std::string name = GetComputerNameText();
    EXPECT_FALSE(name.empty());
    EXPECT_LE(name.size(), 15u);
    EXPECT_EQ(std::string(host).substr(0, 15), name);
}

TEST(SystemInfo, UserNameIsKnown) { EXPECT_FALSE(GetUserNameText().empty()); }

TEST(SystemInfo, TempDirectoryFromTmpdir) {
    const std::pair<std::optional<std::string>, std::string> cases[] = {
        {"/var/scratch", "/var/scratch/"},
        {"/var/scratch/", "/var/scratch/"},
        {"", "/tmp/"},
        {std::nullopt, "/tmp/"},
    };
    for (const auto& [value, expected] : cases) {
        ostest::ScopedEnv env("TMPDIR", value);
        EXPECT_EQ(GetTempDirectory(), expected) << value.value_or("(unset)");
    }
}

TEST(SystemInfo, EnvironmentVariables) {
    ostest::ScopedEnv set("VCL_OS_TEST_VALUE", "a=b c");
    EXPECT_EQ(GetEnvironmentVariable("VCL_OS_TEST_VALUE"), "a=b c");
    ostest::ScopedEnv unset("VCL_OS_TEST_UNSET", std::nullopt);
    EXPECT_EQ(GetEnvironmentVariable("VCL_OS_TEST_UNSET"), "");
}

TEST(SystemInfo, SleepLetsTheTickCountAdvance) {
    const Int64 before = GetTickCount64();
    const LongWord before32 = GetTickCount();
    Sleep(25);
    EXPECT_GE(GetTickCount64() - before, 25);
    // Unsigned subtraction wraps, so a 32-bit count that passes zero during the sleep still gives
    // the right difference: 10 - 4294967290 is 16.
    EXPECT_GE(LongWord(GetTickCount() - before32), 25u);
}

} // namespace
