// The installed programs end to end: kqxr-shell loads the installed module,
// drives its controller through a script and writes the transcript; the
// form reaches the application server in process or over the socket to a
// running kqxr-appserver.
#include "tests/e2e/E2eSupport.h"
#include "tests/support/LoopbackPort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

namespace e2e_test {
namespace {


// One installation for the tests that do not change it.
const std::string& SharedInstallation() {
    static const std::string install = NewInstallation();
    return install;
}

TEST(ShellRunTest, OpenShowCancelNotifiesInOrderAndGivesResultCodeTwo) {
    const TShellRun run = RunShell(SharedInstallation(), Script(OpenShowCancelSteps()));
    EXPECT_EQ(run.ExitCode, 0) << run.Text();
    EXPECT_EQ(run.Notifications(), (std::vector<int>{256, 272, 288, 304})) << run.Text();
    ASSERT_EQ(run.Of("create").size(), 1u) << run.Text();
    EXPECT_EQ(run.Of("create")[0]["result"], 0);
    const std::vector<Json> results = run.Of("result");
    ASSERT_EQ(results.size(), 1u) << run.Text();
    EXPECT_EQ(results[0]["code"], 2) << "Cancel";
    EXPECT_TRUE(run.Of("error").empty()) << run.Text();
    EXPECT_TRUE(run.Of("dialog").empty()) << run.Text();
    // The result is read at 304, so it follows that notification.
    const auto& events = run.Events;
    auto notify304 = std::find_if(events.begin(), events.end(), [](const Json& e) {
        return e["event"] == "notify" && e["code"] == 304;
    });
    ASSERT_NE(notify304, events.end());
    ASSERT_NE(notify304 + 1, events.end());
    EXPECT_EQ((*(notify304 + 1))["event"], "result");
}

TEST(ShellRunTest, TheFormStartsThroughTheHostObjectAndItsServices) {
    const TShellRun run = RunShell(SharedInstallation(), Script(OpenShowCancelSteps()));
    std::vector<std::string> members;
    for (const Json& call : run.Of("host_call"))
        members.push_back(call["object"].get<std::string>() + "." + call["member"].get<std::string>());
    for (const char* expected : {"Host.Com_Counter", "Com_Counter.GetSysInfo", "Host.Com_Validator",
                                 "Host.VersionType", "Host.ProductID", "Com_Validator.CheckValue"})
        EXPECT_NE(std::find(members.begin(), members.end(), expected), members.end())
            << expected << " missing from\n" << run.Text();
    // The program master is asked for the program code of the module file.
    bool askedForProgram = false;
    for (const Json& call : run.Of("host_call"))
        if (call["member"] == "CheckValue" && call["args"][0] == "ADMMB")
            askedForProgram = call["args"][3]["items"][0] == "KQXR52";
    EXPECT_TRUE(askedForProgram) << run.Text();
}

TEST(ShellRunTest, ControllerOperationsAnswerAsTheyShouldThroughTheShell) {
    const TShellRun run = RunShell(SharedInstallation(), Script(Json::parse(R"([
        {"run_params": null},
        {"create": true},
        {"create": true},
        {"run_params": null},
        {"run_params": 5},
        {"run_params": [0, [0, [false, ["A"]]]]},
        {"receive": {"type": 5, "data": [0]}},
        {"receive": {"type": 9, "data": [0]}},
        {"receive": {"type": 6, "data": [0]}},
        {"program_info": true},
        {"show": true}, {"hide": true}, {"show": true},
        {"free": true},
        {"program_info": true},
        {"run_params": [0, [0, [false, ["A"]]]]},
        {"receive": {"type": 5, "data": [0]}},
        {"destroy": true},
        {"create": true}
    ])")));
    // Before the first create there is no controller: that step is an error.
    const std::vector<Json> errors = run.Of("error");
    ASSERT_EQ(errors.size(), 1u) << run.Text();
    EXPECT_EQ(errors[0]["step"], 0);
    EXPECT_EQ(run.ExitCode, 1);

    std::vector<int> creates;
    for (const Json& c : run.Of("create")) creates.push_back(c["result"].get<int>());
    // A second CreateForm is refused; after destroy the export makes a new
    // controller, whose form starts afresh.
    EXPECT_EQ(creates, (std::vector<int>{0, -1, 0}));

    std::vector<int> runParams, receives;
    for (const Json& r : run.Of("run_params")) runParams.push_back(r["result"].get<int>());
    for (const Json& r : run.Of("receive")) receives.push_back(r["result"].get<int>());
    EXPECT_EQ(runParams, (std::vector<int>{-1, -1, 0, -1}));
    EXPECT_EQ(receives, (std::vector<int>{0, 0, -1, -1}));

    const std::vector<Json> infos = run.Of("program_info");
    ASSERT_EQ(infos.size(), 2u) << run.Text();
    EXPECT_EQ(infos[0]["result"], 0);
    EXPECT_EQ(infos[0]["info"]["items"], Json::array({"ADMIN", "DEMO", "KQXR52", "应收账款报表"}))
        << run.Text();
    EXPECT_EQ(infos[1]["result"], -1);

    // No hooks stacked by the second create: one 272 per showing.
    // The last form goes when the shell ends.
    EXPECT_EQ(run.Notifications(), (std::vector<int>{256, 272, 288, 272, 288, 304, 256, 304}))
        << run.Text();
}

// Queued dialog answers go to the dialogs in order; one naming a button the
// dialog lacks is spent on it; a dialog without an answer is closed.
TEST(ShellRunTest, DialogsTakeTheQueuedAnswersInOrder) {
    const TShellRun run = RunShell(SharedInstallation(), Script(Json::parse(R"([
        {"answer_dialog": "OK"},
        {"answer_dialog": "Retry"},
        {"create": true}
    ])"), Json::array({"ADMIN", "DEMO", "VKRDEMO"})));
    // The three-element start-up shows three dialogs and fails.
    const std::vector<Json> dialogs = run.Of("dialog");
    ASSERT_EQ(dialogs.size(), 3u) << run.Text();
    EXPECT_EQ(dialogs[0]["answer"], "OK");
    EXPECT_EQ(dialogs[0]["buttons"], Json::array({"OK"}));
    EXPECT_EQ(dialogs[0]["kind"], "mtError");
    EXPECT_TRUE(dialogs[1]["answer"].is_null());
    EXPECT_TRUE(dialogs[2]["answer"].is_null());
    const std::vector<Json> errors = run.Of("error");
    ASSERT_EQ(errors.size(), 1u) << run.Text();
    EXPECT_EQ(errors[0]["step"], 1) << "the unusable answer is the second step's";
    EXPECT_EQ(run.Of("create")[0]["result"], -1);
    EXPECT_EQ(run.ExitCode, 1);
}

TEST(ShellRunTest, ModalStepsRunInsideTheModalFormOfTheirClass) {
    const TShellRun run = RunShell(SharedInstallation(), Script(Json::parse(R"([
        {"create": true},
        {"show": true},
        {"modal": "TMessageForm", "steps": [{"dump": "OK"}, {"click": "OK"}]},
        {"key": "Ctrl+Alt+V"},
        {"key": "Ctrl+Alt+V"},
        {"click": "btnCancel"}
    ])")));
    EXPECT_EQ(run.ExitCode, 0) << run.Text();
    // The first module-properties box ran the steps (its OK button dumped,
    // then pressed); the second one nobody answered.
    const std::vector<Json> modals = run.Of("modal");
    ASSERT_EQ(modals.size(), 1u) << run.Text();
    EXPECT_EQ(modals[0]["class"], "TMessageForm");
    EXPECT_EQ(modals[0]["result"], "mrOk");
    const std::vector<Json> dumps = run.Of("dump");
    ASSERT_EQ(dumps.size(), 1u) << run.Text();
    EXPECT_EQ(dumps[0]["name"], "OK");
    EXPECT_TRUE(dumps[0]["visible"].get<bool>());
    const std::vector<Json> dialogs = run.Of("dialog");
    ASSERT_EQ(dialogs.size(), 1u) << run.Text();
    EXPECT_TRUE(dialogs[0]["answer"].is_null());
    EXPECT_EQ(run.Notifications(), (std::vector<int>{256, 272, 288, 304}));
}

// Steps that cannot run are reported with their index and the script goes on.
TEST(ShellRunTest, StepsThatCannotRunAreReportedAndTheScriptGoesOn) {
    struct TCase {
        const char* Step;
        const char* Text; // part of the error text
    } cases[] = {
        {R"({"bogus": true})", "no known kind"},
        {R"({"show": true, "hide": true})", "does one thing"},
        {R"({"text": "edPrintDate"})", "needs \"value\""},
        {R"({"click": "btnCancel", "value": 1})", "takes no member"},
        {R"({"key": "Ctrl+Meta+V"})", "unknown modifier"},
        {R"({"key": "F13"})", "unknown key"},
        {R"({"click": "btnNowhere"})", "no component \"btnNowhere\""},
        {R"({"dump": "pgOption.Nothing"})", "no component \"Nothing\""},
        {R"({"focus": "lblToday"})", "cannot take the focus"},
        {R"({"text": "btnOk", "value": "x"})", "no text to type into"},
        {R"({"select": "lstCondition", "index": 3})", "has no item 3"},
        {R"({"check": "edPrintDate", "value": true})", "no Checked state"},
        {R"({"page": "btnOk"})", "not a page"},
        {R"({"answer_date": "2024-13-01"})", ""},
        {R"({"create": false})", "takes true"},
    };
    Json steps = Json::array({Json{{"create", true}}, Json{{"show", true}}});
    for (const TCase& c : cases) steps.push_back(Json::parse(c.Step));
    steps.push_back(Json{{"dump", "edPrintDate"}});
    steps.push_back(Json{{"click", "btnCancel"}});
    const TShellRun run = RunShell(SharedInstallation(), Script(steps));
    EXPECT_EQ(run.ExitCode, 1);
    const std::vector<Json> errors = run.Of("error");
    ASSERT_EQ(errors.size(), std::size(cases)) << run.Text();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(errors[i]["step"], static_cast<int>(i) + 2) << cases[i].Step;
        EXPECT_NE(errors[i]["text"].get<std::string>().find(cases[i].Text), std::string::npos)
            << cases[i].Step << ": " << errors[i]["text"];
    }
    EXPECT_EQ(run.Of("dump").size(), 1u) << "the steps after the failures ran";
    EXPECT_EQ(run.Notifications(), (std::vector<int>{256, 272, 288, 304}));
}

TEST(ShellRunTest, ThreeParametersReportTheMissingElementThenNoServer) {
    const TShellRun run =
        RunShell(SharedInstallation(), Script(Json::parse(R"([{"create": true}])"),
                                              Json::array({"ADMIN", "DEMO", "VKRDEMO"})));
    ASSERT_EQ(run.Of("create").size(), 1u) << run.Text();
    EXPECT_EQ(run.Of("create")[0]["result"], -1);
    const std::vector<Json> dialogs = run.Of("dialog");
    ASSERT_EQ(dialogs.size(), 3u) << run.Text();
    // E;000038 is repeated by the connection's configuration (which repeats
    // the messages recorded so far), then E;000006.
    auto trimmed = [](const Json& text) {
        std::string s = text.get<std::string>();
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    };
    EXPECT_EQ(trimmed(dialogs[0]["text"]), trimmed(dialogs[1]["text"])) << run.Text();
    EXPECT_NE(dialogs[1]["text"], dialogs[2]["text"]);
    EXPECT_EQ(run.Notifications(), (std::vector<int>{256, 304})) << "the form closes itself";
}

TEST(ShellRunTest, AModuleFileOfAnotherProgramIsRefusedByTheForm) {
    const std::string& install = SharedInstallation();
    const std::string other = install + "client/bin/X12345C.so";
    std::filesystem::copy_file(install + "client/bin/KQXR52C.so", other,
                               std::filesystem::copy_options::overwrite_existing);
    const TShellRun run = RunShell(install, Script(Json::parse(R"([{"create": true}])")),
                                   {"--module", other});
    ASSERT_EQ(run.Of("create").size(), 1u) << run.Text();
    EXPECT_EQ(run.Of("create")[0]["result"], 0) << "the start-up itself succeeds";
    EXPECT_EQ(run.Of("dialog").size(), 1u) << run.Text();
    EXPECT_EQ(run.Notifications(), (std::vector<int>{256, 304})) << run.Text();
    bool askedForProgram = false;
    for (const Json& call : run.Of("host_call"))
        if (call["member"] == "CheckValue" && call["args"][0] == "ADMMB")
            askedForProgram = call["args"][3]["items"][0] == "X12345";
    EXPECT_TRUE(askedForProgram) << "the program code comes from the file name\n" << run.Text();
}

// The socket path: the client configuration names a server that is not
// this machine's 127.0.0.1, so the form connects to kqxr-appserver.
class SocketPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        Install = NewInstallation();
        SetIniValue(Install + "client/RelvaneC.ini", "Server Information", "ComputerName", "localhost");
    }
    // The daemon chooses its port; the client configuration follows it.
    std::unique_ptr<TDaemon> StartServer(int port = 0) {
        auto daemon = std::make_unique<TDaemon>(Install, port);
        UsePort(daemon->Port());
        return daemon;
    }
    void UsePort(int port) {
        SetIniValue(Install + "client/RelvaneC.ini", "Server Information", "ServerPort",
                    std::to_string(port));
    }
    std::string Install;
};

TEST_F(SocketPathTest, TheFormOpensAgainstARunningServer) {
    auto daemon = StartServer();
    const TShellRun run = RunShell(Install, Script(OpenShowCancelSteps()));
    EXPECT_EQ(run.ExitCode, 0) << run.Text();
    ASSERT_EQ(run.Of("create").size(), 1u) << run.Text();
    EXPECT_EQ(run.Of("create")[0]["result"], 0) << run.Text();
    EXPECT_TRUE(run.Of("dialog").empty()) << run.Text();
    EXPECT_EQ(run.Notifications(), (std::vector<int>{256, 272, 288, 304}));
}

TEST_F(SocketPathTest, WithoutAServerTheFormReportsItAndCloses) {
    UsePort(FreeLoopbackPort());
    const TShellRun run = RunShell(Install, Script(OpenShowCancelSteps()));
    ASSERT_EQ(run.Of("create").size(), 1u) << run.Text();
    EXPECT_EQ(run.Of("create")[0]["result"], -1);
    EXPECT_FALSE(run.Of("dialog").empty()) << run.Text();
    EXPECT_EQ(run.Notifications(), (std::vector<int>{256, 304})) << run.Text();
}

// Open against the server, then let the test act on the server before the
// form is shown (showing loads the scheme list from the server).
Json OpenWaitShowCancel(const std::string& flag) {
    Json steps = Json::array();
    steps.push_back({{"create", true}});
    steps.push_back({{"wait_for", flag}});
    steps.push_back({{"show", true}});
    steps.push_back({{"dump", "lstCondition"}});
    steps.push_back({{"click", "btnCancel"}});
    return Script(steps);
}

// The server goes away after the form connected: the next call over the
// connection fails, the form says so and the shell carries on to the end.
TEST_F(SocketPathTest, AServerKilledBetweenCallsIsReportedAndTheFormStillCloses) {
    auto daemon = StartServer();
    const std::string flag = Install + "server-gone";
    TShellProcess shell(Install, OpenWaitShowCancel(flag));
    ASSERT_TRUE(shell.WaitForEvent("create"));
    daemon->Kill();
    std::ofstream(flag) << "go";
    const TShellRun run = shell.Finish();
    ASSERT_EQ(run.Of("create").size(), 1u) << run.Text();
    EXPECT_EQ(run.Of("create")[0]["result"], 0) << run.Text();
    EXPECT_FALSE(run.Of("dialog").empty()) << "the failed call is reported\n" << run.Text();
    EXPECT_TRUE(run.Of("error").empty()) << run.Text();
    EXPECT_EQ(run.Notifications(), (std::vector<int>{256, 272, 288, 304})) << run.Text();
}

// A server restarted on the same port between two calls: the connection is
// made again and the call goes through.
TEST_F(SocketPathTest, AServerRestartedBetweenCallsIsReachedAgain) {
    auto daemon = StartServer(test_support::RestartableLoopbackPort());
    const int port = daemon->Port();
    const std::string flag = Install + "server-back";
    TShellProcess shell(Install, OpenWaitShowCancel(flag));
    ASSERT_TRUE(shell.WaitForEvent("create"));
    daemon.reset();
    daemon = StartServer(port);
    std::ofstream(flag) << "go";
    const TShellRun run = shell.Finish();
    EXPECT_EQ(run.ExitCode, 0) << run.Text();
    EXPECT_TRUE(run.Of("dialog").empty()) << run.Text();
    EXPECT_EQ(run.Notifications(), (std::vector<int>{256, 272, 288, 304})) << run.Text();
}

} // namespace
} // namespace e2e_test
