// Adding n rows to a selection panel's list (sorted, duplicate removal on,
// columns sized after each add), as a long multi-select lookup does. The
// time per row should stay nearly flat from 1,000 to 10,000 rows.
#include "controls/SelectPnl.h"

#include "platform/stdctrls/ListItems.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

void AddRows(benchmark::State& state) {
    kqxr::RegisterSelectPanelClasses();
    const int n = static_cast<int>(state.range(0));
    // Customer codes in scrambled order, one in ten repeated in lower case.
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < n; ++i) {
        unsigned k = (static_cast<unsigned>(i) * 2654435761u) % static_cast<unsigned>(n);
        std::string code = "C" + std::to_string(100000 + k % (n - n / 10));
        if (i % 10 == 0) code[0] = 'c';
        rows.push_back({code, "Customer " + std::to_string(k), "Taipei"});
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Built and freed outside the timing: freeing rows one by one is the
        // platform list's cost, not the adds'.
        auto panel = std::make_unique<kqxr::TSelectPanel>(nullptr);
        panel->SetStyle(kqxr::sp_Discrete);
        panel->SetCheckDuplicate(kqxr::cd_CaseInsensitive);
        panel->SetColumnsAutoSize(true);
        state.ResumeTiming();
        for (const auto& row : rows) benchmark::DoNotOptimize(panel->ListView()->AddRow(row));
        state.PauseTiming();
        benchmark::DoNotOptimize(panel->Items()->Count());
        panel.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_row"] =
        benchmark::Counter(static_cast<double>(n) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(AddRows)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
