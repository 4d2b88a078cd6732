// The language library for the converter's tests: this build's
// Vklanguage.so, or another file for one test.
#pragma once

#include "localization/Translator.h"

#include <string>

namespace localization_test {

inline std::string BuiltLanguageLibrary() { return KQXR_BUILD_DIR "/bin/Vklanguage.so"; }

// Names the library the translators load until destroyed.
class TScopedLanguageLibrary {
public:
    explicit TScopedLanguageLibrary(const std::string& name) : FOld(kqxr::LanguageLibraryName()) {
        kqxr::SetLanguageLibraryName(name);
    }
    ~TScopedLanguageLibrary() { kqxr::SetLanguageLibraryName(FOld); }
    TScopedLanguageLibrary(const TScopedLanguageLibrary&) = delete;
    TScopedLanguageLibrary& operator=(const TScopedLanguageLibrary&) = delete;

private:
    std::string FOld;
};

} // namespace localization_test
