// Scripts that would break a careless reader: kqxr-shell refuses them at
// start-up (exit 3) with a message, instead of overflowing the stack or
// dying of the JSON library's exception.
#include "tests/e2e/E2eSupport.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace e2e_test {
namespace {

TEST(ShellScriptLimits, DeepOrOverflowingScriptsExitThreeWithAMessage) {
    const std::string install = NewInstallation();
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const struct {
        const char* Name;
        std::string Text;
        const char* Part;
    } cases[] = {
        {"deep", R"({"steps":)" + deep + "}", "nested deeper than 200 levels"},
        {"overflow", R"({"params":[1e999],"steps":[]})", "a number past the Double range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string file = install + c.Name + ".json";
        std::ofstream(file) << c.Text;
        test_support::TChildProcess shell(
            "/bin/sh", {"-c", "exec '" + install + "client/bin/kqxr-shell' --install '" + install +
                                  "' --script '" + file + "' --headless 2>&1"});
        const std::string message = shell.Line(60000);
        EXPECT_EQ(shell.Wait(60000), 3);
        EXPECT_NE(message.find(c.Part), std::string::npos) << message;
        EXPECT_NE(message.find("kqxr-shell: " + file), std::string::npos) << message;
    }
}

} // namespace
} // namespace e2e_test
