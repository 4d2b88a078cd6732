// The company data on its two engines: the shell's customer lookup (every
// customer by code prefix), a field check (one customer by code) and the
// report's read (every document of two years in customer, date, number
// order inside one read snapshot, the customer's short name read once per
// customer, as the report library does), over the sample company on the
// SQLite file (the reference) and on PostgreSQL (the tests' own server on
// a unix socket, tests/support/PostgresServer.h). Compare the PostgreSQL
// rows as ratios to the SQLite ones of the same run.
#include "standins/companydata/CompanyConnection.h"
#include "standins/companydata/CompanyCursor.h"
#include "standins/shell/CompanyDatabase.h"
#include "standins/shell/CompanySampleData.h"
#include "standins/shell/CompanyStatement.h"
#include "standins/shell/TableQuery.h"

#include "platform/os/SystemInfo.h"
#include "tests/support/PostgresServer.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>

namespace {

using kqxr::TCompanyDatabase;
using kqxr::TCompanyEngine;

// The sample company once per engine for the whole program.
TCompanyDatabase* Company(TCompanyEngine engine) {
    static std::unique_ptr<TCompanyDatabase> sqlite, postgres;
    static std::string folder;
    if (engine == TCompanyEngine::Sqlite) {
        if (!sqlite) {
            std::string pattern = vcl::GetTempDirectory() + "kqxr-bench-XXXXXX";
            if (!::mkdtemp(pattern.data())) return nullptr;
            folder = pattern + "/";
            kqxr::CreateCompanyDatabase(folder + "company.sqlite");
            sqlite = std::make_unique<TCompanyDatabase>(folder + "company.sqlite");
            std::atexit([] {
                sqlite.reset();
                std::error_code ignored;
                std::filesystem::remove_all(folder, ignored);
            });
        }
        return sqlite.get();
    }
    if (!postgres) {
        test_support::TPostgresServer* pg = test_support::TPostgresServer::Shared();
        if (!pg) return nullptr;
        kqxr::TCompanySettings settings;
        settings.Engine = TCompanyEngine::Postgres;
        settings.Database = pg->NewDatabase();
        kqxr::CreateCompanyDatabase(settings);
        postgres = std::make_unique<TCompanyDatabase>(settings);
    }
    return postgres.get();
}

TCompanyDatabase* Open(benchmark::State& state) {
    TCompanyDatabase* db = Company(static_cast<TCompanyEngine>(state.range(0)));
    if (!db) state.SkipWithError(test_support::TPostgresServer::Missing().c_str());
    state.SetLabel(state.range(0) == 0 ? "SQLite (reference)" : "PostgreSQL");
    return db;
}

void BM_CustomerLookup(benchmark::State& state) {
    TCompanyDatabase* db = Open(state);
    if (!db) return;
    const kqxr::TTableQuery& query = *kqxr::FindLookupQuery("COPMA", "01");
    std::size_t rows = 0;
    for (auto _ : state) {
        rows = kqxr::ReadRows(*db, query, {"C0"}, nullptr).size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_CustomerCheck(benchmark::State& state) {
    TCompanyDatabase* db = Open(state);
    if (!db) return;
    const kqxr::TTableQuery& query = *kqxr::FindCheckQuery("COPMA", "01");
    for (auto _ : state) benchmark::DoNotOptimize(kqxr::ReadRows(*db, query, {"C0150"}, nullptr));
}

void BM_ReportRead(benchmark::State& state) {
    TCompanyDatabase* db = Open(state);
    if (!db) return;
    long long documents = 0;
    for (auto _ : state) {
        db->Connection().Begin(kqxr::TTransactionKind::Read);
        const auto rows = db->Connection().Prepare(
            "SELECT A.TA001, A.TA002, A.TA003, A.TA004, A.TA005, A.TA006, A.TA007, A.TA008, "
            "A.TA009, A.TA010 FROM ACRTA A WHERE A.TA003 >= ?1 AND A.TA003 <= ?2 "
            "ORDER BY A.TA004, A.TA003, A.TA002",
            kqxr::TCompanyRows::Many);
        kqxr::TCompanyStatement customer(*db, "SELECT MA002 FROM COPMA WHERE MA001 = ?1");
        rows->Bind(1, "20230101");
        rows->Bind(2, "20241231");
        std::string last;
        documents = 0;
        while (rows->Step()) {
            ++documents;
            const std::string code = rows->Text(3);
            if (code != last) {
                customer.Reset();
                customer.Bind(1, code);
                benchmark::DoNotOptimize(customer.Step());
                last = code;
            }
            benchmark::DoNotOptimize(rows->Number(7));
        }
        db->Connection().Rollback();
    }
    state.counters["documents"] = static_cast<double>(documents);
}

BENCHMARK(BM_CustomerLookup)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CustomerCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReportRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
