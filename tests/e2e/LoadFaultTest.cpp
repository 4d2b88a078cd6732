// The installed daemon under load and faults, on the loopback only and
// bounded in count and time: fifty clients submitting while the daemon is
// killed and started again (every acknowledged job is stored exactly once),
// a stopped daemon (the form's call fails with the time-out message), a
// hundred silent sockets (a real client is still served) and a full daemon
// (the form says the server is busy, not that its settings are wrong).
#include "tests/e2e/E2eSupport.h"

#include "platform/remote/RemoteError.h"
#include "platform/remote/Socket.h"
#include "platform/remote/SocketConnection.h"
#include "platform/rtl/Exception.h"
#include "platform/variant/Variant.h"
#include "tests/support/SmallJobRecord.h"
#include "tests/support/SqliteQuery.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <map>
#include <mutex>
#include <regex>
#include <thread>

namespace e2e_test {
namespace {

using Clock = std::chrono::steady_clock;

const std::vector<std::string> kNoJobs{"--jobs", "off"};

void Configure(vcl::TSocketConnection& midas, int port) {
    midas.SetAddress("127.0.0.1");
    midas.SetPort(port);
    midas.SetServerName("ReveveVovuzavA.dmReportCounter");
    midas.SetConnectTimeout(2000);
    midas.SetCallTimeout(10000);
}

TEST(LoadFaultTest, EveryAcknowledgedJobIsStoredOnceAcrossAKillAndARestart) {
    const std::string install = NewInstallation();
    auto daemon = std::make_unique<TDaemon>(install, 0, "127.0.0.1", kNoJobs);
    const int port = daemon->Port();
    constexpr int kClients = 50, kPerClient = 20;
    const auto deadline = Clock::now() + std::chrono::seconds(60);

    std::mutex lock;
    std::map<std::string, std::string> acknowledged; // marker -> job number
    std::atomic<int> answered{0}, failed{0}, afterRestart{0};
    std::atomic<bool> restarted{false};
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c)
        clients.emplace_back([&, c] {
            vcl::TSocketConnection midas;
            Configure(midas, port);
            try {
                midas.Open();
            } catch (const vcl::Exception& e) {
                ADD_FAILURE() << "client " << c << " could not open: " << e.Message();
                return;
            }
            const vcl::Variant server = midas.AppServer();
            // Each client goes on until kPerClient of its jobs are
            // acknowledged (or the deadline): a failed call takes a new
            // marker, since it may have been stored, so a slow restart (a
            // sanitizer build) cannot use up a client's submissions.
            int done = 0;
            for (int s = 0; done < kPerClient && Clock::now() < deadline; ++s) {
                const std::string marker = "c" + std::to_string(c) + "-s" + std::to_string(s);
                try {
                    const std::string answer = vcl::VarToStr(
                        server.Call("Request", test_support::SmallJobRecord(marker)));
                    ASSERT_NE(answer, "ERROR") << marker;
                    std::lock_guard<std::mutex> hold(lock);
                    acknowledged[marker] = answer;
                    ++answered;
                    ++done;
                    if (restarted) ++afterRestart;
                } catch (const vcl::EOleException& e) {
                    // Lost on the way, or no daemon to reconnect to: not
                    // acknowledged, so it may or may not be stored.
                    EXPECT_EQ(e.ErrorCode, vcl::RPC_E_DISCONNECTED) << e.Message();
                    ++failed;
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
            }
        });

    while (answered < kClients * kPerClient / 3 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    daemon->Kill();
    daemon = std::make_unique<TDaemon>(install, port, "127.0.0.1", kNoJobs);
    restarted = true;
    for (std::thread& t : clients)
        t.join();
    daemon->Kill();

    std::map<std::string, std::vector<std::string>> stored; // marker -> job numbers
    const std::regex markerPattern("c[0-9]+-s[0-9]+");
    for (const auto& row : test_support::QueryRows(install + "data/company.sqlite",
                                                   "SELECT JOB_NO, RECORD FROM JOBS")) {
        std::smatch m;
        ASSERT_TRUE(std::regex_search(row[1], m, markerPattern)) << row[1];
        stored[m.str()].push_back(row[0]);
    }
    for (const auto& [marker, numbers] : stored)
        EXPECT_EQ(numbers.size(), 1u) << marker << " stored more than once";
    for (const auto& [marker, number] : acknowledged) {
        ASSERT_EQ(stored.count(marker), 1u) << marker << " was acknowledged as " << number
                                            << " but is not stored";
        EXPECT_EQ(stored[marker].front(), number) << marker;
    }
    EXPECT_GT(afterRestart.load(), 0) << "no client was served by the restarted daemon";
    std::cout << "[ load     ] " << acknowledged.size() << " acknowledged, " << stored.size()
              << " stored, " << failed.load() << " calls failed by the kill" << std::endl;
}

// The steps of a queued job's submission; the flag file lets the test stop
// the daemon between showing the form and pressing OK.
Json SubmitAfter(const std::string& flag) {
    Json steps = Json::parse(R"([
        {"create": true},
        {"show": true},
        {"dump": "btnOk"}
    ])");
    steps.push_back({{"wait_for", flag}});
    for (const Json& step : SubmitReceivableSteps()) steps.push_back(step);
    steps.push_back({{"click", "btnCancel"}}); // the form stays open after the failure
    return Script(steps);
}

TEST(LoadFaultTest, AStoppedServerGivesTheSubmissionsTimeOutMessage) {
    const std::string install = NewInstallation();
    TDaemon daemon(install, 0, "127.0.0.1", kNoJobs);
    const std::string client = install + "client/RelvaneC.ini";
    SetIniValue(client, "Server Information", "ComputerName", "localhost");
    SetIniValue(client, "Server Information", "ServerPort", std::to_string(daemon.Port()));
    SetIniValue(client, "Server Information", "CallTimeOut", "2");
    const std::string flag = install + "server-stopped";
    TShellProcess shell(install, SubmitAfter(flag));
    ASSERT_TRUE(shell.WaitForEvent("dump"));
    daemon.Signal(SIGSTOP);
    std::ofstream(flag) << "go";
    const TShellRun run = shell.Finish();
    daemon.Signal(SIGCONT);
    ASSERT_TRUE(run.Of("error").empty()) << run.Text();
    bool timedOut = false;
    for (const Json& dialog : run.Of("dialog")) {
        const std::string text = dialog["text"];
        timedOut |= text.find("作业提交失败") != std::string::npos &&
                    text.find("did not answer \"Request\" within 2000 ms") != std::string::npos;
    }
    EXPECT_TRUE(timedOut) << run.Text();
    EXPECT_EQ(run.Notifications(), (std::vector<int>{256, 272, 288, 304})) << run.Text();
}

TEST(LoadFaultTest, AHundredSilentSocketsDoNotStopARealClient) {
    const std::string install = NewInstallation();
    TDaemon daemon(install, 0, "127.0.0.1", kNoJobs);
    std::vector<vcl::TSocket> silent;
    for (int i = 0; i < 100; ++i)
        silent.push_back(vcl::TSocket::Connect("127.0.0.1", daemon.Port(), 2000));
    vcl::TSocketConnection midas;
    Configure(midas, daemon.Port());
    midas.Open();
    const vcl::Variant power = midas.AppServer().Call(
        "GetPower", vcl::VarArrayOf({"VKRDEMO", "ADMIN", "KQXR52", ""}));
    EXPECT_EQ(vcl::VarToStr(power[0]), "ADMIN");
    EXPECT_NE(vcl::VarToStr(midas.AppServer().Call("Request", test_support::SmallJobRecord("m"))),
              "ERROR");
}

TEST(LoadFaultTest, AFullServerIsReportedAsBusyNotAsABadSetting) {
    const std::string install = NewInstallation();
    SetIniValue(install + "server/RelvaneS.ini", "AppServer", "MaxConnections", "1");
    TDaemon daemon(install, 0, "127.0.0.1", kNoJobs);
    SetIniValue(install + "client/RelvaneC.ini", "Server Information", "ComputerName", "localhost");
    SetIniValue(install + "client/RelvaneC.ini", "Server Information", "ServerPort",
                std::to_string(daemon.Port()));
    vcl::TSocketConnection first; // takes the one place
    Configure(first, daemon.Port());
    first.Open();
    const TShellRun run = RunShell(install, Script(OpenShowCancelSteps()));
    ASSERT_EQ(run.Of("create").size(), 1u) << run.Text();
    EXPECT_EQ(run.Of("create")[0]["result"], -1);
    bool busy = false, settings = false;
    for (const Json& dialog : run.Of("dialog")) {
        const std::string text = dialog["text"];
        busy |= text.find("应用服务器忙碌中") != std::string::npos;
        settings |= text.find("请检查客户端设置") != std::string::npos;
    }
    EXPECT_TRUE(busy) << run.Text();
    EXPECT_FALSE(settings) << run.Text();
}

} // namespace
} // namespace e2e_test
