// Shared helpers of the window-layer tests: pinned fonts and the paint
// manager started on them, a fresh message queue per test, and reference
// pictures in data/.
#pragma once

#include "platform/render/FontSystem.h"
#include "platform/render/ImageCompare.h"
#include "platform/render/PngFile.h"
#include "platform/render/Pixmap.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageQueue.h"
#include "platform/window/PaintManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace windowtest {

// The first folder above this test program's data that holds the fonts
// (the header serves test folders at any depth).
inline std::filesystem::path RepoRoot() {
    std::filesystem::path dir = std::filesystem::weakly_canonical(KQXR_TEST_DATA);
    while (!std::filesystem::exists(dir / "data/fonts/fonts.conf") && dir.has_relative_path())
        dir = dir.parent_path();
    return dir;
}

// Only the pinned font files with the project's aliases, a 936 user
// interface, and the paint manager on them.
inline void PinFonts(vcl::render::THinting hinting = vcl::render::THinting::Slight) {
    static bool pinned = false;
    if (!pinned || vcl::render::TFontSystem::Hinting() != hinting) {
        vcl::render::TFontSystem::ConfigurePinned((RepoRoot() / "data/fonts/fonts.conf").string(), hinting);
        pinned = true;
    }
}

inline void StartPainting() {
    PinFonts();
    vcl::render::TFontSystem::SetUICodePage(936);
    vcl::TPaintManager::Start();
}

class PaintTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartPainting();
        vcl::ClearMessageQueue();
    }
    void TearDown() override { vcl::ClearMessageQueue(); }
};

// A paint test of one form whose controls the test places one by one.
class FormPaintTest : public PaintTest {
protected:
    void TearDown() override {
        form.reset();
        PaintTest::TearDown();
    }
    template <class T> T* Make(const char* name, int x, int y, int w, int h) {
        T* c = new T(form.get());
        c->SetName(name);
        c->SetParent(form.get());
        c->SetBounds(x, y, w, h);
        return c;
    }

    std::unique_ptr<vcl::TForm> form;
};

// The tolerant difference of snapshots: at most 1.5 % of the pixels differ
// (render's ImagesMatch: a channel by more than 48 from every pixel within
// one pixel), and no 16 x 16 tile has more than an eighth of its pixels
// differing. Hinting moves and shades text edges thinly all over; a missing
// control changes a block.
inline bool SnapshotsMatch(const vcl::render::TPixmap& actual, const vcl::render::TPixmap& expected,
                           std::string* why = nullptr) {
    vcl::render::TImageTolerance tolerance;
    std::string global;
    bool match = vcl::render::ImagesMatch(actual, expected, tolerance, &global);
    if (actual.Width() != expected.Width() || actual.Height() != expected.Height()) {
        if (why) *why = global;
        return false;
    }
    vcl::render::TPixmap marks = vcl::render::DifferenceImage(actual, expected, tolerance.ChannelTolerance,
                                                             tolerance.ShiftRadius);
    constexpr int tile = 16;
    int worst = 0;
    vcl::TRect worstTile;
    for (int ty = 0; ty < marks.Height(); ty += tile)
        for (int tx = 0; tx < marks.Width(); tx += tile) {
            int count = 0;
            for (int y = ty; y < std::min(ty + tile, marks.Height()); ++y)
                for (int x = tx; x < std::min(tx + tile, marks.Width()); ++x)
                    if (marks.PixelColor(x, y) == vcl::render::clRed) ++count;
            if (count > worst) {
                worst = count;
                worstTile = vcl::TRect::FromBounds(tx, ty, tile, tile);
            }
        }
    bool tilesMatch = worst * 8 <= tile * tile;
    if (why)
        *why = global + "; worst tile at (" + std::to_string(worstTile.Left) + ", " +
               std::to_string(worstTile.Top) + ") with " + std::to_string(worst) + " of " +
               std::to_string(tile * tile) + " pixels differing";
    return match && tilesMatch;
}

// Compares a picture with data/<name>. With KQXR_UPDATE_SNAPSHOTS=1 the
// reference is written instead and the test is skipped; on a mismatch the
// picture and a difference picture go to <build>/snapshots/.
inline void ExpectMatchesReference(const vcl::render::TPixmap& actual, const std::string& name) {
    vcl::render::TImageTolerance tolerance;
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
    if (!SnapshotsMatch(actual, expected, &why)) {
        std::filesystem::path out = std::filesystem::path(KQXR_BUILD_DIR) / "snapshots";
        std::filesystem::create_directories(out);
        vcl::render::SavePng(actual, (out / ("actual-" + name)).string());
        if (actual.Width() == expected.Width() && actual.Height() == expected.Height())
            vcl::render::SavePng(vcl::render::DifferenceImage(actual, expected, tolerance.ChannelTolerance,
                                                             tolerance.ShiftRadius),
                                 (out / ("diff-" + name)).string());
        ADD_FAILURE() << name << " differs from the reference: " << why << " (see " << out << ")";
    }
}

} // namespace windowtest
