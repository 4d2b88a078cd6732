/*
 * Loads pictures from the glyph shared library through its C functions and checks their shape,
 * their content and the refusal of bad requests. The fixture opens the library anew for each of
 * its tests; Load and LoadNamed wrap a library call in a lambda, and LoadBitmapThrough turns the
 * bitmap it fills into a TPixmap. The GlyphLoader test replaces the library with lambdas that
 * report false results. The last test lays the loaded pictures out on one sheet and compares it
 * with a stored reference.
 */
#include "RenderTestSupport.h"

#include "platform/render/GlyphLoader.h"
#include "platform/render/Surface.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <set>

using namespace vcl;
using namespace vcl::render;
using rendertest::GlyphLibrary;

namespace {

// Numbers the forms use, then the scheme panel's toolbar and the form buttons.
const int FormGlyphs[] = {4, 8, 9, 39, 44, 47, 60, 78, 81};
const int PanelGlyphs[] = {10, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113};

class GlyphLibraryTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the bodies may call the library's
    // function pointers without testing them for null.
    void SetUp() override { ASSERT_TRUE(Lib.Loaded()); }

    bool Load(int number, TPixmap& out) {
        return LoadBitmapThrough([&](VclBitmap* b) { return Lib.LoadBmp(b, number); }, out);
    }
    bool LoadNamed(const char* name, TPixmap& out) {
        return LoadBitmapThrough([&](VclBitmap* b) { return Lib.LoadBmpByName(b, name); }, out);
    }

    GlyphLibrary Lib;
};

// A picture a person can see: transparent where the strip's bottom-left
// says so, with real content in every frame.
void ExpectDrawnPicture(const TPixmap& p, const std::string& what) {
    TColor t = p.TransparentColor();
    EXPECT_EQ(p.PixelColor(0, p.Height() - 1), t) << what << ": bottom-left is not transparent";
    std::set<TColor> colours;
    int opaque = 0;
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x) {
            // Transparency is carried by a key colour and not by alpha, so even the see-through
            // pixels must be fully opaque in the raw data.
            EXPECT_EQ(p.Pixel(x, y) >> 24, 0xFFu) << what;
            if (p.PixelColor(x, y) != t) {
                ++opaque;
                colours.insert(p.PixelColor(x, y));
            }
        }
    // For a 32 x 16 strip the limit is 512 / 6 = 85, so at least 86 pixels must differ from the
    // transparent colour.
    EXPECT_GT(opaque, p.Width() * p.Height() / 6) << what << ": nearly empty";
    EXPECT_GE(colours.size(), 2u) << what;
}

TEST_F(GlyphLibraryTest, EveryListedNumberIsAStripOfSquareFrames) {
    int highest = Lib.GetMaxBmpID();
    std::vector<int> numbers(std::begin(FormGlyphs), std::end(FormGlyphs));
    numbers.insert(numbers.end(), std::begin(PanelGlyphs), std::end(PanelGlyphs));
    for (int n : numbers) {
        SCOPED_TRACE(n);
        EXPECT_LE(n, highest);
        TPixmap p;
        // Must be an ASSERT: the checks below read pixels and divide by the height, which an empty
        // picture could not support.
        ASSERT_TRUE(Load(n, p));
        EXPECT_EQ(p.Height(), 16);
        // Frames are as wide as the strip is high, so a remainder would mean a cut-off frame.
        EXPECT_EQ(p.Width() % p.Height(), 0);
        EXPECT_EQ(p.TransparentColor(), clFuchsia);
        EXPECT_NE(Lib.GetBmpName(n), nullptr);
        ExpectDrawnPicture(p, std::to_string(n));
    }
}

TEST_F(GlyphLibraryTest, ClearGlyphCarriesItsDisabledFrame) {
    TPixmap p;
    ASSERT_TRUE(Load(4, p));
    EXPECT_EQ(p.Width() / p.Height(), 2);
    // The second frame is grey wherever the first one is drawn.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            TColor c = p.PixelColor(16 + x, y);
            EXPECT_EQ(p.PixelColor(x, y) == clFuchsia, c == clFuchsia);
            if (c != clFuchsia) {
                EXPECT_TRUE(GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c));
            }
        }
}

TEST_F(GlyphLibraryTest, PicturesDifferFromEachOther) {
    std::vector<TPixmap> seen;
    for (int n = 1; n <= Lib.GetMaxBmpID(); ++n) {
        TPixmap p;
        // Numbers may have gaps, so a failed load is skipped here; the count after the loop keeps
        // a library that loads too little from passing.
        if (!Load(n, p))
            continue;
        for (const TPixmap& other : seen)
            EXPECT_FALSE(other == p) << "glyph " << n << " repeats another picture";
        seen.push_back(p);
    }
    EXPECT_GE(seen.size(), std::size(FormGlyphs) + std::size(PanelGlyphs));
}

TEST_F(GlyphLibraryTest, NumbersWithoutAPictureFail) {
    int highest = Lib.GetMaxBmpID();
    // Covers both sides of the valid range, the unused number 5 within it, and a value far beyond
    // the highest.
    for (int n : {0, -1, 5, highest + 1, 1 << 30}) {
        // The 3 x 3 picture is a marker: its width shows whether a failed load touched the output.
        TPixmap p(3, 3, clRed);
        EXPECT_FALSE(Load(n, p)) << n;
        EXPECT_EQ(p.Width(), 3) << "the picture must stay as it was";
        EXPECT_EQ(Lib.GetBmpName(n), nullptr);
    }
}

TEST_F(GlyphLibraryTest, RefusesBadBitmaps) {
    EXPECT_FALSE(Lib.LoadBmp(nullptr, 8));
    VclBitmap small{};
    // The allocator is set here so that the short Size is the only reason left for the refusal.
    small.Size = sizeof(VclBitmap) - 4; // an older, shorter struct
    small.Allocate = [](void*, int32_t, int32_t) -> uint32_t* { return nullptr; };
    EXPECT_FALSE(Lib.LoadBmp(&small, 8));
    VclBitmap noAllocator{};
    noAllocator.Size = sizeof(VclBitmap);
    EXPECT_FALSE(Lib.LoadBmp(&noAllocator, 8));
    VclBitmap refused{};
    refused.Size = sizeof(VclBitmap);
    // The allocator gives no memory, so the load has to fail and leave Width and Pixels as they
    // were zeroed.
    refused.Allocate = [](void*, int32_t, int32_t) -> uint32_t* { return nullptr; };
    EXPECT_FALSE(Lib.LoadBmp(&refused, 8));
    EXPECT_EQ(refused.Width, 0);
    EXPECT_EQ(refused.Pixels, nullptr);
}

TEST_F(GlyphLibraryTest, CheckBoxPicturesByName) {
    std::vector<TPixmap> boxes;
    for (const char* name : {"CHECKED", "GRAYED", "UNCHECKED"}) {
        SCOPED_TRACE(name);
        TPixmap p;
        ASSERT_TRUE(LoadNamed(name, p));
        EXPECT_EQ(p.Width(), 19);
        EXPECT_EQ(p.Height(), 14);
        ExpectDrawnPicture(p, name);
        boxes.push_back(p);
    }
    EXPECT_FALSE(boxes[0] == boxes[1]);
    EXPECT_FALSE(boxes[0] == boxes[2]);
    EXPECT_FALSE(boxes[1] == boxes[2]);
    // Names match by exact case, so the lower-case form of a name that loads above must fail, as
    // must an empty or null one.
    TPixmap p;
    EXPECT_FALSE(LoadNamed("checked", p));
    EXPECT_FALSE(LoadNamed("", p));
    EXPECT_FALSE(Lib.LoadBmpByName(nullptr, nullptr));
}

TEST(GlyphLoader, ALibraryThatLiesIsAnError) {
    TPixmap p;
    auto claimsWithoutAllocating = [](VclBitmap* b) {
        b->Width = 16;
        b->Height = 16;
        return true;
    };
    EXPECT_THROW(LoadBitmapThrough(claimsWithoutAllocating, p), EInvalidOperation);
    // Allocates 4 x 4 but reports 8 x 4. Believing the reported width would mean reading 32 pixels
    // from a buffer of 16.
    auto wrongSize = [](VclBitmap* b) {
        b->Pixels = b->Allocate(b->Context, 4, 4);
        b->Width = 8;
        b->Height = 4;
        return true;
    };
    EXPECT_THROW(LoadBitmapThrough(wrongSize, p), EInvalidOperation);
    EXPECT_TRUE(p.Empty());
}

// Every picture of the library in one sheet, compared pixel for pixel with
// the stored sheet: a changed picture is a deliberate change of the sheet.
TEST_F(GlyphLibraryTest, SheetOfAllPictures) {
    std::vector<TPixmap> pictures;
    for (int n = 1; n <= Lib.GetMaxBmpID(); ++n) {
        TPixmap p;
        if (Load(n, p))
            pictures.push_back(p);
    }
    for (const char* name : {"UNCHECKED", "CHECKED", "GRAYED"}) {
        TPixmap p;
        ASSERT_TRUE(LoadNamed(name, p));
        pictures.push_back(p);
    }
    const int cell = 36, columns = 8;
    // Rounds up so that a partly filled last row gets its space: 26 pictures would need (26 + 7) /
    // 8 = 4 rows.
    int rows = int(pictures.size() + columns - 1) / columns;
    TPixmap sheet(columns * cell, rows * 20, clBtnFace);
    TSurface s(sheet);
    // Pictures take cells in load order, so a new number shifts those after it. Index 9 goes to
    // column 1, row 1, at (38, 22), and the 2-pixel margin leaves room for a 32 x 16 strip in a 36
    // x 20 cell.
    for (std::size_t i = 0; i < pictures.size(); ++i)
        s.DrawTransparent(int(i % columns) * cell + 2, int(i / columns) * 20 + 2, pictures[i]);
    rendertest::ExpectMatchesReference(sheet, "glyphs.png", {0, 0.0});
}

} // namespace
