#include "platform/remote/WireReader.h"

#include "platform/remote/RemoteError.h"

#include <cstring>

namespace vcl {

void TWireReader::Need(std::size_t count, const char* what) const {
    // Compared with what is left rather than added to FPos, so a huge count cannot wrap past the
    // check.
    if (count > Remaining())
        throw EProtocolError(std::string("Truncated frame: ") + what + " needs " +
                             std::to_string(count) + " bytes at offset " + std::to_string(FPos) +
                             ", " + std::to_string(Remaining()) + " left");
}

std::uint64_t TWireReader::Get(int count, const char* what) {
    Need(static_cast<std::size_t>(count), what);
    std::uint64_t value = 0;
    // The first byte is the lowest: 34 12 gives 0x1234. Going through unsigned char keeps a byte
    // such as 0xFF from sign-extending over the higher bits.
    for (int i = 0; i < count; ++i)
        value |= std::uint64_t(static_cast<unsigned char>(FBytes[FPos + i])) << (8 * i);
    FPos += static_cast<std::size_t>(count);
    return value;
}

std::uint8_t TWireReader::U8(const char* what) { return static_cast<std::uint8_t>(Get(1, what)); }

float TWireReader::F32(const char* what) {
    const std::uint32_t bits = U32(what);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double TWireReader::F64(const char* what) {
    const std::uint64_t bits = U64(what);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void TWireReader::Charge(std::uint64_t count, std::size_t itemSize, const char* what) {
    // count < 2^32 and itemSize small: the product cannot wrap.
    const std::uint64_t bytes = count * itemSize;
    if (bytes > FMaxDecoded - FDecoded)
        throw EProtocolError(std::string("Frame too large when decoded: ") + what + " (" +
                             std::to_string(count) + " x " + std::to_string(itemSize) +
                             " bytes) after " + std::to_string(FDecoded) + " bytes passes the limit of " +
                             std::to_string(FMaxDecoded) + " bytes");
    FDecoded += bytes;
}

std::string TWireReader::Text(const char* what) {
    const std::uint32_t size = U32(what);
    Need(size, what);
    Charge(1, kDecodedBlockSize + size, what);
    std::string text(FBytes.substr(FPos, size));
    FPos += size;
    return text;
}

WideString TWireReader::Wide(const char* what) {
    const std::uint32_t count = U32(what);
    Need(std::size_t{count} * 2, what);
    Charge(1, kDecodedBlockSize + std::size_t{count} * 2, what);
    WideString text(count, u'\0');
    for (std::uint32_t i = 0; i < count; ++i)
        text[i] = static_cast<char16_t>(U16(what));
    return text;
}

void TWireReader::ExpectEnd(const char* what) const {
    if (Remaining() != 0)
        throw EProtocolError(std::string("Malformed frame: ") + std::to_string(Remaining()) +
                             " bytes left over after " + what);
}

} // namespace vcl
