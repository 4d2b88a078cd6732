// Simplified to traditional Chinese, 10 MB through the language library,
// against OpenCC's own command-line tool ("opencc -c s2tw.json", package
// opencc) on the same text in the same run.
//
// BM_OpenCCCommandLine and BM_LibraryFileToFile each run a child process
// that reads the text from a file and writes the conversion to a file:
// the tool (UTF-8 in and out) and the library's
// (bench_convert_text, bench/tools/: GBK in, Big5 out, the text handed to
// GBtoBIG5 a block of lines at a time, as the tool works). Their "peak_MB"
// is the child's peak resident size. BM_LibraryInMemory converts the whole
// 10 MB buffer in one call.
// Compare the times and sizes of one run.
#include "localization/TranslatorApi.h"
#include "platform/os/DynLib.h"
#include "platform/rtl/CodePage.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t TextBytes = 10 * 1024 * 1024; // of GBK

std::string ProgramFolder() {
    static const int anchor = 0;
    return vcl::ModuleFolderOf(&anchor);
}

TLanguageConvertFn GBtoBIG5() {
    static const TLanguageConvertFn fn = [] {
        vcl::HMODULE module = vcl::LoadLibrary(ProgramFolder() + "bin/Vklanguage.so");
        return module ? reinterpret_cast<TLanguageConvertFn>(vcl::GetProcAddress(module, "GBtoBIG5"))
                      : nullptr;
    }();
    return fn;
}

// Lines of business wording drawn at random (fixed seed) from the words of
// the receivable report's forms and their documents.
const std::string& Utf8Text() {
    static const std::string text = [] {
        const char* words[] = {
            "应收账款", "客户", "部门", "业务员", "币别", "账款日期", "包含预收款", "发票",
            "销货单", "退货单", "结账单", "已核销", "未核销", "金额", "税额", "本币",
            "报表", "生成", "打印", "签核", "页脚", "说明", "选择", "区间", "后台处理",
            "直接查询", "设计报表", "网页报表", "收件人", "通知", "排程", "每日", "每周",
            "每月", "头发", "干部", "软件", "里程碑", "着手", "台湾", "历史", "复杂",
            "系统", "设置", "条件", "方案", "保存", "删除", "确定", "取消"};
        std::mt19937 random(52);
        std::string out;
        std::size_t gbk = 0;
        while (gbk < TextBytes) {
            std::string line;
            for (int i = 0; i < 12; ++i) {
                line += words[random() % (sizeof words / sizeof *words)];
                line += random() % 3 == 0 ? "，" : "";
            }
            line += "。\n";
            gbk += vcl::CodePageByteLength(line, 936);
            out += line;
        }
        return out;
    }();
    return text;
}

const std::string& GBText() {
    static const std::string text = vcl::ToCodePageBytes(Utf8Text(), 936);
    return text;
}

std::string WriteTemp(const std::string& name, const std::string& data) {
    const std::string path = "/tmp/kqxr_bench_" + std::to_string(::getpid()) + "_" + name;
    std::ofstream(path, std::ios::binary) << data;
    return path;
}

// Runs the program under bench_convert_text --peak and gives its peak
// resident size in MB (-1 when it could not be run or failed).
double RunChild(const std::vector<std::string>& command) {
    std::string line = "'" + ProgramFolder() + "bench_convert_text' --peak";
    for (const std::string& a : command) line += " '" + a + "'";
    FILE* pipe = ::popen(line.c_str(), "r");
    if (pipe == nullptr) return -1;
    long kb = -1;
    if (std::fscanf(pipe, "%ld", &kb) != 1) kb = -1;
    if (::pclose(pipe) != 0 || kb < 0) return -1;
    return static_cast<double>(kb) / 1024.0;
}

void RunPerFile(benchmark::State& state, const std::vector<std::string>& args) {
    double peak = 0;
    for (auto _ : state) {
        const double mb = RunChild(args);
        if (mb < 0) {
            state.SkipWithError(("could not run " + args[0]).c_str());
            return;
        }
        peak = std::max(peak, mb);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(GBText().size()));
    state.counters["peak_MB"] = peak;
}

void BM_OpenCCCommandLine(benchmark::State& state) {
    const std::string in = WriteTemp("in.utf8", Utf8Text());
    const std::string out = in + ".out";
    RunPerFile(state, {"opencc", "-c", "s2tw.json", "-i", in, "-o", out});
    std::remove(in.c_str());
    std::remove(out.c_str());
}
BENCHMARK(BM_OpenCCCommandLine)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseRealTime();

void BM_LibraryFileToFile(benchmark::State& state) {
    const std::string in = WriteTemp("in.gbk", GBText());
    const std::string out = in + ".out";
    RunPerFile(state, {ProgramFolder() + "bench_convert_text", in, out});
    std::remove(in.c_str());
    std::remove(out.c_str());
}
BENCHMARK(BM_LibraryFileToFile)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseRealTime();

void BM_LibraryInMemory(benchmark::State& state) {
    TLanguageConvertFn fn = GBtoBIG5();
    if (fn == nullptr) {
        state.SkipWithError("bin/Vklanguage.so not found beside the benchmark");
        return;
    }
    const std::string& in = GBText();
    std::string out(in.size() + 16, '\0');
    for (auto _ : state) {
        int n = fn(in.data(), static_cast<int>(in.size()), out.data(), static_cast<int>(out.size()));
        if (n < 0 || n > static_cast<int>(out.size())) {
            state.SkipWithError("the conversion failed");
            return;
        }
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(in.size()));
}
BENCHMARK(BM_LibraryInMemory)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

} // namespace

BENCHMARK_MAIN();
