/*
 * Converts UTF-8 text between simplified and traditional Chinese through one of two OpenCC
 * converters, opened together on first use. ConvertScript picks the converter, which locks itself
 * for the length of a call, and turns a failed conversion or an exception into false with an empty
 * result.
 */
#include "standins/Vklanguage/ChineseScript.h"

#include <opencc/opencc.h>

#include <mutex>

namespace vklanguage {

namespace {

class TOpenCC {
public:
    explicit TOpenCC(const char* config) : FHandle(opencc_open(config)) {}
    ~TOpenCC() {
        if (Ready()) opencc_close(FHandle);
    }
    TOpenCC(const TOpenCC&) = delete;
    TOpenCC& operator=(const TOpenCC&) = delete;

    // opencc_open signals failure with -1 rather than null, so both are tested before the handle
    // is used or closed.
    bool Ready() const { return FHandle != reinterpret_cast<opencc_t>(-1) && FHandle != nullptr; }

    bool Convert(std::string_view utf8, std::string& out) {
        if (!Ready()) return false;
        // One converter object is not meant to be used by two threads at once.
        std::lock_guard<std::mutex> lock(FMutex);
        char* converted = opencc_convert_utf8(FHandle, utf8.data(), utf8.size());
        if (converted == nullptr) return false;
        out.assign(converted);
        opencc_convert_utf8_free(converted);
        return true;
    }

private:
    opencc_t FHandle;
    std::mutex FMutex;
};

TOpenCC& Converter(TScript target) {
    static TOpenCC toTraditional("s2tw.json");
    static TOpenCC toSimplified("tw2s.json");
    return target == TScript::Traditional ? toTraditional : toSimplified;
}

} // namespace

bool ConvertScript(std::string_view utf8, TScript target, std::string& out) {
    out.clear();
    try {
        TOpenCC& converter = Converter(target);
        // Empty text skips the conversion but still reports false when the tables did not open.
        if (utf8.empty()) return converter.Ready();
        if (converter.Convert(utf8, out)) return true;
    } catch (...) {
        // OpenCC reports some failures as C++ exceptions; none may leave the library.
    }
    out.clear();
    return false;
}

} // namespace vklanguage
