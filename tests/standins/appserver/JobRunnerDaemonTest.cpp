// The daemon's job runner: a worker thread over an installation's JOBS
// table, with the test server library in the configured work-library
// folder; stopped by SIGTERM. A bare --db, or --jobs off, runs nothing.
#include "standins/appserver/AppServerStore.h"
#include "standins/appserver/JobRunnerQueue.h"

#include "platform/json/VariantJson.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Unicode.h"
#include "tests/standins/appserver/TempFolder.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace kqxr {
namespace {

using vcl::Variant;

// Runs the server program as a child process and checks whether it picks up jobs that the test
// writes straight into the database. The fixture lays out a complete installation in a temporary
// folder: registry file, server configuration, report folder and database. Submit and Status then
// work on the same database file as the running daemon, so no network call is involved after the
// port has been read. One test waits for a job to finish, the other shows that jobs stay QUEUED
// when the runner is off.
const std::string kProgram = std::string(KQXR_BUILD_DIR) + "/bin/kqxr-appserver";

// A real-time job of the test library whose first value is "ok".
std::string RealTimeRecord() {
    auto wide = [](const char* t) { return Variant(vcl::Utf8ToWide(t)); };
    Variant env = vcl::VarArrayCreate({1, 14});
    // Item 10, the 1 after "R", is the generation mode for real time. Item 2 repeats the number of
    // items.
    const Variant items[] = {wide("JobRunnerTest"), 14, 1, wide("DEMO"), wide("ADMIN"), wide("DB"),
                             Variant::FromDate(vcl::Now()), wide(""), wide("R"), 1,
                             Variant::FromDate(vcl::Now()), wide(""), 3, wide("A")};
    for (int i = 0; i < 14; ++i) env[i + 1] = items[i];
    Variant texts = vcl::VarArrayCreate({1, 1}), values = vcl::VarArrayCreate({1, 1});
    texts[1] = vcl::VarArrayOf({wide("t"), wide("f")});
    values[1] = wide("ok");
    return vcl::VariantToJson(vcl::VarArrayOf({env, texts, values}));
}

class JobRunnerDaemon : public ::testing::Test {
protected:
    JobRunnerDaemon() {
        const std::string root = Folder.Path();
        test_support::WriteFile(root + "registry.ini",
                                "[HKEY_LOCAL_MACHINE\\\\Software\\\\VKR\\\\Relvane]\nServerPath=" +
                                    root + "server/\nProfileType=0\n");
        test_support::WriteFile(root + "server/RelvaneS.ini",
                                "[DBE Setting]\nMainDBType=SQLITE\nMainDBName=" + Database() +
                                    "\n[WorkDLLPath]\nPath1=" + KQXR_TEST_LIB_DIR + "/\n");
        test_support::WriteFile(root + "server/Reports/.keep", "");
        // SQLite does not create missing folders, so data/ must exist before the store below
        // creates the database file.
        test_support::WriteFile(root + "data/.keep", "");
        TAppServerStore create(Database());
    }
    std::string Database() const { return Folder.Path() + "data/company.sqlite"; }
    std::string Submit() {
        // The empty job number is filled in by the store, which returns the number it gave.
        return TAppServerStore(Database())
            .AddJob({"", "Request", "", RealTimeRecord(), "QUEUED", "", "2026-01-01T00:00:00.000", ""});
    }
    std::string Status(const std::string& job) {
        TJobRunState state;
        EXPECT_TRUE(TJobRunnerQueue(Database()).Find(job, state));
        return state.Status;
    }

    // Must stay declared before Reports, whose initialiser uses its path. Reports in turn must be
    // set before a daemon starts, because a child process gets its environment at the start.
    testing::TTempFolder Folder;
    // Inherited by the daemon: where the test library writes its report.
    test_support::ScopedEnv Reports{"JOBRUNNER_TEST_REPORTS", Folder.Path() + "server/Reports"};
};

TEST_F(JobRunnerDaemon, RunsTheJobsOfItsInstallationAndStopsOnSigterm) {
    test_support::TChildProcess daemon(
        kProgram, {"--install", Folder.Path(), "--listen", "127.0.0.1:0", "--poll", "20"});
    ASSERT_GT(test_support::ListeningPort(daemon.Line()), 0);
    const std::string job = Submit();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Either final status ends the loop, so a failed job shows its error text at once instead of
    // using up the 20 seconds.
    while (Status(job) != "DONE" && Status(job) != "FAILED" &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    TJobRunState state;
    ASSERT_TRUE(TJobRunnerQueue(Database()).Find(job, state));
    EXPECT_EQ(state.Status, "DONE") << state.ErrorText;
    // Job 00000001 gives the file 000000010001.html.
    EXPECT_EQ(state.ReportFile, Folder.Path() + "server/Reports/" + job + "0001.html");
    daemon.Signal(SIGTERM);
    EXPECT_EQ(daemon.Wait(10000), 0);
}

TEST_F(JobRunnerDaemon, RunsNothingWithJobsOffOrABareDatabase) {
    const std::vector<std::vector<std::string>> runs = {
        {"--install", Folder.Path(), "--listen", "127.0.0.1:0", "--poll", "20", "--jobs", "off"},
        {"--db", Database(), "--listen", "127.0.0.1:0", "--poll", "20"},
    };
    for (const auto& args : runs) {
        // The first argument is enough to tell the two runs apart in a failure message.
        SCOPED_TRACE(args[0]);
        test_support::TChildProcess daemon(kProgram, args);
        ASSERT_GT(test_support::ListeningPort(daemon.Line()), 0);
        const std::string job = Submit();
        // That nothing happens cannot be waited for, so the test allows a fixed time in which a
        // working runner would have taken the job.
        std::this_thread::sleep_for(std::chrono::milliseconds(300)); // some fifteen polls
        EXPECT_EQ(Status(job), "QUEUED");
        daemon.Signal(SIGTERM);
        EXPECT_EQ(daemon.Wait(10000), 0);
    }
}

} // namespace
} // namespace kqxr
