// The project driver as a newcomer meets it: asking for help succeeds and
// lists the commands on standard output; an unknown command fails with the
// list on standard error.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct TRun {
    int Status = -1;
    std::string Out;
};

// Runs the driver with the arguments; its standard error is dropped or
// taken instead of its standard output.
TRun Driver(const std::string& args, bool takeErrors = false) {
    const std::filesystem::path root =
        std::filesystem::weakly_canonical(std::filesystem::path(KQXR_TEST_DATA) / "../../..");
    const std::string command = "/bin/bash '" + (root / "kqxr").string() + "' " + args +
                                (takeErrors ? " 2>&1 >/dev/null" : " 2>/dev/null");
    TRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) run.Out += buffer.data();
    const int status = ::pclose(pipe);
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(DriverTest, HelpSucceedsAndAnUnknownCommandFails) {
    for (const char* ask : {"--help", "-h", "help", ""}) {
        const TRun run = Driver(ask);
        EXPECT_EQ(run.Status, 0) << ask;
        for (const char* command : {"./kqxr deps", "./kqxr build", "./kqxr test", "./kqxr demo"})
            EXPECT_NE(run.Out.find(command), std::string::npos) << ask << ": " << command << "\n" << run.Out;
    }
    const TRun wrong = Driver("frobnicate", true);
    EXPECT_EQ(wrong.Status, 2);
    EXPECT_NE(wrong.Out.find("unknown command 'frobnicate'"), std::string::npos) << wrong.Out;
    EXPECT_NE(wrong.Out.find("./kqxr test"), std::string::npos) << wrong.Out;
}

} // namespace
