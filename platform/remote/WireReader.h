// Reads the wire format's primitive values from a received payload. Reading
// past the end raises EProtocolError naming what was being read, so a
// truncated or lying payload never reads outside its bytes.
#pragma once

#include "platform/rtl/Types.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vcl {

class TWireReader {
public:
    explicit TWireReader(std::string_view bytes) : FBytes(bytes) {}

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

private:
    std::uint64_t Get(int count, const char* what);
    void Need(std::size_t count, const char* what) const;

    std::string_view FBytes;
    std::size_t FPos = 0;
};

} // namespace vcl
