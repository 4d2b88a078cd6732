// A multi-select lookup into a selection panel through the installed shell:
// kqxr-shell opens the receivable form, the lookup answers N department
// rows (queued by the script, so the company database is not what is
// measured) and the panel sp02 takes them all; then the form is cancelled.
// The same run with an empty answer is the floor (start-up, the form, the
// script). Reported: ms_over_startup, the extra time of N rows, and, on the
// 10,000-row case, x_of_1000, its ratio to the extra time of 1,000 rows
// (10 would be linear).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>
#include <unistd.h>
#include <vector>
#include <string>

namespace {

namespace fs = std::filesystem;

// One installation for the whole run, laid out by the project's installer.
const std::string& Installation() {
    static const std::string dir = [] {
        const fs::path d = fs::temp_directory_path() / ("kqxr_bench_lookup_" + std::to_string(::getpid()));
        fs::create_directories(d);
        const std::string command = std::string("'") + KQXR_SOURCE_DIR + "/kqxr' install --from '" +
                                    KQXR_BUILD_DIR + "' '" + d.string() + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) std::fprintf(stderr, "lookup_panel: the installation failed\n");
        std::atexit([] { fs::remove_all(fs::temp_directory_path() / ("kqxr_bench_lookup_" + std::to_string(::getpid()))); });
        return d.string() + "/";
    }();
    return dir;
}

std::string Script(int rows) {
    const std::string path = Installation() + "lookup-" + std::to_string(rows) + ".json";
    std::ofstream out(path);
    out << R"({"params": ["ADMIN", "DEMO", "VKRDEMO", 0, 0], "steps": [{"create": true}, {"show": true},)"
        << R"( {"answer_lookup": [)";
    for (int i = 0; i < rows; ++i) {
        char row[64];
        std::snprintf(row, sizeof row, "%s[\"D%05d\", \"营业部%d\", \"业务\"]", i ? ", " : "", i, i);
        out << row;
    }
    out << R"(]}, {"focus": "sp02.ListView"}, {"key": "F2"}, {"click": "btnCancel"}]})";
    return path;
}

// Seconds of one shell run of the script.
double RunOnce(const std::string& script) {
    const std::string command = "cd '" + Installation() + "' && ./client/bin/kqxr-shell --install . --script '" +
                                script + "' --transcript /dev/null --headless >/dev/null 2>&1";
    const auto start = std::chrono::steady_clock::now();
    const int rc = std::system(command.c_str());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (rc != 0) std::fprintf(stderr, "lookup_panel: the shell ended with %d\n", rc);
    return seconds;
}

std::map<int, double> gExtra; // rows -> extra seconds over the empty answer

void BM_LookupIntoPanel(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const std::string empty = Script(0), full = Script(rows);
    double extra = 0;
    for (auto _ : state) {
        // Runs of the two scripts in turn, so that the machine's drift falls
        // on both alike; the extra time is the median of the pairs'
        // differences (a few ms against a start-up of some 40).
        std::vector<double> differences, withs;
        for (int i = 0; i < 21; ++i) {
            const double floor = RunOnce(empty);
            const double with = RunOnce(full);
            differences.push_back(with - floor);
            withs.push_back(with);
        }
        std::sort(differences.begin(), differences.end());
        std::sort(withs.begin(), withs.end());
        extra = differences[differences.size() / 2];
        state.SetIterationTime(withs[withs.size() / 2]);
    }
    gExtra[rows] = extra;
    state.counters["ms_over_startup"] = extra * 1e3;
    if (rows == 10000 && gExtra.count(1000) && gExtra[1000] > 0) state.counters["x_of_1000"] = extra / gExtra[1000];
}
BENCHMARK(BM_LookupIntoPanel)->Arg(1000)->Arg(10000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
