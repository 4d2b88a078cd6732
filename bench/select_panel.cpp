// The selection panel's list under a long multi-select lookup.
//
// AddRows: n rows added one by one (sorted, duplicate removal on, columns
// sized after each add). The time per row (counter time_per_row) should stay
// nearly flat from 1,000 to 10,000 rows. ListInsertOnly is the platform
// list's share: the same number of bare inserts at scattered places.
//
// SortRows / StdSortCaptions: 10,000 rows in scrambled order sorted by the
// list (a header click sorts the whole list once) against std::sort of the
// same captions with the same comparison, measured side by side.
#include "controls/SelectPnl.h"

#include "platform/rtl/Collation.h"
#include "platform/stdctrls/ListItem.h"
#include "platform/stdctrls/ListItems.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Customer codes in scrambled order. With duplicates about one row in ten
// repeats a code and one in ten is in lower case; without, every caption is
// distinct.
std::vector<std::vector<std::string>> MakeRows(int n, bool duplicates) {
    std::vector<std::vector<std::string>> rows;
    rows.reserve(n);
    const unsigned distinct = static_cast<unsigned>(n - n / 10);
    for (int i = 0; i < n; ++i) {
        unsigned k = (static_cast<unsigned>(i) * 2654435761u) % static_cast<unsigned>(n);
        unsigned number = duplicates ? k % distinct : static_cast<unsigned>(i);
        std::string code = "C" + std::to_string(100000 + number);
        if (duplicates && i % 10 == 0) code[0] = 'c';
        rows.push_back({code, "Customer " + std::to_string(k), "Taipei"});
    }
    if (!duplicates) std::shuffle(rows.begin(), rows.end(), std::mt19937(12345));
    return rows;
}

void AddRows(benchmark::State& state) {
    kqxr::RegisterSelectPanelClasses();
    const int n = static_cast<int>(state.range(0));
    const auto rows = MakeRows(n, true);
    for (auto _ : state) {
        state.PauseTiming();
        // Built and freed outside the timing: freeing rows one by one is the
        // platform list's cost, not the adds'.
        auto panel = std::make_unique<kqxr::TSelectPanel>(nullptr);
        panel->SetStyle(kqxr::sp_Discrete);
        panel->SetSortListBox(true);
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
    // Seconds per row (printed with an SI prefix: 3.2u is 3.2 microseconds).
    state.counters["time_per_row"] =
        benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(AddRows)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The reference for the growth of AddRows: the platform list's own cost of
// n rows inserted at scattered places (no sorting, duplicates or sizing).
void ListInsertOnly(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto list = std::make_unique<kqxr::TSelectListView>(nullptr);
        state.ResumeTiming();
        for (int i = 0; i < n; ++i) {
            int count = list->Items()->Count();
            int at = static_cast<int>((static_cast<unsigned>(i) * 2654435761u) % static_cast<unsigned>(count + 1));
            list->Items()->Insert(at)->SetCaption("C" + std::to_string(i));
        }
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
    // Seconds per row (printed with an SI prefix: 3.2u is 3.2 microseconds).
    state.counters["time_per_row"] =
        benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(ListInsertOnly)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

constexpr int kSortRows = 10000;

// The list sorted by its captions (column 0, ascending) from scrambled order.
void SortRows(benchmark::State& state) {
    kqxr::RegisterSelectPanelClasses();
    const auto rows = MakeRows(kSortRows, false);
    auto panel = std::make_unique<kqxr::TSelectPanel>(nullptr);
    panel->SetStyle(kqxr::sp_Discrete);
    panel->SetColumnsAutoSize(false);
    kqxr::TSelectListView* list = panel->ListView();
    for (auto _ : state) {
        state.PauseTiming();
        list->ClearRows();
        for (const auto& row : rows) list->AddRow(row);
        state.ResumeTiming();
        list->SortRows();
        benchmark::DoNotOptimize(list->Items()->Count());
    }
    state.SetItemsProcessed(state.iterations() * kSortRows);
}

// The reference: the same captions in the same scrambled order, std::sort
// with the list's comparison of two rows that differ in their captions.
void StdSortCaptions(benchmark::State& state) {
    const auto rows = MakeRows(kSortRows, false);
    std::vector<std::string> captions;
    for (const auto& row : rows) captions.push_back(row[0]);
    std::vector<std::string> work;
    for (auto _ : state) {
        state.PauseTiming();
        work = captions;
        state.ResumeTiming();
        std::sort(work.begin(), work.end(),
                  [](const std::string& a, const std::string& b) { return vcl::AnsiCompareText(a, b) < 0; });
        benchmark::DoNotOptimize(work.data());
    }
    state.SetItemsProcessed(state.iterations() * kSortRows);
}

BENCHMARK(SortRows)->Unit(benchmark::kMillisecond);
BENCHMARK(StdSortCaptions)->Unit(benchmark::kMillisecond);

} // namespace
