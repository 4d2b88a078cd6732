/*
 * Checks colour resolution, raster operations and font size arithmetic as plain value functions,
 * with no surface involved. The palette tests share one fixture, because SetSysColor changes state
 * that outlives a test, while the other tests need no setup. Table-driven cases print the failing
 * colour or operation code in hex, so a broken row can be found without a debugger.
 */
#include "platform/render/Color.h"
#include "platform/render/FontDesc.h"
#include "platform/render/RasterOp.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

using namespace vcl;
using namespace vcl::render;

namespace {

class SystemPalette : public ::testing::Test {
protected:
    // Runs even when an assertion fails midway, so a changed button face cannot leak into later
    // tests that expect the default 192, 192, 192.
    void TearDown() override { ResetSysColors(); }
};

TEST_F(SystemPalette, ResolvesSystemColoursThroughThePalette) {
    struct Case {
        TColor Color;
        TColor Expected;
    };
    const Case cases[] = {
        {clBtnFace, RGB(192, 192, 192)},     {clBtnHighlight, RGB(255, 255, 255)},
        {clBtnShadow, RGB(128, 128, 128)},   {clGrayText, RGB(128, 128, 128)},
        {clWindow, RGB(255, 255, 255)},      {clWindowText, RGB(0, 0, 0)},
        {clHighlight, RGB(0, 0, 128)},       {clHighlightText, RGB(255, 255, 255)},
        {clActiveCaption, RGB(0, 0, 128)},   {clCaptionText, RGB(255, 255, 255)},
        {clInactiveCaption, RGB(128, 128, 128)}, {clInactiveCaptionText, RGB(192, 192, 192)},
        {clInfoBk, RGB(255, 255, 225)},      {clMenu, RGB(192, 192, 192)},
        {clRed, RGB(255, 0, 0)},             {TColor(0x12345678), 0x345678},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColorToRGB(c.Color), c.Expected) << std::hex << c.Color;
    EXPECT_TRUE(IsSystemColor(clBtnFace));
    EXPECT_FALSE(IsSystemColor(clSilver));
}

TEST_F(SystemPalette, ChangingAnEntryChangesEveryUse) {
    SetSysColor(COLOR_BTNFACE, RGB(212, 208, 200));
    EXPECT_EQ(ColorToRGB(clBtnFace), RGB(212, 208, 200));
    // The entry 212, 208, 200 is D4, D0, C8 in hex, placed below an opaque alpha byte with red
    // highest.
    EXPECT_EQ(ColorToArgb(clBtnFace), 0xFFD4D0C8u);
    ResetSysColors();
    EXPECT_EQ(ColorToRGB(clBtnFace), RGB(192, 192, 192));
}

TEST_F(SystemPalette, IndexesOutsideThePalette) {
    EXPECT_EQ(ColorToRGB(SystemColor(99)), clBlack);
    EXPECT_THROW(SetSysColor(SysColorCount, clRed), EConvertError);
    EXPECT_THROW(SetSysColor(-1, clRed), EConvertError);
}

TEST(Colour, ArgbWordsAreCairoOrder) {
    EXPECT_EQ(ColorToArgb(RGB(0x11, 0x22, 0x33)), 0xFF112233u);
    EXPECT_EQ(ArgbToColor(0xFF112233u), RGB(0x11, 0x22, 0x33));
    // Premultiplied half-transparent red reads as red.
    EXPECT_EQ(ArgbToColor(0x80800000u), RGB(255, 0, 0));
    // Zero alpha leaves nothing to divide the premultiplied channels by, so the expected answer is
    // plain black.
    EXPECT_EQ(ArgbToColor(0x00000000u), clBlack);
}

TEST(RasterOp, TruthTablesOfTheNamedOperations) {
    // Read bit by bit, these three masks run through all eight combinations of pattern, source and
    // destination, so one call exercises the whole truth table of an operation.
    const std::uint32_t p = 0xF0F0F0, s = 0xCCCCCC, d = 0xAAAAAA;
    struct Case {
        TRop Rop;
        std::uint32_t Expected;
    };
    const Case cases[] = {
        {SRCCOPY, s},           {SRCPAINT, s | d},        {SRCAND, s & d},
        {SRCINVERT, s ^ d},     {SRCERASE, s & ~d & 0xFFFFFF}, {NOTSRCCOPY, ~s & 0xFFFFFF},
        {MERGECOPY, p & s},     {PATCOPY, p},             {PATINVERT, p ^ d},
        {DSTINVERT, ~d & 0xFFFFFF}, {BLACKNESS, 0},       {WHITENESS, 0xFFFFFF},
        {ROP_DSPDxax, (d ^ (s & (p ^ d))) & 0xFFFFFF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ApplyRop3(c.Rop, p, s, d), c.Expected) << std::hex << c.Rop;
}

TEST(RasterOp, MaskOperationTakesTheBrushWhereTheSourceIsSet) {
    const std::uint32_t brush = 0x123456, dest = 0xABCDEF;
    EXPECT_EQ(ApplyRop3(ROP_DSPDxax, brush, 0xFFFFFF, dest), brush);
    EXPECT_EQ(ApplyRop3(ROP_DSPDxax, brush, 0x000000, dest), dest);
}

TEST(FontSize, PointsAndPixelHeights) {
    TFontDesc f;
    // Negative heights are pixels: 13 * 72 / 96 = 9.75 points. Going back, 10 points give 10 * 96
    // / 72 = 13.33, hence -13, and 9 points at 120 per inch give -15.
    f.Height = -13;
    EXPECT_EQ(f.Size(), 10); // 9.75 rounded
    f.SetSize(9);
    EXPECT_EQ(f.Height, -12);
    f.SetSize(10);
    EXPECT_EQ(f.Height, -13);
    f.PixelsPerInch = 120;
    f.SetSize(9);
    EXPECT_EQ(f.Height, -15);
    EXPECT_EQ(MulDiv(-13, 72, 96), -10);
    // Halves round away from zero on both sides: 1.5 becomes 2 and -1.5 becomes -2. A zero divisor
    // yields 0 instead of trapping.
    EXPECT_EQ(MulDiv(3, 1, 2), 2);
    EXPECT_EQ(MulDiv(-3, 1, 2), -2);
    EXPECT_EQ(MulDiv(5, 5, 0), 0);
}

} // namespace
