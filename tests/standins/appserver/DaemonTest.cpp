// The daemon kqxr-appserver on loopback: called over TCP, killed between two
// calls (the second fails clearly and at once), restarted on its port and
// called again with its data intact. Every wait is bounded.
#include "standins/appserver/AppServerClass.h"

#include "platform/os/Files.h"
#include "platform/remote/RemoteError.h"
#include "platform/remote/SocketConnection.h"
#include "platform/rtl/Exception.h"
#include "standins/appserver/SqliteDb.h"
#include "standins/appserver/SqliteStatement.h"
#include "tests/standins/appserver/ServerDatabase.h"
#include "tests/standins/appserver/TempFolder.h"
#include "tests/support/DamagedSqlite.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include "tests/support/ChildProcess.h"
#include "tests/support/LoopbackPort.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

namespace kqxr {
namespace {

using vcl::Variant;
using vcl::VarArrayOf;

// Starts the real server program as a child process and checks it from outside: by calls over a
// loopback socket, by signals, by exit status and by what it writes to its log or standard error.
// A test that makes calls first reads the port from the daemon's first output line, then points a
// client connection at it. The exit statuses form a small contract: 0 for an orderly end, 2 for a
// bad command line and 3 for a database it will not serve. Databases are prepared before the
// daemon starts, because it does not create a missing one.
const std::string kProgram = std::string(KQXR_BUILD_DIR) + "/bin/kqxr-appserver";

class Daemon : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a program that was not
        // built gives this one message instead of a series of child process errors.
        ASSERT_TRUE(vcl::FileExists(kProgram)) << kProgram << " is missing: build kqxr-appserver";
    }
};

// One run of the daemon with its standard output on a pipe.
class TDaemon : public test_support::TChildProcess {
public:
    explicit TDaemon(std::vector<std::string> args) : TChildProcess(kProgram, std::move(args)) {}
    // The port of its first line, or 0 (a failure of the test).
    int ListeningPort() {
        // This takes the first line off the pipe, so it has to come before any other reading of
        // the output, and only once for each daemon. With port 0 on the command line it is the
        // only way to learn the port the system chose.
        const std::string line = Line();
        const int port = test_support::ListeningPort(line);
        if (port == 0) ADD_FAILURE() << "unexpected first line: " << line;
        return port;
    }
};

// Lays out an installation folder with its company database and returns the command line that
// serves it. The restart test calls this twice on one folder and still expects its first row, so
// preparing an existing database has to keep its data.
std::vector<std::string> Install(const testing::TTempFolder& folder, int port) {
    testing::PrepareServerDatabase(folder.Path() + "data/company.sqlite");
    return {"--install", folder.Path(), "--listen", "127.0.0.1:" + std::to_string(port)};
}

void Configure(vcl::TSocketConnection& midas, int port) {
    midas.SetAddress("127.0.0.1");
    midas.SetPort(port);
    midas.SetServerName(kAppServerProgID);
    // Both limits are set so that a daemon that does not answer fails the test instead of holding
    // it.
    midas.SetConnectTimeout(2000);
    midas.SetCallTimeout(10000);
}

// Only the name varies. U1 and KQXR52 are the same values RowCount loads by, so each scheme
// inserted is counted there.
Variant Scheme(const char* name) {
    return VarArrayOf({name, "U1", "20240506", "KQXR52", "edA.text;", "abc\r\n", false});
}

std::string FileText(const std::string& name) {
    std::string text;
    vcl::ReadFileText(name, text);
    return text;
}

// LoadTable has to come first, because it selects the rows that AS_GetRecords then delivers. The
// rows are element 1 of the answer and are counted from 0: one row has the high bound 0 and gives
// 1, none has -1 and gives 0.
int RowCount(const Variant& server) {
    server.Call("LoadTable", VarArrayOf({"U1", "KQXR52"}));
    return vcl::VarArrayHighBound(server.Call("AS_GetRecords", "pvdConSave")[1], 1) + 1;
}

TEST_F(Daemon, SurvivesAKillAndARestartOnItsPort) {
    testing::TTempFolder folder;
    // The port is picked beforehand rather than left to the system, because the second daemon has
    // to listen on the same one.
    auto first = std::make_unique<TDaemon>(Install(folder, test_support::RestartableLoopbackPort()));
    const int port = first->ListeningPort();
    ASSERT_GT(port, 0);

    vcl::TSocketConnection midas;
    Configure(midas, port);
    midas.Open();
    const Variant server = midas.AppServer();
    EXPECT_EQ(server.Call("InsertConTable", Scheme("A")).AsString(), "");
    EXPECT_EQ(RowCount(server), 1);

    first->Signal(SIGKILL);
    // Waiting makes sure the process is gone before the next call and before the port is used
    // again. A death by signal is reported as 128 plus its number, so SIGKILL gives 137.
    EXPECT_EQ(first->Wait(), 128 + SIGKILL);
    // The call comes back with the loss (a hang would end in the run's time-out).
    try {
        // The server object still holds the connection opened before the kill. The error has to
        // name the called member and the lost address, so that a caller can tell a lost connection
        // from a refusal by the server.
        server.Call("InsertConTable", Scheme("B"));
        ADD_FAILURE() << "a call reached a killed server";
    } catch (const vcl::EOleException& e) {
        EXPECT_EQ(e.Member, "InsertConTable");
        EXPECT_EQ(e.ErrorCode, vcl::RPC_E_DISCONNECTED);
        EXPECT_NE(e.Message().find("The connection to the application server at 127.0.0.1:" +
                                   std::to_string(port) + " was lost"),
                  std::string::npos)
            << e.Message();
    }

    TDaemon second(Install(folder, port));
    EXPECT_EQ(second.ListeningPort(), port);
    // The same object is used without another Open, so the call itself has to connect again. The
    // count of 2 below also shows that the failed attempt at B left no row behind.
    EXPECT_EQ(server.Call("InsertConTable", Scheme("B")).AsString(), ""); // reconnected
    EXPECT_EQ(RowCount(server), 2);                                      // A survived the kill
    second.Signal(SIGTERM);
    EXPECT_EQ(second.Wait(), 0);
}

TEST_F(Daemon, AcceptsTheDatabaseFileAndRefusesOtherServers) {
    testing::TTempFolder folder;
    TDaemon daemon({"--db", testing::PrepareServerDatabase(folder.Path() + "jobs.sqlite"), "--listen",
                    "127.0.0.1:0"});
    const int port = daemon.ListeningPort();
    ASSERT_GT(port, 0);
    vcl::TSocketConnection midas;
    Configure(midas, port);
    midas.SetServerName("Other.Server");
    // The refusal comes at Open, before any call, and the same connection object can be opened
    // once the name is right.
    EXPECT_THROW(midas.Open(), vcl::EOleException);
    midas.SetServerName(kAppServerProgID);
    midas.Open();
    EXPECT_EQ(RowCount(midas.AppServer()), 0);
    daemon.Signal(SIGINT);
    EXPECT_EQ(daemon.Wait(), 0);
}

TEST_F(Daemon, BadCommandLinesEndWithStatusTwo) {
    testing::TTempFolder folder;
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--listen", "127.0.0.1:0"},
        {"--db", folder.Path() + "a.sqlite", "--install", folder.Path()},
        {"--install", folder.Path() + "missing"},
        {"--db", folder.Path() + "a.sqlite", "--listen", "127.0.0.1"},
        {"--db", folder.Path() + "a.sqlite", "--listen", "127.0.0.1:70000"},
        {"--db", folder.Path() + "a.sqlite", "--port"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(::testing::PrintToString(args));
        // No signal is sent, so each daemon has to end by itself. The file a.sqlite never exists,
        // yet the status is 2 and not the 3 of a missing database: the command line is judged
        // first.
        TDaemon daemon(args);
        EXPECT_EQ(daemon.Wait(), 2);
    }
    TDaemon version({"--version"});
    // rfind with position 0 matches only at the start of the line, which makes it a test for a
    // prefix.
    EXPECT_EQ(version.Line().rfind("kqxr-appserver 1.", 0), 0u);
    EXPECT_EQ(version.Wait(), 0);
}

TEST_F(Daemon, ServesOnlyASoundDatabaseOfItsOwn) {
    testing::TTempFolder folder;
    const std::string missing = folder.Path() + "missing.sqlite";
    const std::string text = folder.Path() + "text.sqlite";
    std::ofstream(text) << "not a database, but long enough to look like a header of one ...";
    const std::string damaged = testing::PrepareServerDatabase(folder.Path() + "damaged.sqlite");
    {
        // Forty names of 200 characters make 8,000 bytes, more than one page of SQLite's default
        // 4,096, so the last page is not the one with the file header. The block closes the store
        // before the file is damaged.
        TAppServerStore fill(damaged); // more than one page
        for (int i = 0; i < 40; ++i)
            fill.PutPower("U" + std::to_string(i), "*", {std::string(200, 'N'), "", {}});
    }
    test_support::DamageLastSqlitePage(damaged);
    const std::string foreign = folder.Path() + "foreign.sqlite";
    {
        TSqliteDb db(foreign);
        db.Exec("CREATE TABLE GENES (NCONDITION TEXT); CREATE TABLE ADMCP (CP001 TEXT)");
    }
    const struct {
        const char* Name;
        std::vector<std::string> Args;
        int Status;
    } cases[] = {
        {"missing", {"--db", missing, "--check"}, 3},
        {"missing, with --migrate", {"--db", missing, "--migrate", "--check"}, 3},
        {"no database", {"--db", text, "--check"}, 3},
        {"damaged", {"--db", damaged, "--check"}, 3},
        {"another program's", {"--db", foreign, "--check"}, 3},
        {"another program's, migrated", {"--db", foreign, "--migrate", "--check"}, 0},
        {"migrated before", {"--db", foreign, "--check"}, 0},
    };
    // The order of the cases matters: the foreign database is refused first, then migrated, and
    // the last case passes only because that migration stayed in the file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TDaemon daemon(c.Args);
        EXPECT_EQ(daemon.Wait(), c.Status);
    }
    EXPECT_FALSE(vcl::FileExists(missing)) << "the daemon created a database";
    TSqliteDb db(foreign);
    // Migration adds the server's own tables to the foreign database, and both names have to be
    // there.
    TSqliteStatement own(db, "SELECT COUNT(*) FROM sqlite_master WHERE name IN ('JOBS', 'USER_POWER')");
    ASSERT_TRUE(own.Step());
    EXPECT_EQ(own.Int(0), 2);
}

TEST_F(Daemon, LogsLevelledLinesToItsFileAndReopensItOnSighup) {
    testing::TTempFolder folder;
    TDaemon daemon(Install(folder, 0));
    ASSERT_GT(daemon.ListeningPort(), 0);
    const std::string log = folder.Path() + "server/Log/kqxr-appserver.log";
    const auto waitFor = [&](const std::string& file, const std::string& part) {
        // The log is written by another process, so it is polled: 500 tries 10 ms apart, about
        // five seconds before the test fails.
        for (int i = 0; i < 500; ++i) {
            if (FileText(file).find(part) != std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ADD_FAILURE() << part << " not in " << file;
        return false;
    };
    EXPECT_TRUE(waitFor(log, "] INFO kqxr-appserver 1."));
    // An open file keeps its identity when it is renamed, so the daemon would go on writing to the
    // renamed log until the signal makes it open the old name again.
    std::filesystem::rename(log, log + ".1"); // as a log rotation does
    daemon.Signal(SIGHUP);
    EXPECT_TRUE(waitFor(log, "] INFO log file reopened on SIGHUP"));
    daemon.Signal(SIGTERM);
    EXPECT_EQ(daemon.Wait(), 0);
    // The process has ended by now, so the log is complete and can be read without polling.
    EXPECT_NE(FileText(log).find("INFO stopping on SIGTERM"), std::string::npos);
    // The line about reopening belongs in the new file alone, so the daemon has to switch files
    // before it writes it.
    EXPECT_EQ(FileText(log + ".1").find("SIGHUP"), std::string::npos);
}

// Under systemd standard error is the journal: the level goes first as a
// syslog priority, and the journal stamps the time itself.
TEST_F(Daemon, TellsTheJournalTheLevelOfEachLine) {
    testing::TTempFolder folder;
    const std::string foreign = folder.Path() + "foreign.sqlite";
    {
        TSqliteDb db(foreign);
        db.Exec("CREATE TABLE GENES (NCONDITION TEXT)");
    }
    const struct {
        const char* Name;
        // The value of JOURNAL_STREAM for the run, or nothing for a run without it. Standard error
        // goes to a plain file in both cases, so this variable alone makes the difference.
        std::optional<std::string> JournalStream;
        const char* Start;
    } cases[] = {
        {"a terminal or a file", std::nullopt, "[20"},
        {"the journal", "8:4242", "<3>ERROR the database "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string err = folder.Path() + "stderr.txt";
        test_support::ScopedEnv journal("JOURNAL_STREAM", c.JournalStream);
        // The shell is there to send standard error to a file. The paths are passed as $0, $1 and
        // $2, so they need no quoting, and exec puts the daemon in the shell's place, so Wait gets
        // the daemon's own status.
        test_support::TChildProcess shell(
            "/bin/sh", {"-c", "exec \"$0\" --db \"$1\" --check 2>\"$2\"", kProgram, foreign, err});
        EXPECT_EQ(shell.Wait(), 3);
        const std::string text = FileText(err);
        // Priority 3 is the syslog level for errors. The message after the prefix is the same in
        // both runs, as the next check shows.
        EXPECT_EQ(text.rfind(c.Start, 0), 0u) << text;
        EXPECT_NE(text.find("ERROR the database " + foreign + " has no tables"), std::string::npos) << text;
    }
}

} // namespace
} // namespace kqxr
