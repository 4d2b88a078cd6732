// The language library: GB <-> Big5 conversion of texts given as code-page
// bytes (the interface is described in localization/TranslatorApi.h).
//
// GB to Big5: GBK bytes -> UTF-8 -> traditional forms -> Big5 bytes.
// Big5 to GB: Big5 bytes -> UTF-8 -> simplified forms -> GBK bytes.
// The script step runs on the decoded text, before the target encoding: a
// simplified character has no Big5 code. A converted character the target
// code page lacks fails the call (lrUnmappable) rather than turning into
// "?", so that no caller stores a text it cannot read back.
#include "localization/TranslatorApi.h"
#include "platform/rtl/CodePage.h"
#include "standins/Vklanguage/ChineseScript.h"

#include <cstring>
#include <string>

namespace {

using vklanguage::TScript;

constexpr int GBCodePage = 936;
constexpr int Big5CodePage = 950;

int ConvertBytes(const char* text, int length, char* out, int capacity, int fromCodePage,
                 int toCodePage, TScript script) {
    if (length < 0 || (text == nullptr && length > 0) || capacity < 0 ||
        (out == nullptr && capacity > 0))
        return kqxr::lrBadArguments;
    try {
        std::string utf8;
        if (!vcl::TryFromCodePageBytes(std::string_view(text ? text : "", length), fromCodePage,
                                       utf8))
            return kqxr::lrUndecodable;
        std::string converted;
        if (!vklanguage::ConvertScript(utf8, script, converted)) return kqxr::lrTablesMissing;
        std::string bytes;
        if (!vcl::TryToCodePageBytes(converted, toCodePage, bytes)) return kqxr::lrUnmappable;
        const int size = static_cast<int>(bytes.size());
        if (size <= capacity && size > 0) std::memcpy(out, bytes.data(), bytes.size());
        return size;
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
