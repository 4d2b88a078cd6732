#include "platform/render/DisabledGlyph.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using namespace vcl;
using namespace vcl::render;

namespace {

using Marks = std::set<std::pair<int, int>>;

// A 16 x 16 glyph on olive (the transparent colour, bottom-left):
// - a light bar over rows 0 and 1: row 0 touches only the border (which
//   stands in for itself) and the bar, row 1 touches olive below;
// - a white 6 x 6 square at (4, 5) with, inside, a pixel of sum 383 (dark),
//   one of sum 384 (not dark) and a black one;
// - a black pixel on the right border and a light one in the bottom-right corner.
struct Fixture {
    TPixmap Glyph{16, 16, clOlive};
    Marks Expected;

    Fixture() {
        Glyph.FillRect({0, 0, 16, 2}, RGB(220, 220, 220));
        Glyph.FillRect({4, 5, 10, 11}, clWhite);
        Glyph.SetPixelColor(6, 6, RGB(128, 128, 127));
        Glyph.SetPixelColor(7, 7, RGB(128, 128, 128));
        Glyph.SetPixelColor(8, 8, clBlack);
        Glyph.SetPixelColor(15, 12, clBlack);
        Glyph.SetPixelColor(15, 15, RGB(200, 200, 200));

        for (int x = 0; x < 16; ++x)
            Expected.insert({x, 1});
        for (int y = 5; y <= 10; ++y)
            for (int x = 4; x <= 9; ++x)
                if (y == 5 || y == 10 || x == 4 || x == 9)
                    Expected.insert({x, y});
        Expected.insert({6, 6});
        Expected.insert({8, 8});
        Expected.insert({15, 12});
        Expected.insert({15, 15});
    }
};

class DisabledGlyph : public ::testing::Test {
protected:
    void TearDown() override { ResetSysColors(); }
};

TEST_F(DisabledGlyph, MarksDarkAndEdgePixels) {
    Fixture f;
    TMonoMask mask = DisabledGlyphMask(f.Glyph);
    Marks actual;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (mask.Ink(x, y))
                actual.insert({x, y});
    EXPECT_EQ(actual, f.Expected);
}

TEST_F(DisabledGlyph, AppendsAnEngravedImage) {
    Fixture f;
    TPixmap out = AppendDisabledGlyph(f.Glyph);
    ASSERT_EQ(out.Width(), 32);
    ASSERT_EQ(out.Height(), 16);
    EXPECT_EQ(out.TransparentMode(), TTransparentMode::tmFixed);
    EXPECT_EQ(out.TransparentColor(), clOlive);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            EXPECT_EQ(out.PixelColor(x, y), f.Glyph.PixelColor(x, y)) << "left " << x << "," << y;
            TColor expected = f.Expected.count({x, y})           ? ColorToRGB(clBtnShadow)
                              : f.Expected.count({x - 1, y - 1}) ? ColorToRGB(clBtnHighlight)
                                                                 : ColorToRGB(clBtnFace);
            EXPECT_EQ(out.PixelColor(16 + x, y), expected) << "right " << x << "," << y;
        }
}

TEST_F(DisabledGlyph, PaintsWithTheCurrentSystemColours) {
    SetSysColor(COLOR_BTNFACE, RGB(212, 208, 200));
    SetSysColor(COLOR_BTNSHADOW, RGB(1, 2, 3));
    Fixture f;
    TPixmap out = AppendDisabledGlyph(f.Glyph);
    EXPECT_EQ(out.PixelColor(16 + 0, 0), RGB(212, 208, 200));
    EXPECT_EQ(out.PixelColor(16 + 4, 5), RGB(1, 2, 3));
}

TEST_F(DisabledGlyph, BlackTransparentColourKeepsTheEdges) {
    TPixmap glyph(4, 4, clBlack);
    glyph.FillRect({1, 1, 3, 3}, clWhite);
    EXPECT_EQ(DisabledGlyphMask(glyph).InkCount(), 4);
}

TEST_F(DisabledGlyph, EmptyGlyphGivesEmptyPicture) {
    EXPECT_TRUE(AppendDisabledGlyph(TPixmap()).Empty());
}

} // namespace
