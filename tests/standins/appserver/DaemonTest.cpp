// The daemon kqxr-appserver on loopback: called over TCP, killed between two
// calls (the second fails clearly and at once), restarted on its port and
// called again with its data intact. Every wait is bounded.
#include "standins/appserver/AppServerClass.h"

#include "platform/os/Files.h"
#include "platform/remote/RemoteError.h"
#include "platform/remote/SocketConnection.h"
#include "platform/rtl/Exception.h"
#include "tests/standins/appserver/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace kqxr {
namespace {

using vcl::Variant;
using vcl::VarArrayOf;

const std::string kProgram = std::string(KQXR_BUILD_DIR) + "/bin/kqxr-appserver";

class Daemon : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(vcl::FileExists(kProgram)) << kProgram << " is missing: build kqxr-appserver";
    }
};

// One run of the daemon with its standard output on a pipe.
class TDaemon {
public:
    explicit TDaemon(std::vector<std::string> args) {
        int out[2];
        if (::pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        args.insert(args.begin(), kProgram);
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&FPid, kProgram.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            FPid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        FOut = out[0];
    }
    ~TDaemon() {
        if (FPid > 0) {
            ::kill(FPid, SIGKILL);
            ::waitpid(FPid, nullptr, 0);
        }
        if (FOut >= 0)
            ::close(FOut);
    }

    // The first line of output, or "" when none comes within the time.
    std::string Line(int milliseconds = 10000) {
        std::string line;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (std::chrono::steady_clock::now() < end) {
            pollfd p{FOut, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            char c;
            if (::read(FOut, &c, 1) != 1)
                break;
            if (c == '\n')
                return line;
            line += c;
        }
        return line;
    }
    // The port of "kqxr-appserver listening on 127.0.0.1:PORT", or 0.
    int ListeningPort() {
        const std::string line = Line();
        const std::string prefix = "kqxr-appserver listening on 127.0.0.1:";
        if (line.rfind(prefix, 0) != 0) {
            ADD_FAILURE() << "unexpected first line: " << line;
            return 0;
        }
        return std::stoi(line.substr(prefix.size()));
    }
    void Signal(int signal) { ::kill(FPid, signal); }
    // The exit status (or 128 + signal), -1 when it does not end in time.
    int Wait(int milliseconds = 10000) {
        for (int waited = 0; waited < milliseconds; waited += 10) {
            int status = 0;
            if (::waitpid(FPid, &status, WNOHANG) == FPid) {
                FPid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }

private:
    pid_t FPid = -1;
    int FOut = -1;
};

std::vector<std::string> Install(const testing::TTempFolder& folder, int port) {
    return {"--install", folder.Path(), "--listen", "127.0.0.1:" + std::to_string(port)};
}

void Configure(vcl::TSocketConnection& midas, int port) {
    midas.SetAddress("127.0.0.1");
    midas.SetPort(port);
    midas.SetServerName(kAppServerProgID);
    midas.SetConnectTimeout(2000);
    midas.SetCallTimeout(10000);
}

Variant Scheme(const char* name) {
    return VarArrayOf({name, "U1", "20240506", "KQXR52", "edA.text;", "abc\r\n", false});
}

int RowCount(const Variant& server) {
    server.Call("LoadTable", VarArrayOf({"U1", "KQXR52"}));
    return vcl::VarArrayHighBound(server.Call("AS_GetRecords", "pvdConSave")[1], 1) + 1;
}

TEST_F(Daemon, SurvivesAKillAndARestartOnItsPort) {
    testing::TTempFolder folder;
    auto first = std::make_unique<TDaemon>(Install(folder, 0));
    const int port = first->ListeningPort();
    ASSERT_GT(port, 0);

    vcl::TSocketConnection midas;
    Configure(midas, port);
    midas.Open();
    const Variant server = midas.AppServer();
    EXPECT_EQ(server.Call("InsertConTable", Scheme("A")).AsString(), "");
    EXPECT_EQ(RowCount(server), 1);

    first->Signal(SIGKILL);
    EXPECT_EQ(first->Wait(), 128 + SIGKILL);
    const auto start = std::chrono::steady_clock::now();
    try {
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
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)); // no hang

    TDaemon second(Install(folder, port));
    EXPECT_EQ(second.ListeningPort(), port);
    EXPECT_EQ(server.Call("InsertConTable", Scheme("B")).AsString(), ""); // reconnected
    EXPECT_EQ(RowCount(server), 2);                                      // A survived the kill
    second.Signal(SIGTERM);
    EXPECT_EQ(second.Wait(), 0);
}

TEST_F(Daemon, AcceptsTheDatabaseFileAndRefusesOtherServers) {
    testing::TTempFolder folder;
    TDaemon daemon({"--db", folder.Path() + "jobs.sqlite", "--listen", "127.0.0.1:0"});
    const int port = daemon.ListeningPort();
    ASSERT_GT(port, 0);
    vcl::TSocketConnection midas;
    Configure(midas, port);
    midas.SetServerName("Other.Server");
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
        TDaemon daemon(args);
        EXPECT_EQ(daemon.Wait(), 2);
    }
    TDaemon unopenable({"--db", folder.Path() + "no/such/folder.sqlite", "--listen", "127.0.0.1:0"});
    EXPECT_EQ(unopenable.Wait(), 1);
}

} // namespace
} // namespace kqxr
