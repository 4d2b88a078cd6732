// Job submission over TCP to the application server, as kqxr-appserver
// serves it (TRemoteServer, one TdmReportCounter per connection, the
// group-commit job writer), against its floor: the same "Request" frame's
// loopback round trip to an object that makes the record's JSON and inserts
// it with one prepared statement on one WAL connection, synchronous=FULL
// (one durable commit per job, nothing else).
//
//   BM_Floor_RoundTripAndInsert   one client, per job
//   BM_JobSubmit_OneClient        one client, per job (the ratio to the floor)
//   BM_JobSubmit_64Clients        64 clients at once: jobs_per_s, p99_ms
#include "standins/appserver/AppServerClass.h"
#include "standins/appserver/AppServerStore.h"
#include "standins/appserver/SqliteDb.h"
#include "standins/appserver/SqliteStatement.h"
#include "standins/appserver/dmReportCounter.h"

#include "platform/json/VariantJson.h"
#include "platform/os/SystemInfo.h"
#include "platform/remote/RemoteServer.h"
#include "platform/remote/SocketConnection.h"
#include "platform/rtl/Text.h"
#include "platform/variant/DispatchObject.h"
#include "tests/support/SmallJobRecord.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A scratch folder for one benchmark's database, removed afterwards.
class TScratch {
public:
    TScratch() {
        std::string pattern = vcl::GetTempDirectory() + "kqxr-bench-XXXXXX";
        if (::mkdtemp(pattern.data()))
            FPath = pattern + "/";
    }
    ~TScratch() {
        std::error_code ignored;
        std::filesystem::remove_all(FPath, ignored);
    }
    std::string File(const char* name) const { return FPath + name; }

private:
    std::string FPath;
};

// The floor's server object: JSON, one insert, one commit.
class TInsertOnly : public vcl::TDispatchObject {
public:
    explicit TInsertOnly(const std::string& file) : TDispatchObject("Bench.Floor"), FDb(file) {
        FDb.Exec("PRAGMA journal_mode = WAL"); // synchronous=FULL is every TSqliteDb's
        FDb.Exec("CREATE TABLE IF NOT EXISTS JOBS (ID INTEGER PRIMARY KEY, RECORD TEXT NOT NULL)");
        AddMethod("Request", 1, [this](Args& a) {
            kqxr::TSqliteStatement insert(FDb, "INSERT INTO JOBS (RECORD) VALUES (?1)");
            insert.Bind(1, vcl::VariantToJson(a[0]));
            insert.Run();
            return vcl::Variant("00000001");
        });
    }

private:
    kqxr::TSqliteDb FDb;
};

void Connect(vcl::TSocketConnection& midas, int port, const char* name) {
    midas.SetAddress("127.0.0.1");
    midas.SetPort(port);
    midas.SetServerName(name);
    midas.Open();
}

std::unique_ptr<vcl::TRemoteServer> AppServer(const std::string& database) {
    kqxr::TAppServerStore prepare(database);
    auto server = std::make_unique<vcl::TRemoteServer>(
        [database](const std::string&) -> std::shared_ptr<vcl::IDispatch> {
            return std::make_shared<kqxr::TdmReportCounter>(database);
        });
    server->Start("127.0.0.1", 0);
    return server;
}

void SubmitOneByOne(benchmark::State& state, vcl::TSocketConnection& midas) {
    const vcl::Variant server = midas.AppServer();
    const vcl::Variant record = test_support::SmallJobRecord("bench");
    for (auto _ : state) {
        const vcl::Variant answer = server.Call("Request", record);
        if (vcl::VarToStr(answer) == "ERROR")
            state.SkipWithError("the server refused the job");
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Floor_RoundTripAndInsert(benchmark::State& state) {
    TScratch scratch;
    auto object = std::make_shared<TInsertOnly>(scratch.File("floor.sqlite"));
    vcl::TRemoteServer server(object);
    server.Start("127.0.0.1", 0);
    vcl::TSocketConnection midas;
    Connect(midas, server.Port(), "Bench.Floor");
    SubmitOneByOne(state, midas);
}
BENCHMARK(BM_Floor_RoundTripAndInsert)->UseRealTime();

void BM_JobSubmit_OneClient(benchmark::State& state) {
    TScratch scratch;
    auto server = AppServer(scratch.File("company.sqlite"));
    vcl::TSocketConnection midas;
    Connect(midas, server->Port(), kqxr::kAppServerProgID);
    SubmitOneByOne(state, midas);
}
BENCHMARK(BM_JobSubmit_OneClient)->UseRealTime();

// One iteration: every client submits kPerClient jobs, each waiting for its
// answer before the next.
void BM_JobSubmit_64Clients(benchmark::State& state) {
    constexpr int kClients = 64, kPerClient = 40;
    TScratch scratch;
    auto server = AppServer(scratch.File("company.sqlite"));
    std::vector<std::unique_ptr<vcl::TSocketConnection>> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.push_back(std::make_unique<vcl::TSocketConnection>());
        Connect(*clients.back(), server->Port(), kqxr::kAppServerProgID);
    }
    const vcl::Variant record = test_support::SmallJobRecord("bench");
    std::vector<double> latencies; // ms, of every job of every iteration
    double seconds = 0;
    for (auto _ : state) {
        std::vector<std::vector<double>> each(kClients);
        const auto start = Clock::now();
        std::vector<std::thread> threads;
        for (int c = 0; c < kClients; ++c)
            threads.emplace_back([&, c] {
                const vcl::Variant appServer = clients[c]->AppServer();
                for (int j = 0; j < kPerClient; ++j) {
                    const auto sent = Clock::now();
                    appServer.Call("Request", record);
                    each[c].push_back(
                        std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                }
            });
        for (std::thread& t : threads)
            t.join();
        const double took = std::chrono::duration<double>(Clock::now() - start).count();
        seconds += took;
        state.SetIterationTime(took);
        for (const auto& list : each)
            latencies.insert(latencies.end(), list.begin(), list.end());
    }
    std::sort(latencies.begin(), latencies.end());
    const double jobs = static_cast<double>(state.iterations()) * kClients * kPerClient;
    state.counters["jobs_per_s"] = jobs / seconds;
    state.counters["p99_ms"] = latencies.empty() ? 0 : latencies[latencies.size() * 99 / 100];
    state.SetItemsProcessed(static_cast<int64_t>(jobs));
}
BENCHMARK(BM_JobSubmit_64Clients)->UseManualTime()->Iterations(5);

} // namespace

BENCHMARK_MAIN();
