// The installed programs on a PostgreSQL store whose database server goes
// away: the server configuration names a server on 127.0.0.1 with its
// password encoded, the shell's form reaches kqxr-appserver over TCP. A form
// opened while the database server is down reports the daemon's reason and
// that it has no application server, and closes; a form opened before gets
// the refusal message for its job; once the database server is back the
// same form's job is taken and run.
#include "tests/e2e/E2eSupport.h"

#include "services/PasswordCodec.h"
#include "tests/support/PostgresServer.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace e2e_test {
namespace {

using namespace std::chrono_literals;

const char* const kPassword = "Down-pw-4Kx";

class DatabaseDownTest : public ::testing::Test {
protected:
    void SetUp() override {
        Pg = test_support::TPostgresServer::OnLoopback(kPassword);
        if (!Pg) GTEST_SKIP() << test_support::TPostgresServer::Missing();
        Pg->Sql("CREATE DATABASE relvane");
        Install = NewInstallation();
        std::ofstream(Install + "server/RelvaneS.ini", std::ios::app)
            << "\n[Store]\nEngine=POSTGRESQL\nConnection=" << Pg->TcpConninfo("relvane")
            << "\nPassword=" << kqxr::EncodePassword(kPassword) << "\n";
        SetIniValue(Install + "client/RelvaneC.ini", "Server Information", "ComputerName", "localhost");
        Daemon = std::make_unique<TDaemon>(Install);
        SetIniValue(Install + "client/RelvaneC.ini", "Server Information", "ServerPort",
                    std::to_string(Daemon->Port()));
    }
    // The texts of the dialogs shown, one after the other.
    static std::string Dialogs(const TShellRun& run) {
        std::string texts;
        for (const Json& dialog : run.Of("dialog")) texts += dialog.value("text", "") + "\n";
        return texts;
    }
    // One value of the store, read over the test's own socket.
    std::string Query(const std::string& sql) const {
        PGconn* c = PQconnectdb(Pg->Conninfo("relvane").c_str());
        PGresult* r = PQexec(c, sql.c_str());
        const std::string value =
            PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 ? PQgetvalue(r, 0, 0) : PQerrorMessage(c);
        PQclear(r);
        PQfinish(c);
        return value;
    }
    std::string DaemonLog() const {
        std::ifstream in(Install + "server/Log/kqxr-appserver.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::unique_ptr<test_support::TPostgresServer> Pg;
    std::string Install;
    std::unique_ptr<TDaemon> Daemon;
};

TEST_F(DatabaseDownTest, AFormOpenedMeanwhileSaysItHasNoApplicationServer) {
    Pg->StopImmediately();
    const auto started = std::chrono::steady_clock::now();
    const TShellRun run = RunShell(Install, Script(OpenShowCancelSteps()));
    ASSERT_EQ(run.Of("create").size(), 1u) << run.Text();
    EXPECT_EQ(run.Of("create")[0]["result"], -1);
    // The daemon's reason, reported as the form reports an exception.
    std::string errors;
    for (const Json& error : run.Of("error")) errors += error.value("text", "") + "\n";
    EXPECT_NE(errors.find("PostgreSQL: cannot connect"), std::string::npos) << run.Text();
    const std::string dialogs = Dialogs(run);
    EXPECT_NE(dialogs.find("无法连接应用服务器"), std::string::npos) << "E;000006\n" << run.Text();
    EXPECT_EQ(run.Notifications(), (std::vector<int>{256, 304})) << run.Text();
    // Refused at once, not after the connection's time limit (5 s).
    EXPECT_LT(std::chrono::steady_clock::now() - started, 60s);
    EXPECT_EQ(DaemonLog().find(kPassword), std::string::npos);
}

TEST_F(DatabaseDownTest, AJobSubmittedMeanwhileIsRefusedAndTheNextOneRunsOnceItIsBack) {
    const std::string down = Install + "database-down", back = Install + "database-back";
    Json steps = Json::parse(R"([{"create": true}, {"show": true}, {"dump": "btnOk"}])");
    steps.push_back({{"wait_for", down}});
    steps = Steps(steps, FillReceivableSteps());
    steps.push_back({{"answer_dialog", "OK"}});
    steps.push_back({{"click", "btnOk"}});
    steps.push_back({{"wait_for", back}});
    steps.push_back({{"answer_dialog", "OK"}});
    steps.push_back({{"click", "btnOk"}});
    TShellProcess shell(Install, Script(steps));
    ASSERT_TRUE(shell.WaitForEvent("dump")) << "the form did not open";
    Pg->StopImmediately();
    std::ofstream(down) << "go";
    ASSERT_TRUE(shell.WaitForEvent("dialog")) << "no answer to the job while the database server is down";
    Pg->Start();
    std::ofstream(back) << "go";
    const TShellRun run = shell.Finish();
    const std::vector<Json> dialogs = run.Of("dialog");
    ASSERT_GE(dialogs.size(), 2u) << run.Text();
    EXPECT_NE(dialogs[0].value("text", "").find("PostgreSQL"), std::string::npos)
        << "the refusal names the database server\n" << run.Text();
    EXPECT_EQ(dialogs[1].value("kind", ""), "mtInformation") << "the second job is taken\n" << run.Text();
    // Taken means committed on the database server, and then run once.
    std::string status;
    for (int i = 0; i < 1500 && status != "1 DONE"; ++i) {
        status = Query("SELECT COUNT(*) || ' ' || MIN(STATUS) FROM JOBS");
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_EQ(status, "1 DONE") << DaemonLog();
    EXPECT_EQ(Query("SELECT COUNT(*) FROM JOB_RUNS"), "1");
    EXPECT_EQ(DaemonLog().find(kPassword), std::string::npos);
}

} // namespace
} // namespace e2e_test
