// Reads the wire format's primitive values from a received payload. Reading
// past the end raises EProtocolError naming what was being read, so a
// truncated or lying payload never reads outside its bytes.
//
// The reader also keeps the account of what decoding the payload holds in
// memory: texts charge themselves, the Variant decoder charges every value
// slot and array block before it allocates it. Past the decoded limit the
// payload is refused (EProtocolError), so a frame of two-byte empty values
// cannot cost eight times its size: a call holds at most its payload plus
// the limit, three times the default frame limit.
#pragma once

#include "platform/rtl/Types.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vcl {

// Twice the default frame limit (FrameIO.h).
constexpr std::size_t kDefaultMaxDecodedSize = std::size_t{32} << 20;
// One heap block (a text's or an array's) with the allocator's bookkeeping.
constexpr std::size_t kDecodedBlockSize = 64;

class TWireReader {
public:
    explicit TWireReader(std::string_view bytes, std::size_t maxDecoded = kDefaultMaxDecodedSize)
        : FBytes(bytes), FMaxDecoded(maxDecoded) {}

    std::uint8_t U8(const char* what);
    std::uint16_t U16(const char* what) { return static_cast<std::uint16_t>(Get(2, what)); }
    std::uint32_t U32(const char* what) { return static_cast<std::uint32_t>(Get(4, what)); }
    std::uint64_t U64(const char* what) { return Get(8, what); }
    std::int32_t I32(const char* what) { return static_cast<std::int32_t>(U32(what)); }
    std::int64_t I64(const char* what) { return static_cast<std::int64_t>(U64(what)); }
    float F32(const char* what);
    double F64(const char* what);
    std::string Text(const char* what);
    WideString Wide(const char* what);

    std::size_t Remaining() const { return FBytes.size() - FPos; }
    std::size_t Position() const { return FPos; }
    // EProtocolError when bytes are left over.
    void ExpectEnd(const char* what) const;
    // Adds `count` items of `itemSize` bytes to what the decoded values hold;
    // EProtocolError past the decoded limit.
    void Charge(std::uint64_t count, std::size_t itemSize, const char* what);
    std::uint64_t Decoded() const { return FDecoded; }

private:
    std::uint64_t Get(int count, const char* what);
    void Need(std::size_t count, const char* what) const;

    std::string_view FBytes;
    std::size_t FPos = 0;
    std::size_t FMaxDecoded;
    std::uint64_t FDecoded = 0;
};

} // namespace vcl
