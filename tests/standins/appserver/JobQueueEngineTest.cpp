// The job store's behaviour, the same table of cases on both engines: the
// company's SQLite file and a PostgreSQL server the test starts itself
// (tests/support/PostgresServer.h). Then what only the shared server has
// to guarantee: several runners claiming at once get every job exactly
// once, and an ended run number is never claimed again.
#include "standins/appserver/AppServerStore.h"
#include "standins/appserver/JobRunnerQueue.h"
#include "standins/appserver/PgJobQueue.h"

#include "tests/standins/appserver/TempFolder.h"
#include "tests/support/PostgresServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

namespace kqxr {
namespace {

enum class TEngine { Sqlite, Postgres };

class JobQueueEngine : public ::testing::TestWithParam<TEngine> {
protected:
    void SetUp() override {
        if (GetParam() == TEngine::Postgres) {
            FServer = test_support::TPostgresServer::Shared();
            if (!FServer) GTEST_SKIP() << test_support::TPostgresServer::Missing();
            FConninfo = FServer->NewDatabase();
        }
    }
    // Another connection to the same store (another runner).
    std::unique_ptr<TJobQueue> Open() {
        if (GetParam() == TEngine::Postgres) return std::make_unique<TPgJobQueue>(FConninfo);
        return std::make_unique<TJobRunnerQueue>(Folder.Path() + "company.sqlite");
    }
    static TJobRow Queued(const std::string& record = "[]") {
        return {"", "Request", "", record, "QUEUED", "", "2026-01-01T00:00:00.000", ""};
    }
    static TJobRunRow Run(const TRunnableJob& job, const std::string& status = "RUNNING") {
        return {job.JobNo, job.RunCount + 1, "2026-01-01T09:00:00.000", "2026-01-01T09:00:00.000",
                "", "[]", status, "", ""};
    }
    static TJobOutcome Outcome(vcl::Int64 runCount, const std::string& nextRun = "") {
        TJobOutcome o;
        o.Status = "DONE";
        o.StatusTime = "2026-01-01T09:01:00.000";
        o.RunCount = runCount;
        o.NextRun = nextRun;
        return o;
    }
    testing::TTempFolder Folder;
    test_support::TPostgresServer* FServer = nullptr;
    std::string FConninfo;
};

constexpr const char* kNow = "2026-01-01T09:00:00.000";
constexpr const char* kLease = "2026-01-01T09:01:00.000";
constexpr const char* kAfterLease = "2026-01-01T09:05:00.000";

TEST_P(JobQueueEngine, NumbersJobsAndListsThemInOrderOfArrival) {
    auto queue = Open();
    EXPECT_EQ(queue->AddJob(Queued("[1]")), "00000001");
    EXPECT_EQ(queue->AddJob(Queued("[2]")), "00000002");
    const auto waiting = queue->Waiting(kNow);
    ASSERT_EQ(waiting.size(), 2u);
    EXPECT_EQ(waiting[0].JobNo, "00000001");
    EXPECT_EQ(waiting[0].Record, "[1]");
    EXPECT_EQ(waiting[1].Status, "QUEUED");
    EXPECT_EQ(waiting[1].RunCount, 0);
}

// Two runners read the same waiting job; the one that claims second is refused.
TEST_P(JobQueueEngine, OnlyTheFirstOfTwoClaimsWins) {
    auto a = Open(), b = Open();
    a->AddJob(Queued());
    const TRunnableJob seenByA = a->Waiting(kNow).at(0), seenByB = b->Waiting(kNow).at(0);
    EXPECT_TRUE(a->Claim(seenByA, "a#1", kNow, kLease, Run(seenByA)));
    EXPECT_FALSE(b->Claim(seenByB, "b#1", kNow, kLease, Run(seenByB)));
    TJobRunState state;
    ASSERT_TRUE(b->Find("00000001", state));
    EXPECT_EQ(state.Status, "RUNNING");
    EXPECT_EQ(state.Runner, "a#1");
    EXPECT_EQ(state.LeaseUntil, kLease);
    EXPECT_TRUE(b->Waiting(kNow).empty()) << "a held job is not waiting while its lease lasts";
}

TEST_P(JobQueueEngine, OnlyTheHolderRenewsAndFinishes) {
    auto queue = Open();
    queue->AddJob(Queued());
    const TRunnableJob job = queue->Waiting(kNow).at(0);
    ASSERT_TRUE(queue->Claim(job, "a#1", kNow, kLease, Run(job)));
    EXPECT_FALSE(queue->Renew(job.JobNo, "b#1", kAfterLease));
    EXPECT_TRUE(queue->Renew(job.JobNo, "a#1", kAfterLease));
    EXPECT_FALSE(queue->Finish(job.JobNo, "b#1", Outcome(1), Run(job, "DONE")));
    EXPECT_TRUE(queue->Finish(job.JobNo, "a#1", Outcome(1), Run(job, "DONE")));
    EXPECT_FALSE(queue->Renew(job.JobNo, "a#1", kAfterLease)) << "an ended claim is renewed";
    TJobRunState state;
    ASSERT_TRUE(queue->Find(job.JobNo, state));
    EXPECT_EQ(state.Status, "DONE");
    EXPECT_EQ(state.RunCount, 1);
    EXPECT_EQ(state.Runner, "");
    const auto runs = queue->Runs(job.JobNo);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Status, "DONE");
    EXPECT_TRUE(queue->Waiting(kAfterLease).empty());
}

// A runner died holding the job: once its lease ran out another takes it
// under the same run number, and the dead runner's late answer is refused.
TEST_P(JobQueueEngine, AnOutrunLeaseIsTakenOverUnderTheSameRun) {
    auto dead = Open(), next = Open();
    dead->AddJob(Queued());
    const TRunnableJob job = dead->Waiting(kNow).at(0);
    ASSERT_TRUE(dead->Claim(job, "dead#1", kNow, kLease, Run(job)));
    const auto again = next->Waiting(kAfterLease);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].Status, "RUNNING");
    ASSERT_TRUE(next->Claim(again[0], "next#1", kAfterLease, "2026-01-01T09:06:00.000", Run(again[0])));
    EXPECT_FALSE(dead->Finish(job.JobNo, "dead#1", Outcome(1), Run(job, "DONE")));
    EXPECT_TRUE(next->Finish(job.JobNo, "next#1", Outcome(1), Run(again[0], "DONE")));
    const auto runs = next->Runs(job.JobNo);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].RunNo, 1);
    EXPECT_EQ(runs[0].Status, "DONE");
}

TEST_P(JobQueueEngine, HandBackAndRecoveryEndTheLeaseAtOnce) {
    auto queue = Open();
    for (int i = 0; i < 3; ++i) queue->AddJob(Queued());
    const auto jobs = queue->Waiting(kNow);
    ASSERT_TRUE(queue->Claim(jobs[0], "a#1", kNow, kLease, Run(jobs[0])));
    ASSERT_TRUE(queue->Claim(jobs[1], "a#2", kNow, kLease, Run(jobs[1])));
    ASSERT_TRUE(queue->Claim(jobs[2], "ab#1", kNow, kLease, Run(jobs[2])));
    queue->HandBack(jobs[0].JobNo, "other#1"); // not the holder: nothing
    EXPECT_TRUE(queue->Waiting(kNow).empty());
    queue->HandBack(jobs[0].JobNo, "a#1");
    ASSERT_EQ(queue->Waiting(kNow).size(), 1u);
    // "a" takes back its own claims, not those of "ab".
    EXPECT_EQ(queue->RecoverHeld("a"), 2);
    const auto waiting = queue->Waiting(kNow);
    ASSERT_EQ(waiting.size(), 2u);
    EXPECT_EQ(waiting[1].JobNo, jobs[1].JobNo);
}

// A periodic job waits for its next run after a run; a stopped one gets none.
TEST_P(JobQueueEngine, APeriodicJobWaitsForItsNextRun) {
    auto queue = Open();
    queue->AddJob(Queued());
    const TRunnableJob first = queue->Waiting(kNow).at(0);
    ASSERT_TRUE(queue->Claim(first, "a#1", kNow, kLease, Run(first)));
    ASSERT_TRUE(queue->Finish(first.JobNo, "a#1", Outcome(1, "2026-01-02T09:00:00.000"), Run(first, "DONE")));
    const auto waiting = queue->Waiting(kAfterLease);
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(waiting[0].NextRun, "2026-01-02T09:00:00.000");
    EXPECT_EQ(waiting[0].RunCount, 1);
    ASSERT_TRUE(queue->Claim(waiting[0], "a#2", kNow, kLease, Run(waiting[0])));
    ASSERT_TRUE(queue->Finish(first.JobNo, "a#2", Outcome(2), Run(waiting[0], "DONE")));
    const auto runs = queue->Runs(first.JobNo);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].RunNo, 2);
    EXPECT_TRUE(queue->Waiting(kAfterLease).empty());
}

// The unique key on job and run number: a run that has ended is not run
// again, even by a runner that read the job before it ended.
TEST_P(JobQueueEngine, AnEndedRunIsNotClaimedAgain) {
    auto a = Open(), late = Open();
    a->AddJob(Queued());
    const TRunnableJob job = a->Waiting(kNow).at(0);
    ASSERT_TRUE(a->Claim(job, "a#1", kNow, kLease, Run(job)));
    ASSERT_TRUE(a->Finish(job.JobNo, "a#1", Outcome(1, "2026-01-02T09:00:00.000"), Run(job, "DONE")));
    // A runner that believes run 1 is still to do (a stale read of the next run).
    const TRunnableJob stale = late->Waiting(kNow).at(0);
    EXPECT_FALSE(late->Claim(stale, "late#1", kNow, kLease, Run(job)));
    TJobRunState state;
    ASSERT_TRUE(late->Find(job.JobNo, state));
    EXPECT_EQ(state.Status, "DONE") << "the refused claim was rolled back";
    ASSERT_EQ(late->Runs(job.JobNo).size(), 1u);
    EXPECT_EQ(late->Runs(job.JobNo).at(0).Status, "DONE");
}

INSTANTIATE_TEST_SUITE_P(Engines, JobQueueEngine, ::testing::Values(TEngine::Sqlite, TEngine::Postgres),
                         [](const auto& info) {
                             return std::string(info.param == TEngine::Sqlite ? "Sqlite" : "Postgres");
                         });

class PgJobQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        FServer = test_support::TPostgresServer::Shared();
        if (!FServer) GTEST_SKIP() << test_support::TPostgresServer::Missing();
        FConninfo = FServer->NewDatabase();
    }
    test_support::TPostgresServer* FServer = nullptr;
    std::string FConninfo;
};

// Four runners, each on its own connection, claim from the same 200 jobs
// at once (FOR UPDATE SKIP LOCKED): every job is claimed by exactly one.
TEST_F(PgJobQueueTest, ConcurrentRunnersClaimEveryJobOnce) {
    TPgJobQueue setup(FConninfo);
    for (int i = 0; i < 200; ++i)
        setup.AddJob({"", "Request", "", "[]", "QUEUED", "", "2026-01-01T00:00:00.000", ""});
    std::mutex lock;
    std::map<std::string, int> claims;
    std::vector<std::thread> runners;
    for (int r = 0; r < 4; ++r)
        runners.emplace_back([&, r] {
            TPgJobQueue queue(FConninfo);
            const std::string name = "r" + std::to_string(r) + "#1";
            for (;;) {
                const auto waiting = queue.Waiting(kNow);
                if (waiting.empty()) return;
                for (const TRunnableJob& job : waiting)
                    if (queue.Claim(job, name, kNow, kLease, {job.JobNo, 1, kNow, kNow, "", "[]", "RUNNING", "", ""})) {
                        std::lock_guard<std::mutex> hold(lock);
                        ++claims[job.JobNo];
                        break;
                    }
            }
        });
    for (std::thread& t : runners) t.join();
    ASSERT_EQ(claims.size(), 200u);
    for (const auto& [job, count] : claims) EXPECT_EQ(count, 1) << job;
}

// A job whose row another runner's claiming transaction holds is passed
// over at once (SKIP LOCKED), not waited for; once that claim is given up
// the job can be claimed. (Without SKIP LOCKED the claim would wait for
// the lock and fail on the lock time-out.)
TEST_F(PgJobQueueTest, AJobBeingClaimedElsewhereIsPassedOverAtOnce) {
    TPgJobQueue holder(FConninfo), other(FConninfo);
    holder.AddJob({"", "Request", "", "[]", "QUEUED", "", "2026-01-01T00:00:00.000", ""});
    const TRunnableJob job = other.Waiting(kNow).at(0);
    const TJobRunRow run{job.JobNo, 1, kNow, kNow, "", "[]", "RUNNING", "", ""};
    other.Db().Exec("SET lock_timeout = '5s'");
    {
        TPgTransaction claiming(holder.Db());
        holder.Db().Run("locking", "SELECT ID FROM JOBS WHERE JOB_NO = $1 FOR UPDATE", {job.JobNo});
        EXPECT_FALSE(other.Claim(job, "other#1", kNow, kLease, run));
    } // rolled back: the claim was not made
    EXPECT_TRUE(other.Claim(job, "other#1", kNow, kLease, run));
}

// The database server restarted under a runner: its calls fail while the
// server is down and work again once it is back, on a new connection.
TEST_F(PgJobQueueTest, ARunnerCarriesOnWhenTheDatabaseServerIsBack) {
    TPgJobQueue queue(FConninfo);
    queue.AddJob({"", "Request", "", "[]", "QUEUED", "", "2026-01-01T00:00:00.000", ""});
    FServer->Stop();
    EXPECT_THROW(queue.Waiting(kNow), EPgError);
    EXPECT_THROW(queue.AddJob({"", "Request", "", "[]", "QUEUED", "", "2026-01-01T00:00:00.000", ""}), EPgError);
    FServer->Start();
    const auto waiting = queue.Waiting(kNow);
    ASSERT_EQ(waiting.size(), 1u) << "the job submitted before, and only that one";
    EXPECT_TRUE(queue.Claim(waiting[0], "a#1", kNow, kLease,
                            {waiting[0].JobNo, 1, kNow, kNow, "", "[]", "RUNNING", "", ""}));
}

// A transaction a failed statement aborted is not reported committed.
TEST_F(PgJobQueueTest, AnAbortedTransactionDoesNotCommit) {
    TPgJobQueue queue(FConninfo);
    {
        TPgTransaction transaction(queue.Db());
        queue.Db().Run("adding", "INSERT INTO NOTICES (USER_ID, JOB_NO, STATUS, CREATED) VALUES ('u', 'j', 'DONE', 't')");
        EXPECT_THROW(queue.Db().Run("failing", "SELECT NO_SUCH_COLUMN FROM JOBS"), EPgError);
        EXPECT_THROW(transaction.Commit(), EPgError);
    }
    EXPECT_EQ(queue.Db().Run("counting", "SELECT COUNT(*) FROM NOTICES").Int(0, 0), 0);
}

// Restarted between two calls: the first call after it goes through on a
// new connection instead of failing on the dropped one.
TEST_F(PgJobQueueTest, AJobAddedAfterARestartOfTheDatabaseServerGoesThrough) {
    TPgJobQueue queue(FConninfo);
    const std::string first = queue.AddJob({"", "Request", "", "[1]", "QUEUED", "", "2026-01-01T00:00:00.000", ""});
    FServer->Stop();
    FServer->Start();
    const std::string second = queue.AddJob({"", "Request", "", "[2]", "QUEUED", "", "2026-01-01T00:00:00.000", ""});
    EXPECT_GT(second, first);
    EXPECT_EQ(queue.Waiting(kNow).size(), 2u);
}

TEST_F(PgJobQueueTest, AServerThatDoesNotAnswerIsReportedWithoutThePassword) {
    const std::string nowhere = "host=" + FServer->Folder() + "none port=5432 user=kqxr dbname=postgres";
    try {
        TPgJobQueue queue(nowhere, "s3cret-Pw");
        FAIL() << "connected to nothing";
    } catch (const EPgError& e) {
        EXPECT_NE(std::string(e.what()).find("cannot connect"), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).find("s3cret-Pw"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace kqxr
