// The language library: GB <-> Big5 conversion of texts given as code-page
// bytes (the interface is described in localization/TranslatorApi.h).
//
// GB to Big5: GBK bytes -> UTF-8 -> traditional forms -> Big5 bytes.
// Big5 to GB: Big5 bytes -> UTF-8 -> simplified forms -> GBK bytes.
// The script step runs on the decoded text, before the target encoding: a
// simplified character has no Big5 code. A converted character the target
// code page lacks fails the call (lrUnmappable) rather than turning into
// "?", so that no caller stores a text it cannot read back.
//
// The text goes through in pieces of about 64 KB cut after a byte below
// 0x40 (a line break, a blank, a digit or ASCII punctuation, which is never
// the second byte of a GBK or Big5 character), so that a long text needs
// no more memory than a piece; the converted bytes go straight into the
// caller's buffer. The iconv descriptors are this thread's (one per
// direction, kept); the script converters are the process's.
#include "localization/TranslatorApi.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Iconv.h"
#include "standins/Vklanguage/ChineseScript.h"

#include <cstring>
#include <string>
#include <string_view>

namespace {

using vklanguage::TScript;

constexpr int GBCodePage = 936;
constexpr int Big5CodePage = 950;
constexpr std::size_t PieceBytes = 64 * 1024;

// The length of the next piece: up to PieceBytes ending after a safe byte,
// preferring a line break; longer only when the window holds no safe byte.
std::size_t NextPiece(std::string_view text) {
    if (text.size() <= PieceBytes) return text.size();
    for (std::size_t window = PieceBytes; window < text.size(); window *= 2) {
        const std::string_view head = text.substr(0, window);
        const std::size_t line = head.find_last_of("\r\n");
        if (line != std::string_view::npos && line >= window / 2) return line + 1;
        for (std::size_t i = window; i > window / 2; --i)
            if (static_cast<unsigned char>(head[i - 1]) < 0x40) return i;
    }
    return text.size();
}

bool Convert(vcl::TIconv& cv, std::string_view input, std::string& out) {
    out.clear();
    std::size_t consumed = 0;
    return cv.Convert(input, out, consumed) == vcl::TIconv::TResult::Done;
}

int ConvertBytes(const char* text, int length, char* out, int capacity, int fromCodePage,
                 int toCodePage, TScript script) {
    if (length < 0 || (text == nullptr && length > 0) || capacity < 0 ||
        (out == nullptr && capacity > 0))
        return kqxr::lrBadArguments;
    try {
        vcl::TIconv* decode = vcl::TIconv::ForThread("UTF-8", vcl::CodePageEncoding(fromCodePage));
        vcl::TIconv* encode = vcl::TIconv::ForThread(vcl::CodePageEncoding(toCodePage), "UTF-8");
        if (decode == nullptr || encode == nullptr) return kqxr::lrTablesMissing;
        if (length > 0 && vklanguage::SharedConverter(script) == nullptr) return kqxr::lrTablesMissing;
        thread_local std::string utf8, converted, bytes;
        std::string_view rest(text ? text : "", static_cast<std::size_t>(length));
        std::size_t total = 0;
        while (!rest.empty()) {
            const std::size_t piece = NextPiece(rest);
            if (!Convert(*decode, rest.substr(0, piece), utf8)) return kqxr::lrUndecodable;
            rest.remove_prefix(piece);
            converted.clear();
            if (!vklanguage::ConvertScript(utf8, script, converted)) return kqxr::lrTablesMissing;
            if (!Convert(*encode, converted, bytes)) return kqxr::lrUnmappable;
            if (total + bytes.size() <= static_cast<std::size_t>(capacity))
                std::memcpy(out + total, bytes.data(), bytes.size());
            total += bytes.size();
            if (total > 0x7FFFFFFF) return kqxr::lrFailed;
        }
        return static_cast<int>(total);
    } catch (...) {
        return kqxr::lrFailed;
    }
}

} // namespace

extern "C" __attribute__((visibility("default"))) int GBtoBIG5(const char* text, int length,
                                                               char* out, int capacity) {
    return ConvertBytes(text, length, out, capacity, GBCodePage, Big5CodePage,
                        TScript::Traditional);
}

extern "C" __attribute__((visibility("default"))) int BIG5toGB(const char* text, int length,
                                                               char* out, int capacity) {
    return ConvertBytes(text, length, out, capacity, Big5CodePage, GBCodePage,
                        TScript::Simplified);
}
