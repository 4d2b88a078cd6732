#include "services/PasswordCodec.h"

#include "platform/rtl/Exception.h"
#include "services/ErrorReport.h"

#include <cstdint>

namespace kqxr {

const char* const EmptyPasswordMarker = "SJ_Oda_InEwqjCznk_MyiWfbqCsxnYcMecco";
const char* const BadPasswordMarker = "VK_Say_Password_Error";

namespace {

// The transform of the byte at position i: XOR with a value that walks with
// the position, then rotate left by 1..7 bits, also by position. Both steps
// are bijections on a byte, so the inverse undoes them in reverse order.
std::uint8_t PositionMask(std::size_t i) {
    return static_cast<std::uint8_t>(0x5A + 0x3D * (i & 0xFF));
}
unsigned PositionShift(std::size_t i) { return static_cast<unsigned>(i % 7) + 1; }

std::uint8_t RotateLeft(std::uint8_t b, unsigned n) {
    return static_cast<std::uint8_t>((b << n) | (b >> (8 - n)));
}
std::uint8_t RotateRight(std::uint8_t b, unsigned n) {
    return static_cast<std::uint8_t>((b >> n) | (b << (8 - n)));
}

std::uint8_t Scramble(std::uint8_t b, std::size_t i) {
    return RotateLeft(static_cast<std::uint8_t>(b ^ PositionMask(i)), PositionShift(i));
}
std::uint8_t Unscramble(std::uint8_t b, std::size_t i) {
    return static_cast<std::uint8_t>(RotateRight(b, PositionShift(i)) ^ PositionMask(i));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Kept as the report's location, so the log names the routine without
// naming it in the clear, as the suite's other programs do.
const char* const DecodeRoutineName = "DecodeSQLSa";
const char* const DecodeFailureMessage = "解析 Sa 时发生错误!";

void ReportUndecodable() {
    // The exception names no part of the stored text: a pair of it would
    // give away a character of the password.
    vcl::EConvertError e("The stored password is not hexadecimal text");
    WriteErrorReport(&e, EncodePassword(DecodeRoutineName), DecodeFailureMessage);
}

} // namespace

std::string EncodePassword(const std::string& Plain) {
    static const char digits[] = "0123456789abcdef";
    const std::string& text = Plain.empty() ? std::string(EmptyPasswordMarker) : Plain;
    std::string out;
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint8_t b = Scramble(static_cast<std::uint8_t>(text[i]), i);
        out += digits[b >> 4];
        out += digits[b & 0x0F];
    }
    return out;
}

std::string DecodePassword(const std::string& Encoded) {
    std::string plain;
    plain.reserve(Encoded.size() / 2);
    for (std::size_t i = 0; i + 1 < Encoded.size(); i += 2) {
        int hi = HexDigit(Encoded[i]);
        int lo = HexDigit(Encoded[i + 1]);
        if (hi < 0 || lo < 0) {
            ReportUndecodable();
            return BadPasswordMarker;
        }
        plain += static_cast<char>(Unscramble(static_cast<std::uint8_t>(hi * 16 + lo), i / 2));
    }
    if (plain == EmptyPasswordMarker) return std::string();
    return plain;
}

} // namespace kqxr
