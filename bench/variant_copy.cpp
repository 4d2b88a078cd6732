// Copying and converting a job-sized Variant record (an array of three arrays
// of twenty elements, texts and numbers, as a job record is) against copying
// a plain std::vector<std::string> of the same texts (the reference).
#include "platform/variant/Variant.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace vcl;

// Element (part, index) of the record: two of every three elements are texts.
std::string TextOf(int part, int index) {
    static const char* const words[] = {"KQXR52", "后台处理", "20240229", "ADMIN", "应收账款明细表",
                                        "edPrintDate", "C001", "业务部门"};
    return std::string(words[(part * 20 + index) % 8]) + "_" + std::to_string(part * 20 + index);
}

bool IsNumber(int index) { return index % 3 == 2; }

std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (int part = 0; part < 3; ++part)
        for (int i = 0; i < 20; ++i)
            texts.push_back(IsNumber(i) ? std::to_string(part * 100 + i) : TextOf(part, i));
    return texts;
}

// Built the way the form builds it: created, then filled element by element.
Variant BuiltRecord() {
    Variant record = VarArrayCreate({0, 2});
    for (int part = 0; part < 3; ++part) {
        record[part] = VarArrayCreate({0, 19});
        for (int i = 0; i < 20; ++i)
            record[part][i] = IsNumber(i) ? Variant(part * 100 + i) : Variant(TextOf(part, i));
    }
    return record;
}

void BM_Reference_StringVectorCopy(benchmark::State& state) {
    const std::vector<std::string> texts = Texts();
    for (auto _ : state) {
        std::vector<std::string> copy = texts;
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_Reference_StringVectorCopy);

// A record whose elements were written through references is copied, not
// shared (its first copy): three arrays of twenty Variants, no text copied.
void BM_VariantCopy_FreshlyBuilt(benchmark::State& state) {
    const Variant record = BuiltRecord();
    for (auto _ : state) {
        Variant copy = record;
        benchmark::DoNotOptimize(&copy);
    }
}
BENCHMARK(BM_VariantCopy_FreshlyBuilt);

// Any later copy (an argument passed on, a field handed over) shares.
void BM_VariantCopy_Shared(benchmark::State& state) {
    const Variant record = Variant(BuiltRecord());
    const Variant handedOver = record;
    for (auto _ : state) {
        Variant copy = handedOver;
        benchmark::DoNotOptimize(&copy);
    }
}
BENCHMARK(BM_VariantCopy_Shared);

// A copy that is then changed in one element: copy on write of one part.
void BM_VariantCopy_ThenWriteOne(benchmark::State& state) {
    const Variant record = BuiltRecord();
    const Variant shared = record;
    for (auto _ : state) {
        Variant copy = shared;
        copy[1][5] = 7;
        benchmark::DoNotOptimize(&copy);
    }
}
BENCHMARK(BM_VariantCopy_ThenWriteOne);

// Every element to text, as the record's texts are read out.
void BM_VariantConvert_AllToText(benchmark::State& state) {
    const Variant record = BuiltRecord();
    for (auto _ : state) {
        std::vector<std::string> out;
        out.reserve(60);
        for (int part = 0; part < 3; ++part)
            for (int i = 0; i < 20; ++i)
                out.push_back(VarToStr(record[part][i]));
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_VariantConvert_AllToText);

// The record converted to wide text before it is sent to the server.
void BM_VariantConvert_AllToWide(benchmark::State& state) {
    const Variant record = BuiltRecord();
    for (auto _ : state) {
        Variant wide = VarArrayCreate({0, 2});
        for (int part = 0; part < 3; ++part) {
            Variant items = VarArrayCreate({0, 19});
            for (int i = 0; i < 20; ++i)
                items[i] = VarAsType(record[part][i], varOleStr);
            wide[part] = std::move(items);
        }
        benchmark::DoNotOptimize(&wide);
    }
}
BENCHMARK(BM_VariantConvert_AllToWide);

} // namespace
