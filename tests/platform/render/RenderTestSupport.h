// Shared helpers of the drawing-backend tests: pinned fonts, the glyph
// library, and snapshot comparison against pictures in data/.
#pragma once

#include "platform/render/BitmapAbi.h"
#include "platform/render/FontSystem.h"
#include "platform/render/ImageCompare.h"
#include "platform/render/PngFile.h"
#include "platform/render/Pixmap.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace rendertest {

inline std::filesystem::path RepoRoot() {
    return std::filesystem::weakly_canonical(std::filesystem::path(KQXR_TEST_DATA) / "../../../..");
}

inline std::string FontsConf() { return (RepoRoot() / "data/fonts/fonts.conf").string(); }

inline bool& FontsArePinned() {
    static bool pinned = false;
    return pinned;
}

// Only the pinned font files, the project's aliases, a 936 user interface.
inline void PinFonts(vcl::render::THinting hinting = vcl::render::THinting::Slight) {
    if (!FontsArePinned() || vcl::render::TFontSystem::Hinting() != hinting) {
        vcl::render::TFontSystem::ConfigurePinned(FontsConf(), hinting);
        FontsArePinned() = true;
    }
    vcl::render::TFontSystem::SetUICodePage(936);
}

// For a test that configured other fonts: the next PinFonts pins again.
inline void ForgetPinnedFonts() { FontsArePinned() = false; }

// The glyph library as the module binds it: by file name, C symbols.
class GlyphLibrary {
public:
    using MaxFn = int32_t (*)();
    using LoadFn = bool (*)(VclBitmap*, int32_t);
    using LoadByNameFn = bool (*)(VclBitmap*, const char*);
    using NameFn = const char* (*)(int32_t);

    GlyphLibrary() {
        const char* overridden = std::getenv("KQXR_IMGRES5");
#ifdef KQXR_IMGRES5_PATH
        std::string built = KQXR_IMGRES5_PATH;
#else
        std::string built = std::string(KQXR_BUILD_DIR) + "/ImgRes5.so";
#endif
        std::string path = overridden ? overridden : built;
        FHandle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!FHandle) {
            ADD_FAILURE() << "cannot load " << path << ": " << dlerror();
            return;
        }
        GetMaxBmpID = reinterpret_cast<MaxFn>(dlsym(FHandle, "GetMaxBmpID"));
        LoadBmp = reinterpret_cast<LoadFn>(dlsym(FHandle, "LoadBmp"));
        LoadBmpByName = reinterpret_cast<LoadByNameFn>(dlsym(FHandle, "LoadBmpByName"));
        GetBmpName = reinterpret_cast<NameFn>(dlsym(FHandle, "GetBmpName"));
    }
    ~GlyphLibrary() {
        if (FHandle)
            dlclose(FHandle);
    }
    GlyphLibrary(const GlyphLibrary&) = delete;
    GlyphLibrary& operator=(const GlyphLibrary&) = delete;

    bool Loaded() const { return GetMaxBmpID && LoadBmp && LoadBmpByName && GetBmpName; }

    MaxFn GetMaxBmpID = nullptr;
    LoadFn LoadBmp = nullptr;
    LoadByNameFn LoadBmpByName = nullptr;
    NameFn GetBmpName = nullptr;

private:
    void* FHandle = nullptr;
};

// Compares a picture with data/<name>. With KQXR_UPDATE_SNAPSHOTS=1 in the
// environment the reference is (re)written instead and the test is
// skipped. On a mismatch the actual picture and a difference picture are
// written beside the build for looking at.
inline void ExpectMatchesReference(const vcl::render::TPixmap& actual, const std::string& name,
                                   const vcl::render::TImageTolerance& tolerance) {
    std::filesystem::path reference = std::filesystem::path(KQXR_TEST_DATA) / name;
    const char* update = std::getenv("KQXR_UPDATE_SNAPSHOTS");
    if (update && std::string(update) == "1") {
        vcl::render::SavePng(actual, reference.string());
        GTEST_SKIP() << "reference written: " << reference;
    }
    ASSERT_TRUE(std::filesystem::exists(reference))
        << reference << " is missing; make it with KQXR_UPDATE_SNAPSHOTS=1";
    vcl::render::TPixmap expected = vcl::render::LoadPng(reference.string());
    std::string why;
    if (!vcl::render::ImagesMatch(actual, expected, tolerance, &why)) {
        std::filesystem::path out = std::filesystem::path(KQXR_BUILD_DIR) / "snapshots";
        std::filesystem::create_directories(out);
        vcl::render::SavePng(actual, (out / ("actual-" + name)).string());
        if (actual.Width() == expected.Width() && actual.Height() == expected.Height())
            vcl::render::SavePng(vcl::render::DifferenceImage(actual, expected, tolerance.ChannelTolerance,
                                                 tolerance.ShiftRadius),
                         (out / ("diff-" + name)).string());
        ADD_FAILURE() << name << " differs from the reference: " << why << " (see " << out
                      << ")";
    }
}

} // namespace rendertest
