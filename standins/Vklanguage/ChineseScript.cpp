/*
 * Keeps one converter per direction for the process and converts text through it. The first
 * request for a direction loads the phrase table beside this library; later requests reuse the
 * outcome, even a failed one.
 */
#include "standins/Vklanguage/ChineseScript.h"

#include <dlfcn.h>

#include <cstdio>
#include <exception>
#include <memory>

namespace vklanguage {

namespace {

// The folder of this library, with a trailing "/".
std::string LibraryFolder() {
    // Looks up this function's own address, so the answer is the file that contains this code,
    // wherever the host program lies.
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&LibraryFolder), &info) == 0 || info.dli_fname == nullptr)
        return "./";
    const std::string path = info.dli_fname;
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

// Failure must become nullptr here: an exception leaving a static's initialiser would leave it
// uninitialised, and the next call would load again.
std::unique_ptr<TScriptConverter> MakeConverter(TScript target) {
    try {
        return std::make_unique<TScriptConverter>(
            OpenCCDataFolder, target, TPhraseTable::Load(LibraryFolder() + "Vklanguage.phrases"));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Vklanguage: %s\n", e.what());
        return nullptr;
    }
}

} // namespace

const TScriptConverter* SharedConverter(TScript target) {
    // Each made on its first use only, once for the process.
    if (target == TScript::Traditional) {
        static const std::unique_ptr<TScriptConverter> toTraditional =
            MakeConverter(TScript::Traditional);
        return toTraditional.get();
    }
    static const std::unique_ptr<TScriptConverter> toSimplified = MakeConverter(TScript::Simplified);
    return toSimplified.get();
}

bool ConvertScript(std::string_view utf8, TScript target, std::string& out) {
    const TScriptConverter* converter = SharedConverter(target);
    if (converter == nullptr) return false;
    converter->Convert(utf8, out);
    return true;
}

} // namespace vklanguage
