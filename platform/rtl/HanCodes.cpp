/*
 * Builds flat tables from code point to two-byte code by asking iconv about each code point of two
 * ranges in turn. For chooses the table and has it built before handing it out; from then on Code
 * is a plain array read.
 */
#include "platform/rtl/HanCodes.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Iconv.h"

#include <mutex>
#include <string>

namespace vcl {

namespace {

// The Last values are exclusive, so their difference is the table size: 0xA000 - 0x3400 gives
// 27648 entries.
constexpr char32_t kMainFirst = 0x3400, kMainLast = 0xA000;
constexpr char32_t kCompatFirst = 0xF900, kCompatLast = 0xFB00;

} // namespace

const THanCodes& THanCodes::For(int codePage) {
    static std::once_flag once936, once950;
    static THanCodes codes936, codes950;
    if (codePage == 936) {
        // Threads that arrive during the build wait for it to end. Each code page has its own
        // flag, so asking for one does not build the other.
        std::call_once(once936, [] { codes936.Build(936); });
        return codes936;
    }
    std::call_once(once950, [] { codes950.Build(950); });
    return codes950;
}

std::uint16_t THanCodes::Code(char32_t cp) const {
    if (cp >= kMainFirst && cp < kMainLast)
        return FMain[cp - kMainFirst];
    if (cp >= kCompatFirst && cp < kCompatLast)
        return FCompat[cp - kCompatFirst];
    return 0;
}

void THanCodes::Build(int codePage) {
    // Filled with zeros first, so that without a usable converter each lookup answers 0 instead of
    // reading outside an empty vector.
    FMain.assign(kMainLast - kMainFirst, 0);
    FCompat.assign(kCompatLast - kCompatFirst, 0);
    TIconv cv(CodePageEncoding(codePage), "UTF-8");
    if (!cv.Valid())
        return;
    const auto encode = [&cv](char32_t cp) -> std::uint16_t {
        std::string utf8, bytes;
        AppendUtf8(utf8, cp);
        std::size_t consumed;
        // A result of any length other than two bytes counts as no code, just like a failed
        // conversion.
        if (cv.Convert(utf8, bytes, consumed) != TIconv::TResult::Done || bytes.size() != 2)
            return 0;
        return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[0]) << 8 |
                                          static_cast<unsigned char>(bytes[1]));
    };
    for (char32_t cp = kMainFirst; cp < kMainLast; ++cp)
        FMain[cp - kMainFirst] = encode(cp);
    for (char32_t cp = kCompatFirst; cp < kCompatLast; ++cp)
        FCompat[cp - kCompatFirst] = encode(cp);
}

} // namespace vcl
