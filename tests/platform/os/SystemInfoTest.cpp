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

// The tick count is monotonic and its 32-bit form is the low half of the
// 64-bit one (how long Sleep waits is a matter for a benchmark, not a test).
TEST(SystemInfo, TickCountsAreMonotonicAndAgree) {
    Int64 previous = GetTickCount64();
    for (int i = 0; i < 1000; ++i) {
        const Int64 wide = GetTickCount64();
        const LongWord narrow = GetTickCount();
        const Int64 after = GetTickCount64();
        ASSERT_GE(wide, previous);
        ASSERT_LE(wide, after);
        // The narrow read lies between the two wide ones.
        EXPECT_LE(LongWord(narrow - static_cast<LongWord>(wide)), LongWord(after - wide));
        previous = after;
        if (i == 500)
            Sleep(1);
    }
}

} // namespace
