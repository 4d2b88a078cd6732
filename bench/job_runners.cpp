// Job runners over one PostgreSQL job store (TPgJobQueue): 300 queued jobs
// of the test server library (build/testlibs/test_standins_appserver, so
// build test_standins_appserver first) run by 1 or 3 runners at once, each
// on its own connection, against the reference: the same jobs run by one
// runner on the company's SQLite file. jobs_per_s is the figure; the
// ratios to the SQLite reference are what to compare between machines.
// "twice" counts runs recorded more than once (must be 0).
//
// The PostgreSQL server is the tests' own (tests/support/PostgresServer.h),
// started in a scratch folder on a unix socket and stopped at the end.
#include "standins/appserver/AppServerStore.h"
#include "standins/appserver/JobRunner.h"
#include "standins/appserver/JobRunnerQueue.h"
#include "standins/appserver/PgJobQueue.h"

#include "platform/json/VariantJson.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Unicode.h"
#include "tests/support/PostgresServer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

using vcl::Variant;
using Clock = std::chrono::steady_clock;

constexpr int kJobs = 300;

std::string Record() {
    auto wide = [](const char* t) { return Variant(vcl::Utf8ToWide(t)); };
    Variant env = vcl::VarArrayCreate({1, 14});
    const Variant items[] = {wide("JobRunnerTest"), 14, 1, wide("DEMO"), wide("ADMIN"), wide("DB"),
                             Variant::FromDate(vcl::Now()), wide(""), wide("R"), 0,
                             Variant::FromDate(vcl::Now()), wide(""), 3, wide("A")};
    for (int i = 0; i < 14; ++i) env[i + 1] = items[i];
    Variant texts = vcl::VarArrayCreate({1, 1}), values = vcl::VarArrayCreate({1, 1});
    texts[1] = vcl::VarArrayOf({wide("t"), wide("f")});
    values[1] = wide("ok");
    return vcl::VariantToJson(vcl::VarArrayOf({env, texts, values}));
}

kqxr::TJobRunnerSite Site(const std::string& scratch) {
    kqxr::TJobRunnerSite site;
    site.WorkLibraryFolders = {std::string(KQXR_BUILD_DIR) + "/testlibs/test_standins_appserver/"};
    site.ServerPath = scratch;
    return site;
}

// Queues the jobs, runs them with `runners` threads; the seconds taken.
double RunAll(const std::function<std::unique_ptr<kqxr::TJobQueue>()>& open, int runners,
              const std::string& scratch, int& twice) {
    {
        auto queue = open();
        const std::string record = Record();
        for (int i = 0; i < kJobs; ++i)
            queue->AddJob({"", "Request", "", record, "QUEUED", "", "2026-01-01T00:00:00.000", ""});
    }
    const kqxr::TJobRunnerSite site = Site(scratch);
    ::setenv("JOBRUNNER_TEST_REPORTS", (scratch + "Reports").c_str(), 1); // where the library writes
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int r = 0; r < runners; ++r)
        threads.emplace_back([&, r] {
            kqxr::TJobRunner runner(open(), [&] { return site; }, [] { return vcl::Now(); });
            runner.SetName("bench" + std::to_string(r));
            runner.RunDue(kJobs);
        });
    for (std::thread& t : threads) t.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    auto queue = open();
    twice = 0;
    for (int i = 1; i <= kJobs; ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "%08d", i);
        kqxr::TJobRunState state;
        if (!queue->Find(number, state) || state.Status != "DONE" || state.RunCount != 1) ++twice;
    }
    return seconds;
}

void Report(benchmark::State& state, double seconds, int twice) {
    state.SetIterationTime(seconds);
    state.counters["jobs_per_s"] = kJobs / seconds;
    state.counters["twice"] = twice;
}

void BM_Reference_SqliteOneRunner(benchmark::State& state) {
    int round = 0;
    for (auto _ : state) {
        const std::string scratch = "/tmp/kqxr-bench-runners-" + std::to_string(::getpid()) + "-" +
                                    std::to_string(++round) + "/";
        std::filesystem::create_directories(scratch + "Reports");
        int twice = 0;
        const double seconds = RunAll(
            [&] { return std::make_unique<kqxr::TJobRunnerQueue>(scratch + "company.sqlite"); }, 1, scratch,
            twice);
        Report(state, seconds, twice);
        std::filesystem::remove_all(scratch);
    }
}

void BM_Postgres_Runners(benchmark::State& state) {
    test_support::TPostgresServer* server = test_support::TPostgresServer::Shared();
    if (!server) {
        state.SkipWithError(test_support::TPostgresServer::Missing().c_str());
        return;
    }
    int round = 0;
    for (auto _ : state) {
        const std::string conninfo = server->NewDatabase();
        const std::string scratch = server->Folder() + "bench" + std::to_string(++round) + "/";
        std::filesystem::create_directories(scratch + "Reports");
        int twice = 0;
        const double seconds = RunAll([&] { return std::make_unique<kqxr::TPgJobQueue>(conninfo); },
                                      static_cast<int>(state.range(0)), scratch, twice);
        Report(state, seconds, twice);
    }
}

} // namespace

BENCHMARK(BM_Reference_SqliteOneRunner)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Postgres_Runners)->Arg(1)->Arg(3)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
