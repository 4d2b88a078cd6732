// A daemon whose PostgreSQL server goes away while it runs (pg_ctl stop -m
// immediate) and comes back: the database server listens on 127.0.0.1 and
// asks for the password the server configuration holds encoded, the clients
// talk to the daemon over TCP. And the runner's outage bookkeeping alone.
#include "standins/appserver/AppServerClass.h"
#include "standins/appserver/AppServerStore.h"
#include "standins/appserver/PgJobQueue.h"
#include "standins/appserver/StoreOutage.h"

#include "platform/remote/RemoteError.h"
#include "platform/remote/SocketConnection.h"
#include "platform/rtl/Text.h"
#include "platform/variant/ComObj.h"
#include "services/PasswordCodec.h"
#include "tests/standins/appserver/JobRunnerRecord.h"
#include "tests/standins/appserver/PgDaemonInstallation.h"
#include "tests/standins/appserver/TempFolder.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/PostgresServer.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace kqxr {
namespace {

using namespace std::chrono_literals;
using vcl::Variant;

const std::string kProgram = std::string(KQXR_BUILD_DIR) + "/bin/kqxr-appserver";
const char* const kPassword = "Outage-pw-7Qz";

TEST(StoreOutage, LogsAnOutageOnceAndWaitsLongerAtEachTry) {
    std::vector<std::string> lines;
    TStoreOutage outage(100ms, 1000ms);
    outage.SetLog([&](const std::string& line) { lines.push_back(line); });
    outage.Answered();
    EXPECT_TRUE(lines.empty()) << "no outage, nothing to say";
    const std::chrono::milliseconds waits[] = {100ms, 200ms, 400ms, 800ms, 1000ms, 1000ms};
    for (const auto wait : waits) EXPECT_EQ(outage.Failed("gone"), wait);
    ASSERT_EQ(lines.size(), 1u) << "one line for the outage, none per try";
    EXPECT_NE(lines[0].find("gone"), std::string::npos) << lines[0];
    outage.Answered();
    outage.Answered();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("after 6 failed tries"), std::string::npos) << lines[1];
    EXPECT_EQ(outage.Failed("gone again"), 100ms) << "a new outage starts from the shortest wait";
    EXPECT_EQ(lines.size(), 3u);
}

class DatabaseOutage : public ::testing::Test {
protected:
    void SetUp() override {
        Pg = test_support::TPostgresServer::OnLoopback(kPassword);
        if (!Pg) GTEST_SKIP() << test_support::TPostgresServer::Missing();
        Pg->Sql("CREATE DATABASE relvane");
        Conninfo = Pg->TcpConninfo("relvane");
        const std::string root = Folder.Path();
        testing::WritePgDaemonInstallation(root, Conninfo, EncodePassword(kPassword));
        Daemon = std::make_unique<test_support::TChildProcess>(
            kProgram, std::vector<std::string>{"--install", root, "--listen", "127.0.0.1:0", "--poll", "20",
                                               "--runner", "d1", "--stop-grace", "100"});
        Port = test_support::ListeningPort(Daemon->Line());
        ASSERT_GT(Port, 0) << "the daemon did not start";
    }
    std::string Reports() const { return Folder.Path() + "server/Reports/"; }
    std::string LogText() const {
        std::ifstream log(Folder.Path() + "server/Log/kqxr-appserver.log");
        std::stringstream text;
        text << log.rdbuf();
        return text.str();
    }
    // Waits (bounded) until `done` holds.
    template <class T> static bool Eventually(T done, std::chrono::seconds limit = 30s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() >= end) return false;
            std::this_thread::sleep_for(20ms);
        }
        return true;
    }
    void Configure(vcl::TSocketConnection& midas) const {
        midas.SetAddress("127.0.0.1");
        midas.SetPort(Port);
        midas.SetServerName(kAppServerProgID);
        midas.SetConnectTimeout(5000);
        midas.SetCallTimeout(20000);
    }
    std::string Request(vcl::TSocketConnection& midas, const char* what) const {
        Variant record = testing::Record(testing::kCode, 0, testing::At(2026, 3, 10, 9), what);
        return midas.AppServer().CallRef("Request", record).AsString();
    }
    int Count(const std::string& sql) {
        TPgJobQueue queue(Conninfo, kPassword);
        return static_cast<int>(queue.Db().Run("counting", sql.c_str()).Int(0, 0));
    }

    testing::TTempFolder Folder;
    test_support::ScopedEnv ReportsEnv{"JOBRUNNER_TEST_REPORTS", Folder.Path() + "server/Reports"};
    std::unique_ptr<test_support::TPostgresServer> Pg;
    std::string Conninfo;
    std::unique_ptr<test_support::TChildProcess> Daemon;
    int Port = 0;
};

TEST_F(DatabaseOutage, TheDaemonRefusesClientsWhileItIsAwayAndCarriesOnOnceItIsBack) {
    vcl::TSocketConnection before;
    Configure(before);
    before.Open();
    const std::string running = Request(before, "wait");
    ASSERT_EQ(running, "00000001") << before.AppServer().Get("ErrorDescript").AsString();
    ASSERT_TRUE(Eventually([&] { return std::filesystem::exists(Reports() + running + "0001-started.txt"); }));

    Pg->StopImmediately();
    // A client that connects now is refused with the reason; the form then
    // reports the error and says it has no application server (E;000006).
    vcl::TSocketConnection during;
    Configure(during);
    try {
        during.Open();
        ADD_FAILURE() << "a server object was made without its database server";
    } catch (const vcl::EOleException& e) {
        EXPECT_NE(e.Message().find("PostgreSQL"), std::string::npos) << e.Message();
        EXPECT_NE(e.ErrorCode, vcl::RPC_E_DISCONNECTED) << "refused, not cut off: " << e.Message();
    }
    // One connected before: "Request" answers "ERROR" (the form's E;000013)
    // at once, and nothing is acknowledged that was not committed.
    EXPECT_EQ(vcl::UpperCase(Request(before, "ok")), "ERROR");
    EXPECT_NE(before.AppServer().Get("ErrorDescript").AsString().find("PostgreSQL"), std::string::npos);

    // The running job ends while the database server is away: its runner
    // keeps the outcome until it can record it.
    test_support::WriteFile(Reports() + "release", "go");
    ASSERT_TRUE(Eventually([&] { return std::filesystem::exists(Reports() + running + "0001.html"); }));
    ASSERT_TRUE(Eventually([&] { return LogText().find("not logged again") != std::string::npos; }))
        << LogText();

    // The outage goes on for a while, long enough for several tries.
    std::this_thread::sleep_for(1s);
    Pg->Start();
    vcl::TSocketConnection after;
    Configure(after);
    ASSERT_TRUE(Eventually([&] {
        try {
            after.Open();
            return true;
        } catch (const vcl::EOleException&) {
            return false;
        }
    }));
    const std::string queued = Request(after, "ok");
    // A new number, after the first; the identity may skip some after the
    // database server's crash (PostgreSQL logs sequences ahead).
    ASSERT_EQ(queued.size(), 8u) << after.AppServer().Get("ErrorDescript").AsString();
    EXPECT_GT(queued, running);
    ASSERT_TRUE(Eventually([&] { return Count("SELECT COUNT(*) FROM JOBS WHERE STATUS = 'DONE'") == 2; }))
        << LogText();
    Daemon->Signal(SIGTERM);
    EXPECT_EQ(Daemon->Wait(10000), 0);

    EXPECT_EQ(Count("SELECT COUNT(*) FROM JOBS"), 2) << "the job refused during the outage is not there";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM JOB_RUNS WHERE STATUS = 'DONE' AND RUN_NO = 1"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM JOB_RUNS"), 2);
    const std::string log = LogText();
    for (const std::string& job : {running, queued}) {
        const std::regex done("job " + job + " run 1 DONE");
        EXPECT_EQ(std::distance(std::sregex_iterator(log.begin(), log.end(), done), std::sregex_iterator()), 1)
            << job << "\n" << log;
    }
    EXPECT_EQ(log.find("running again"), std::string::npos) << "the held job was run a second time";
    const std::regex outage("not logged again"), back(R"(working again after (\d+) failed tries)");
    EXPECT_EQ(std::distance(std::sregex_iterator(log.begin(), log.end(), outage), std::sregex_iterator()), 1)
        << "one line for the outage, not one per try\n" << log;
    std::smatch tries;
    ASSERT_TRUE(std::regex_search(log, tries, back)) << log;
    // Tries wait ever longer (up to 5 s); a runner trying at every 20 ms
    // tick would make hundreds in the seconds the outage lasts.
    EXPECT_GE(std::stoi(tries[1].str()), 2) << log;
    EXPECT_LT(std::stoi(tries[1].str()), 25) << log;
    EXPECT_EQ(log.find(kPassword), std::string::npos) << "the password is in the log";
    EXPECT_EQ(LogText().find(EncodePassword(kPassword)), std::string::npos);
}

} // namespace
} // namespace kqxr
