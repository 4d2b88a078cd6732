// What decoding a Call frame holds in memory, against the frame's own size.
// The reference is a call of one million Integers (each 6 bytes on the
// wire, 16 decoded); the amplifying frame is an array of two-byte Empty
// values, within the decoded limit (2 MiB of them) and at the default frame
// limit (16 MiB), where the decoder refuses it before allocating. The
// counter peak_per_payload_byte is the peak of live heap bytes during the
// decode divided by the payload's size. The last case reads that frame
// without the limit, to show what the limit saves.
#include "platform/remote/Frames.h"
#include "platform/remote/RemoteError.h"
#include "platform/remote/VariantCodec.h"
#include "platform/remote/WireWriter.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdlib>
#include <new>
#include <string>

namespace {

std::size_t gLive = 0, gPeak = 0;

void* Allocate(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (!p) throw std::bad_alloc();
    gLive += malloc_usable_size(p);
    if (gLive > gPeak) gPeak = gLive;
    return p;
}

void Release(void* p) {
    if (!p) return;
    gLive -= malloc_usable_size(p);
    std::free(p);
}

// A Call of member "M" with one array argument of `count` copies of `element`.
std::string ArrayCall(std::uint32_t count, const std::string& element) {
    vcl::TWireWriter out;
    out.U8(vcl::kWireVersion);
    out.U8(static_cast<std::uint8_t>(vcl::TFrameKind::Call));
    out.Text("M");
    out.U8(0);
    out.U32(1);
    out.U16(0x200C);
    out.U8(1);
    out.I32(0);
    out.U32(count);
    std::string bytes = out.Take();
    bytes.reserve(bytes.size() + std::size_t{count} * element.size());
    for (std::uint32_t i = 0; i < count; ++i) bytes += element;
    return bytes;
}

void Decode(benchmark::State& state, const std::string& payload) {
    std::size_t peak = 0;
    bool refused = false;
    for (auto _ : state) {
        gPeak = gLive;
        const std::size_t before = gLive;
        try {
            benchmark::DoNotOptimize(vcl::DecodeCall(payload));
        } catch (const vcl::EProtocolError&) {
            refused = true;
        }
        peak = gPeak - before;
    }
    state.counters["payload_bytes"] = static_cast<double>(payload.size());
    state.counters["peak_per_payload_byte"] = static_cast<double>(peak) / static_cast<double>(payload.size());
    state.counters["refused"] = refused ? 1 : 0;
}

void BM_DecodeIntegers(benchmark::State& state) {
    static const std::string payload = ArrayCall(1u << 20, std::string("\x03\x00\x07\x00\x00\x00", 6));
    Decode(state, payload);
}
BENCHMARK(BM_DecodeIntegers)->Unit(benchmark::kMillisecond);

void BM_DecodeEmptiesWithinTheLimit(benchmark::State& state) {
    static const std::string payload = ArrayCall(1u << 20, std::string(2, '\0'));
    Decode(state, payload);
}
BENCHMARK(BM_DecodeEmptiesWithinTheLimit)->Unit(benchmark::kMillisecond);

void BM_DecodeEmptiesAtTheFrameLimit(benchmark::State& state) {
    static const std::string payload = ArrayCall((16u << 20) / 2 - 16, std::string(2, '\0'));
    Decode(state, payload);
}
BENCHMARK(BM_DecodeEmptiesAtTheFrameLimit)->Unit(benchmark::kMillisecond);

// The same frame read without the decoded limit, as before it existed: the
// Variant decoder alone over the argument, with a reader that allows all.
void BM_DecodeEmptiesAtTheFrameLimitUnbounded(benchmark::State& state) {
    static const std::string payload = ArrayCall((16u << 20) / 2 - 16, std::string(2, '\0'));
    std::size_t peak = 0;
    for (auto _ : state) {
        gPeak = gLive;
        const std::size_t before = gLive;
        // Past the header: version, kind, member "M", invoke kind, the count.
        vcl::TWireReader in(std::string_view(payload).substr(2 + 5 + 1 + 4), ~std::size_t{0});
        benchmark::DoNotOptimize(vcl::ReadVariant(in));
        peak = gPeak - before;
    }
    state.counters["payload_bytes"] = static_cast<double>(payload.size());
    state.counters["peak_per_payload_byte"] = static_cast<double>(peak) / static_cast<double>(payload.size());
}
BENCHMARK(BM_DecodeEmptiesAtTheFrameLimitUnbounded)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
