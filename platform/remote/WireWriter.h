// Appends the wire format's primitive values to a byte buffer: integers
// little-endian, floats as their IEEE bits, texts as a u32 byte count and
// the bytes.
#pragma once

#include "platform/rtl/Types.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vcl {

class TWireWriter {
public:
    void U8(std::uint8_t value) { FBytes.push_back(static_cast<char>(value)); }
    void U16(std::uint16_t value) { Put(value, 2); }
    void U32(std::uint32_t value) { Put(value, 4); }
    void U64(std::uint64_t value) { Put(value, 8); }
    void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
    void I64(std::int64_t value) { U64(static_cast<std::uint64_t>(value)); }
    void F32(float value);
    void F64(double value);
    void Text(std::string_view text); // EProtocolError past 4 GiB
    void Wide(std::u16string_view text);

    const std::string& Bytes() const { return FBytes; }
    std::string Take() { return std::move(FBytes); }

private:
    void Put(std::uint64_t value, int count) {
        for (int i = 0; i < count; ++i)
            FBytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
    std::string FBytes;
};

} // namespace vcl
