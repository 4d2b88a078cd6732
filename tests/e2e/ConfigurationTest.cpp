// The installation's real client configuration decides where the form looks
// for the application server: a server on another loopback address is
// followed, and a configured server that does not answer is reported with
// the shell's catalogue text for E;000006 in the platform's error dialog;
// both log folders exist.
#include "tests/e2e/E2eSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace e2e_test {
namespace {

class ConfigurationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Install = NewInstallation();
        SetIniValue(Install + "client/RelvaneC.ini", "Server Information", "ComputerName",
                    "127.0.0.2");
    }
    void UsePort(int port) {
        SetIniValue(Install + "client/RelvaneC.ini", "Server Information", "ServerPort",
                    std::to_string(port));
    }
    std::string Install;
};

// The alert logs go below ClientPath, the file update's log below the host
// program's folder: the installation makes both, so the administrator
// finds them where the documentation says.
TEST_F(ConfigurationTest, TheInstallationMakesBothLogFolders) {
    for (const char* folder : {"client/Log", "client/bin/Log"})
        EXPECT_TRUE(std::filesystem::is_directory(Install + folder)) << folder;
}

TEST_F(ConfigurationTest, AServerOnAnotherLoopbackAddressIsFollowed) {
    TDaemon daemon(Install, 0, "127.0.0.2");
    UsePort(daemon.Port());
    const TShellRun run = RunShell(Install, Script(OpenShowCancelSteps()));
    ASSERT_EQ(run.Of("create").size(), 1u) << run.Text();
    EXPECT_EQ(run.Of("create")[0]["result"], 0) << run.Text();
    EXPECT_TRUE(run.Of("dialog").empty()) << run.Text();
}

TEST_F(ConfigurationTest, AConfiguredServerThatDoesNotAnswerShowsTheCatalogueText) {
    UsePort(FreeLoopbackPort());
    const TShellRun run = RunShell(Install, Script(OpenShowCancelSteps()));
    ASSERT_EQ(run.Of("create").size(), 1u) << run.Text();
    EXPECT_EQ(run.Of("create")[0]["result"], -1);
    bool asked = false;
    for (const Json& call : run.Of("host_call"))
        if (call["member"] == "GetMessage" && call["args"][0] == "E" && call["args"][1] == "000006")
            asked = true;
    EXPECT_TRUE(asked) << "the text comes from the shell's catalogue\n" << run.Text();
    bool shown = false;
    for (const Json& dialog : run.Of("dialog"))
        if (dialog["kind"] == "mtError" &&
            dialog["text"].get<std::string>().find("无法连接应用服务器") != std::string::npos)
            shown = true;
    EXPECT_TRUE(shown) << run.Text();
    EXPECT_EQ(run.Notifications(), (std::vector<int>{256, 304})) << run.Text();
}

} // namespace
} // namespace e2e_test
