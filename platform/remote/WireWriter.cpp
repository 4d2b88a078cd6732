/*
 * Adds the float and text forms to the writer, each built on its integer calls. A length goes out
 * before its text so that the reader can check it first.
 */
#include "platform/remote/WireWriter.h"

#include "platform/remote/RemoteError.h"

#include <cstring>
#include <limits>

namespace vcl {

void TWireWriter::F32(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    U32(bits);
}

void TWireWriter::F64(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    U64(bits);
}

void TWireWriter::Text(std::string_view text) {
    if (text.size() > std::numeric_limits<std::uint32_t>::max())
        throw EProtocolError("A text of " + std::to_string(text.size()) +
                             " bytes is too long to send");
    U32(static_cast<std::uint32_t>(text.size()));
    FBytes.append(text.data(), text.size());
}

void TWireWriter::Wide(std::u16string_view text) {
    // The count is in UTF-16 units of two bytes each; halving the limit keeps the byte total
    // within 32 bits as well.
    if (text.size() > std::numeric_limits<std::uint32_t>::max() / 2)
        throw EProtocolError("A wide text of " + std::to_string(text.size()) +
                             " characters is too long to send");
    U32(static_cast<std::uint32_t>(text.size()));
    for (char16_t c : text)
        U16(c);
}

} // namespace vcl
