// Showing and reading a million dates in the suite's date styles against
// the C library's strftime and strptime on the same dates (the reference).
// Each iteration handles every date once; compare the times of a routine
// and its reference from the same run.
#include "platform/rtl/DateTime.h"
#include "services/DateStyles.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int kDates = 1'000'000;
constexpr double kUnixEpoch = 25569; // 1970-01-01 as a TDateTime

// A spread of days from 1990 over a hundred years, in no particular order.
const std::vector<vcl::TDateTime>& Dates() {
    static const std::vector<vcl::TDateTime> dates = [] {
        std::vector<vcl::TDateTime> d;
        d.reserve(kDates);
        const vcl::TDateTime first = vcl::EncodeDate(1990, 1, 1);
        for (int i = 0; i < kDates; ++i)
            d.push_back(first + static_cast<double>((static_cast<long long>(i) * 7919) % 36500));
        return d;
    }();
    return dates;
}

const std::vector<std::string>& Texts(int style) {
    static std::vector<std::string> byStyle[6];
    std::vector<std::string>& texts = byStyle[style];
    if (texts.empty()) {
        texts.reserve(kDates);
        for (vcl::TDateTime d : Dates())
            texts.push_back(kqxr::FormatDateByStyle(style, "/", d));
    }
    return texts;
}

void Finish(benchmark::State& state) {
    state.SetItemsProcessed(static_cast<long long>(state.iterations()) * kDates);
}

void BM_FormatDateByStyle(benchmark::State& state) {
    const int style = static_cast<int>(state.range(0));
    const auto& dates = Dates();
    for (auto _ : state)
        for (vcl::TDateTime d : dates)
            benchmark::DoNotOptimize(kqxr::FormatDateByStyle(style, "/", d));
    Finish(state);
}
BENCHMARK(BM_FormatDateByStyle)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

// The same days as time_t, decoded by gmtime_r and written by strftime.
void BM_strftime(benchmark::State& state) {
    const auto& dates = Dates();
    char buffer[32];
    for (auto _ : state)
        for (vcl::TDateTime d : dates) {
            std::time_t t = static_cast<std::time_t>((d - kUnixEpoch) * 86400);
            std::tm tm;
            gmtime_r(&t, &tm);
            std::size_t n = std::strftime(buffer, sizeof buffer, "%Y/%m/%d", &tm);
            benchmark::DoNotOptimize(std::string(buffer, n));
        }
    Finish(state);
}
BENCHMARK(BM_strftime)->Unit(benchmark::kMillisecond);

void BM_ParseDateByStyle(benchmark::State& state) {
    const int style = static_cast<int>(state.range(0));
    const auto& texts = Texts(style);
    for (auto _ : state)
        for (const std::string& text : texts)
            benchmark::DoNotOptimize(kqxr::ParseDateByStyle(text, style, "/"));
    Finish(state);
}
BENCHMARK(BM_ParseDateByStyle)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

// The same texts read by strptime and turned into a day count by timegm.
void BM_strptime(benchmark::State& state) {
    const auto& texts = Texts(1);
    for (auto _ : state)
        for (const std::string& text : texts) {
            std::tm tm{};
            if (strptime(text.c_str(), "%Y/%m/%d", &tm) == nullptr) state.SkipWithError("strptime");
            benchmark::DoNotOptimize(static_cast<double>(timegm(&tm)) / 86400 + kUnixEpoch);
        }
    Finish(state);
}
BENCHMARK(BM_strptime)->Unit(benchmark::kMillisecond);

} // namespace
