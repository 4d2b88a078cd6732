// Three daemons on one PostgreSQL job store ([Store] Engine=POSTGRESQL of
// the server configuration), the way a site that outgrew one machine runs
// them: every queued job is run by exactly one of them, a job of a daemon
// killed with SIGKILL is finished by another once its lease has run out,
// and a periodic job's planned runs are each run once.
//
// "Run" is counted from the daemons' shared log file: each "job N run R
// DONE" line is one run that ended and was recorded.
#include "standins/appserver/AppServerStore.h"
#include "standins/appserver/PgJobQueue.h"

#include "platform/json/VariantJson.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Unicode.h"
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
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <thread>

namespace kqxr {
namespace {

using vcl::Variant;

const std::string kProgram = std::string(KQXR_BUILD_DIR) + "/bin/kqxr-appserver";

// A thousand jobs; a quarter of them in the sanitizer build, whose daemons
// run some ten times slower and which checks memory, not scale.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kJobs = 250;
#else
constexpr int kJobs = 1000;
#endif

Variant Wide(const char* t) { return Variant(vcl::Utf8ToWide(t)); }

// A job of the test library (JobRunnerTestS.cpp) whose value says what it
// does; mode 0 (queue) or, with a schedule, a periodic job.
std::string Record(const char* what, const Variant& schedule = Variant()) {
    Variant env = vcl::VarArrayCreate({1, 14});
    const Variant moment = Variant::FromDate(vcl::EncodeDate(2026, 3, 10) + vcl::EncodeTime(8, 30, 0, 0));
    const Variant items[] = {Wide("JobRunnerTest"), 14, 1, Wide("DEMO"), Wide("ADMIN"), Wide("DB"), moment,
                             Wide(""), Wide("R"), vcl::VarIsEmpty(schedule) ? 0 : 2, moment, Wide(""), 3,
                             Wide("A")};
    for (int i = 0; i < 14; ++i) env[i + 1] = items[i];
    Variant texts = vcl::VarArrayCreate({1, 1}), values = vcl::VarArrayCreate({1, 1});
    texts[1] = vcl::VarArrayOf({Wide("t"), Wide("f")});
    values[1] = Wide(what);
    if (vcl::VarIsEmpty(schedule)) return vcl::VariantToJson(vcl::VarArrayOf({env, texts, values}));
    return vcl::VariantToJson(vcl::VarArrayOf({env, texts, values, schedule, vcl::VarArrayOf({0})}));
}

class ScaleOutDaemons : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::TPostgresServer* server = test_support::TPostgresServer::Shared();
        if (!server) GTEST_SKIP() << test_support::TPostgresServer::Missing();
        Conninfo = server->NewDatabase();
        testing::WritePgDaemonInstallation(Folder.Path(), Conninfo);
        Queue = std::make_unique<TPgJobQueue>(Conninfo);
    }
    void SetClock(const std::string& moment) {
        test_support::WriteFile(Clock() + ".part", moment + "\n");
        std::filesystem::rename(Clock() + ".part", Clock());
    }
    std::string Clock() const { return Folder.Path() + "server/clock.txt"; }
    std::string Reports() const { return Folder.Path() + "server/Reports/"; }
    std::unique_ptr<test_support::TChildProcess> Start(const std::string& name) {
        auto daemon = std::make_unique<test_support::TChildProcess>(
            kProgram, std::vector<std::string>{"--install", Folder.Path(), "--listen", "127.0.0.1:0", "--poll",
                                               "20", "--runner", name, "--stop-grace", "100"});
        EXPECT_GT(test_support::ListeningPort(daemon->Line()), 0) << name << " did not start\n" << TroubleLines();
        return daemon;
    }
    std::string Submit(const std::string& record) {
        return Queue->AddJob({"", "Request", "", record, "QUEUED", "", "2026-01-01T00:00:00.000", ""});
    }
    // Waits (bounded) until the store says `done` jobs of `jobs` are DONE.
    bool WaitDone(const std::vector<std::string>& jobs, std::size_t done, int seconds = 60) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (DoneCount() >= done) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    std::size_t DoneCount() {
        return static_cast<std::size_t>(
            Queue->Db().Run("counting", "SELECT COUNT(*) FROM JOBS WHERE STATUS = 'DONE'").Int(0, 0));
    }
    // The daemons' log lines that say something went wrong (for a failure's message).
    std::string TroubleLines() const {
        std::ifstream log(Folder.Path() + "server/Log/kqxr-appserver.log");
        std::string lines;
        int kept = 0;
        for (std::string line; std::getline(log, line) && kept < 20;)
            if (line.find("ERROR") != std::string::npos || line.find("Error") != std::string::npos ||
                line.find("WARN") != std::string::npos) {
                lines += line + "\n";
                ++kept;
            }
        return lines;
    }
    // Every "job N run R DONE" line of the daemons' log: how often each
    // job's run R was recorded done.
    std::map<std::string, int> DoneLines() const {
        std::ifstream log(Folder.Path() + "server/Log/kqxr-appserver.log");
        std::map<std::string, int> lines;
        const std::regex done(R"(job (\d{8}) run (\d+) DONE)");
        std::smatch m;
        for (std::string line; std::getline(log, line);)
            if (std::regex_search(line, m, done)) ++lines[m[1].str() + "/" + m[2].str()];
        return lines;
    }

    testing::TTempFolder Folder;
    test_support::ScopedEnv ReportsEnv{"JOBRUNNER_TEST_REPORTS", Folder.Path() + "server/Reports"};
    std::string Conninfo;
    std::unique_ptr<TPgJobQueue> Queue;
};

TEST_F(ScaleOutDaemons, ThreeDaemonsRunEveryJobOnceThoughOneIsKilled) {
    // The first job waits for a release; whoever takes it is killed holding it.
    std::vector<std::string> jobs{Submit(Record("wait"))};
    for (int i = 1; i < kJobs; ++i) jobs.push_back(Submit(Record("ok")));
    std::map<std::string, std::unique_ptr<test_support::TChildProcess>> daemons;
    for (const char* name : {"d1", "d2", "d3"}) daemons[name] = Start(name);
    const std::string held = jobs[0];
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(Reports() + held + "0001-started.txt") &&
           std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    TJobRunState state;
    ASSERT_TRUE(Queue->Find(held, state));
    ASSERT_EQ(state.Status, "RUNNING");
    const std::string holder = state.Runner.substr(0, state.Runner.find('#'));
    ASSERT_TRUE(daemons.count(holder)) << state.Runner;
    // Midway: some of the others' jobs done, not all.
    ASSERT_TRUE(WaitDone(jobs, kJobs * 3 / 10));
    daemons[holder]->Kill(); // SIGKILL
    daemons.erase(holder);
    test_support::WriteFile(Reports() + "release", "go");
    SetClock("2026-03-10T09:01:01"); // the dead daemon's lease has run out
    ASSERT_TRUE(WaitDone(jobs, jobs.size())) << DoneCount() << " of " << jobs.size() << " done";
    for (auto& [name, daemon] : daemons) {
        daemon->Signal(SIGTERM);
        EXPECT_EQ(daemon->Wait(10000), 0) << name << "\n" << TroubleLines();
    }

    const std::map<std::string, int> done = DoneLines();
    int twice = 0;
    for (const std::string& job : jobs) {
        const auto line = done.find(job + "/1");
        if (line == done.end()) ADD_FAILURE() << "job " << job << " has no DONE run";
        else if (line->second != 1) ++twice;
    }
    EXPECT_EQ(twice, 0) << "jobs whose run was recorded done more than once";
    EXPECT_EQ(done.size(), jobs.size()) << "a run other than run 1 was recorded";
    ASSERT_TRUE(Queue->Find(held, state));
    EXPECT_EQ(state.RunCount, 1);
    EXPECT_EQ(state.Status, "DONE");
    std::ifstream log(Folder.Path() + "server/Log/kqxr-appserver.log");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("job " + held + " run 1 running again"), std::string::npos)
        << "another daemon took the killed one's job";
    EXPECT_EQ(Queue->Db().Run("counting", "SELECT COUNT(*) FROM JOB_RUNS WHERE STATUS = 'DONE'").Int(0, 0),
              kJobs);
}

// A daily job with five planned runs, the server clock moved a day at a
// time: five runs across the three daemons, each recorded once.
TEST_F(ScaleOutDaemons, APeriodicJobsPlannedRunsAreEachRunOnce) {
    const std::string job = Submit(Record("ok", vcl::VarArrayOf({"Y", "08:30", vcl::VarArrayOf({0, "1"}),
                                                                   vcl::VarArrayOf({"20260310", 1, "5"})})));
    std::vector<std::unique_ptr<test_support::TChildProcess>> daemons;
    for (const char* name : {"p1", "p2", "p3"}) daemons.push_back(Start(name));
    for (int day = 0; day < 5; ++day) {
        SetClock("2026-03-" + std::to_string(10 + day) + "T09:00:00");
        TJobRunState state;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        do {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ASSERT_TRUE(Queue->Find(job, state));
        } while ((state.RunCount < day + 1 || state.Status == "RUNNING") && std::chrono::steady_clock::now() < end);
        ASSERT_EQ(state.RunCount, day + 1) << "day " << day;
        EXPECT_EQ(state.Status, "DONE") << state.ErrorText;
    }
    for (auto& daemon : daemons) {
        daemon->Signal(SIGTERM);
        EXPECT_EQ(daemon->Wait(10000), 0);
    }
    TJobRunState state;
    ASSERT_TRUE(Queue->Find(job, state));
    EXPECT_EQ(state.NextRun, "") << "five runs were planned";
    const auto runs = Queue->Runs(job);
    ASSERT_EQ(runs.size(), 5u);
    const std::map<std::string, int> done = DoneLines();
    for (int run = 1; run <= 5; ++run) {
        EXPECT_EQ(runs[run - 1].RunNo, run);
        EXPECT_EQ(runs[run - 1].Planned, "2026-03-" + std::to_string(9 + run) + "T08:30:00.000");
        const auto line = done.find(job + "/" + std::to_string(run));
        EXPECT_TRUE(line != done.end() && line->second == 1) << "run " << run;
    }
}


// Daemons started at once on the same store: each one starts and stops
// cleanly, and nothing in their log deadlocks (the schema's DDL of one
// against the housekeeping of the others did).
TEST_F(ScaleOutDaemons, DaemonsStartedTogetherAllServe) {
    for (int round = 0; round < 4; ++round) {
        std::vector<std::unique_ptr<test_support::TChildProcess>> daemons;
        for (int i = 0; i < 6; ++i)
            daemons.push_back(std::make_unique<test_support::TChildProcess>(
                kProgram, std::vector<std::string>{"--install", Folder.Path(), "--listen", "127.0.0.1:0", "--poll",
                                                   "20", "--runner", "s" + std::to_string(round) + "-" +
                                                   std::to_string(i), "--stop-grace", "100"}));
        for (auto& daemon : daemons)
            EXPECT_GT(test_support::ListeningPort(daemon->Line()), 0) << TroubleLines();
        for (auto& daemon : daemons) {
            daemon->Signal(SIGTERM);
            EXPECT_EQ(daemon->Wait(10000), 0) << TroubleLines();
        }
    }
    std::ifstream log(Folder.Path() + "server/Log/kqxr-appserver.log");
    for (std::string line; std::getline(log, line);)
        EXPECT_EQ(line.find("deadlock"), std::string::npos) << line;
}

} // namespace
} // namespace kqxr
