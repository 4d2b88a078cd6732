// The receivable report's direct query over a company of 1,000,000
// documents, through the report's server library as the condition form
// loads it, against a hand-written SQL query of the same totals in the same
// run (counter vs_sql: the library's time over the query's, medians of the
// repetitions).
//
// Companies (written once into build/bench-data by the generator of
// ./kqxr company): 99,900 customers (about 10 documents each) and 300
// customers (about 3,333 each). Cases:
//   Narrow/99900: five customers, both years, every kind: 55 documents;
//   Wide/300:     five customers, both years, every kind: ~16,700 documents;
//   Everything:   no limits at all (all 1,000,000): the web page only, and
//                 all three outputs.
// Outputs: PDF, XLSX and HTML (kind R) or the page alone (kind CR).
// Counters: documents, vs_sql, peak_mb (the resident peak above the start
// of the run, from /proc/self/status after clearing the peak).
#include "data/company/generator/CompanyGenerator.h"
#include "interfaces/ServerModuleController.h"
#include "platform/os/DynLib.h"
#include "platform/rtl/Unicode.h"
#include "platform/variant/Variant.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using vcl::Variant;

const std::string& DataFolder() {
    static const std::string folder = std::string(KQXR_BUILD_DIR) + "/bench-data/";
    return folder;
}

// The company of that many customers, generated at the first use.
std::string Company(int customers) {
    const std::string file = DataFolder() + "company-1m-" + std::to_string(customers) + "-v2.sqlite";
    if (!fs::exists(file)) {
        fs::create_directories(DataFolder());
        kqxr::GenerateCompany(file, {1000000, customers});
    }
    return file;
}

// An installation whose configuration names that company (the registry
// stand-in, the server folder's RelvaneS.ini, the report folder).
void UseCompany(const std::string& database) {
    const std::string root = DataFolder() + "install/";
    fs::create_directories(root + "server/Reports");
    std::ofstream(root + "registry.ini") << "[HKEY_LOCAL_MACHINE\\Software\\VKR\\Relvane]\nServerPath="
                                         << root << "server/\n";
    std::ofstream(root + "server/RelvaneS.ini")
        << "[DBE Setting]\nMainDBType=SQLITE\nMainDBName=" << database << "\n";
    setenv("VKR_REGISTRY", (root + "registry.ini").c_str(), 1);
}

void ClearReports() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(DataFolder() + "install/server/Reports", ec))
        fs::remove(entry.path(), ec);
}

long StatusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
    return 0;
}

Variant Range(const std::string& from, const std::string& to) {
    return vcl::VarArrayOf({std::string(1, '\x04'), from, to});
}

Variant Request(const std::string& from, const std::string& to, const std::string& kind) {
    Variant v = vcl::VarArrayCreate({1, 14});
    v[1] = Range(from, to);
    v[2] = vcl::VarArrayOf({std::string(1, '\x05')});
    v[3] = vcl::VarArrayOf({std::string(1, '\x05')});
    v[4] = "";
    v[5] = from.empty() ? Range("", "") : Range("20230101", "20241231");
    for (int i = 6; i <= 8; ++i)
        v[i] = "Y";
    v[9] = "N";
    v[10] = "N";
    v[11] = vcl::VarArrayOf({"每页打印", false, "S01", "核准：", "", ""});
    v[12] = vcl::VarArrayOf({"每页打印", false, "F01", "本报表仅供内部使用", "", ""});
    v[13] = vcl::VarArrayOf({1, "YYYYMMDD"});
    v[14] = "20250101";
    return vcl::VarArrayOf({"", "C", "DEMO", "ADMIN", "VKRDEMO", v, 1, kind, "0001", 3, 1, "936"});
}

// The floor: the same documents' totals per currency by one statement, as
// someone who knows the data writes it (by the customer index).
double SqlTotalsSeconds(const std::string& database, const std::string& from, const std::string& to,
                        long long& documents) {
    const auto start = std::chrono::steady_clock::now();
    sqlite3* db = nullptr;
    sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    const char* sql =
        from.empty()
            ? "SELECT TA007, COUNT(*), SUM(CASE WHEN TA001 = '1' THEN TA008 - TA009 ELSE TA009 - TA008 END) "
              "FROM ACRTA GROUP BY TA007"
            : "SELECT TA007, COUNT(*), SUM(CASE WHEN TA001 = '1' THEN TA008 - TA009 ELSE TA009 - TA008 END) "
              "FROM ACRTA INDEXED BY ACRTA_CUSTOMER_ORDER "
              "WHERE TA004 BETWEEN ?1 AND ?2 AND TA003 BETWEEN '20230101' AND '20241231' "
              "GROUP BY TA007";
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    if (!from.empty()) {
        sqlite3_bind_text(s, 1, from.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, to.c_str(), -1, SQLITE_TRANSIENT);
    }
    documents = 0;
    double total = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        documents += sqlite3_column_int64(s, 1);
        total += sqlite3_column_double(s, 2);
    }
    benchmark::DoNotOptimize(total);
    sqlite3_finalize(s);
    sqlite3_close(db);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void DirectQuery(benchmark::State& state, int customers, const std::string& from,
                 const std::string& to, const std::string& kind) {
    const std::string database = Company(customers);
    UseCompany(database);
    vcl::HMODULE library = vcl::LoadLibrary(KQXR_LIBRARY_PATH);
    if (!library) {
        state.SkipWithError(vcl::GetLastLibraryError().c_str());
        return;
    }
    const auto get = reinterpret_cast<kqxr::TGetSvrControllerProc>(
        vcl::GetProcAddress(library, kqxr::GetSvrControllerExport));
    const Variant request = Request(from, to, kind);
    std::vector<double> ours, floor;
    long long sqlDocuments = 0;
    std::string message;
    long startKb = 0, peakKb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ClearReports();
        floor.push_back(SqlTotalsSeconds(database, from, to, sqlDocuments));
        startKb = StatusKb("VmRSS:");
        std::ofstream("/proc/self/clear_refs") << "5"; // the resident peak starts again from here
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<kqxr::TSvrController> controller(get());
        try {
            controller->ExecuteRequest(request);
        } catch (const std::exception& e) {
            // A full disk, a missing company: the run says why instead of ending the program.
            state.SkipWithError((std::string("the direct query failed: ") + e.what()).c_str());
            break;
        }
        vcl::WideString text;
        controller->GetLastMessage(text);
        controller.reset();
        ours.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        peakKb = std::max(peakKb, StatusKb("VmHWM:") - startKb);
        message = vcl::WideToUtf8(text);
        state.ResumeTiming();
    }
    ClearReports();
    vcl::FreeLibrary(library);
    if (ours.empty()) return; // the run failed (said above)
    std::smatch m;
    static const std::regex count("单据 ([0-9]+) 笔");
    if (std::regex_search(message, m, count)) state.counters["documents"] = std::stod(m[1]);
    if (std::to_string(sqlDocuments) != m[1].str())
        state.SkipWithError(("the report and the query disagree: " + message).c_str());
    state.counters["vs_sql"] = Median(ours) / Median(floor);
    state.counters["peak_mb"] = static_cast<double>(peakKb) / 1024.0;
}

void BM_DirectQuery_Narrow_99900(benchmark::State& state) {
    DirectQuery(state, 99900, "C00100", "C00104", "R");
}
void BM_DirectQuery_NarrowPage_99900(benchmark::State& state) {
    DirectQuery(state, 99900, "C00100", "C00104", "CR");
}
void BM_DirectQuery_Wide_300(benchmark::State& state) {
    DirectQuery(state, 300, "C0001", "C0005", "R");
}
void BM_DirectQuery_WidePage_300(benchmark::State& state) {
    DirectQuery(state, 300, "C0001", "C0005", "CR");
}
void BM_DirectQuery_Everything_Page(benchmark::State& state) {
    DirectQuery(state, 300, "", "", "CR");
}
void BM_DirectQuery_Everything_All(benchmark::State& state) {
    DirectQuery(state, 300, "", "", "R");
}

} // namespace

BENCHMARK(BM_DirectQuery_Narrow_99900)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_DirectQuery_NarrowPage_99900)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_DirectQuery_Wide_300)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_DirectQuery_WidePage_300)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_DirectQuery_Everything_Page)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
// About 27,000 PDF pages: minutes, not seconds.
BENCHMARK(BM_DirectQuery_Everything_All)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
