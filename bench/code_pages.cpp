// The language library's GB-to-Big5 conversion of a form's worth of labels
// (about 64 KB of GBK text) against the reference: the two code-page steps
// alone (GBK to UTF-8 and back to GBK, which holds every character, so that
// no replacement path runs), without the simplified-to-traditional step.
// Compare the times of one run.
#include "localization/TranslatorApi.h"
#include "platform/os/DynLib.h"
#include "platform/rtl/CodePage.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The library of this build, beside which the benchmark program sits in bin/.
TLanguageConvertFn GBtoBIG5() {
    static const TLanguageConvertFn fn = [] {
        static const int anchor = 0;
        vcl::HMODULE module = vcl::LoadLibrary(vcl::ModuleFolderOf(&anchor) + "bin/Vklanguage.so");
        return module ? reinterpret_cast<TLanguageConvertFn>(vcl::GetProcAddress(module, "GBtoBIG5"))
                      : nullptr;
    }();
    return fn;
}

const std::string& GBText() {
    static const std::string text = [] {
        const std::string labels = "应收账款明细表 选择客户编号 包含已核销完毕的单据 报表生成选项 "
                                   "头发 干部 软件 每页打印签核 在下列时间生成信息\r\n";
        std::string utf8;
        while (utf8.size() < 64 * 1024) utf8 += labels;
        return vcl::ToCodePageBytes(utf8, 936);
    }();
    return text;
}

void BM_LibraryGBtoBIG5(benchmark::State& state) {
    TLanguageConvertFn fn = GBtoBIG5();
    if (fn == nullptr) {
        state.SkipWithError("bin/Vklanguage.so not found beside the benchmark");
        return;
    }
    const std::string& in = GBText();
    std::string out(in.size() + 16, '\0');
    for (auto _ : state) {
        int n = fn(in.data(), static_cast<int>(in.size()), out.data(), static_cast<int>(out.size()));
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(in.size()));
}
BENCHMARK(BM_LibraryGBtoBIG5)->Unit(benchmark::kMillisecond);

void BM_ReferenceEncodingStepsOnly(benchmark::State& state) {
    const std::string& in = GBText();
    for (auto _ : state) {
        std::string utf8 = vcl::FromCodePageBytes(in, 936);
        std::string bytes = vcl::ToCodePageBytes(utf8, 936);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(in.size()));
}
BENCHMARK(BM_ReferenceEncodingStepsOnly)->Unit(benchmark::kMillisecond);

} // namespace
