// TBitmap: size, transparency, monochrome, its canvas, files, pictures from
// a library's bitmap function and the disabled glyph.
#include "CanvasTestSupport.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/render/DisabledGlyph.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

using namespace vcl;

namespace {

// Exercises TBitmap mostly by drawing through its canvas, or a canvas over a separate pixmap, and
// then reading single pixels back. SampleGlyph supplies the shared picture, whose fuchsia
// background doubles as the transparent colour. FakeLoadBmp stands in for a library's glyph
// function and fills a buffer obtained from its caller. Change events are counted with
// ChangeCounter, which has to be attached after the setup steps that should not count.
constexpr TColor kFuchsia = clFuchsia;

struct ChangeCounter : TObject {
    int Count = 0;
    void Changed(TObject*) { ++Count; }
};

// A 16 x 16 glyph: fuchsia background, a black 6 x 6 square with a light
// yellow 2 x 2 inside at (5..10, 5..10).
render::TPixmap SampleGlyph() {
    render::TPixmap p(16, 16, kFuchsia);
    // Right and bottom are exclusive, so 5 to 11 covers pixels 5 to 10.
    p.FillRect({5, 5, 11, 11}, clBlack);
    p.FillRect({7, 7, 9, 9}, 0x80FFFF);
    return p;
}

TEST(Bitmap, SizeKeepsPixelsAndFillsWhite) {
    TBitmap b;
    EXPECT_TRUE(b.Empty());
    b.SetSize(4, 4);
    b.Canvas()->Brush()->SetColor(clRed);
    b.Canvas()->FillRect({0, 0, 4, 4});
    b.SetWidth(8); // the canvas lets go of the old buffer and finds the new one
    EXPECT_EQ(b.Width(), 8);
    // Pixel (3, 3) lay inside the old 4 x 4 area and keeps its red; column 7 was added by the
    // resize and starts white.
    EXPECT_EQ(b.Pixmap().PixelColor(3, 3), clRed);
    EXPECT_EQ(b.Pixmap().PixelColor(7, 3), clWhite);
    // Column 7 exists only in the new buffer, so a canvas still holding the old one could not turn
    // this pixel red. The red brush also has to survive the change of buffer.
    b.Canvas()->FillRect({7, 0, 8, 1});
    EXPECT_EQ(b.Pixmap().PixelColor(7, 0), clRed);
    EXPECT_THROW(b.SetSize(-1, 2), EInvalidOperation);
}

TEST(Bitmap, CanvasDrawingFiresOnChange) {
    ChangeCounter counter;
    TBitmap b;
    b.SetSize(4, 4);
    // Attached after SetSize, so that the count covers the FillRect alone.
    b.OnChange = MakeEvent<&ChangeCounter::Changed>(&counter);
    b.Canvas()->FillRect({0, 0, 1, 1});
    EXPECT_EQ(counter.Count, 1);
    EXPECT_TRUE(b.Modified());
}

TEST(Bitmap, TransparentColourAutoFixedAndBack) {
    TBitmap b;
    // An empty bitmap has no corner pixel to take the colour from and answers clDefault.
    EXPECT_EQ(b.TransparentColor(), clDefault);
    b.SetPixmap(SampleGlyph());
    b.Canvas()->SetPixels(0, 15, clLime);
    EXPECT_EQ(b.TransparentMode(), tmAuto);
    EXPECT_EQ(b.TransparentColor(), clLime); // bottom-left pixel
    b.SetTransparentColor(kFuchsia);
    EXPECT_EQ(b.TransparentMode(), tmFixed);
    EXPECT_EQ(b.TransparentColor(), kFuchsia);
    // clDefault is not stored as a key colour; it switches the mode back to automatic.
    b.SetTransparentColor(clDefault);
    EXPECT_EQ(b.TransparentMode(), tmAuto);
    b.SetTransparentMode(tmFixed); // fixes the colour it has now
    // The corner turns red, but the key stays lime because it was fixed one step earlier. In
    // automatic mode it would follow the pixel.
    b.Canvas()->SetPixels(0, 15, clRed);
    EXPECT_EQ(b.TransparentColor(), clLime);
}

TEST(Bitmap, TransparentDrawLeavesOutTheKeyColour) {
    TBitmap glyph;
    glyph.SetPixmap(SampleGlyph());
    render::TPixmap target(20, 20, clRed);
    TCanvas canvas(target);

    canvas.Draw(2, 2, &glyph); // opaque
    EXPECT_EQ(target.PixelColor(2, 2), kFuchsia);

    target.Fill(clRed);
    // No key colour is set, so it comes from the bottom-left pixel of the glyph, which is fuchsia.
    glyph.SetTransparent(true);
    canvas.Draw(2, 2, &glyph);
    EXPECT_EQ(target.PixelColor(2, 2), clRed);
    // The glyph is drawn at offset 2, so target (7, 7) shows glyph (5, 5), the first black pixel,
    // and (9, 9) shows glyph (7, 7), the first yellow one. Pixel 18 is just past the end, 2 + 16.
    EXPECT_EQ(target.PixelColor(7, 7), clBlack);
    EXPECT_EQ(target.PixelColor(9, 9), 0x80FFFF);
    EXPECT_EQ(target.PixelColor(18, 18), clRed);

    target.Fill(clRed);
    canvas.StretchDraw({0, 0, 8, 8}, &glyph); // half size, still keyed
    EXPECT_EQ(target.PixelColor(0, 0), clRed);
    // At half size the black square 5 to 10 shrinks to about 3 to 5, so (3, 3) falls on black,
    // while (8, 8) is outside the exclusive edge.
    EXPECT_EQ(target.PixelColor(3, 3), clBlack);
    EXPECT_EQ(target.PixelColor(8, 8), clRed);
}

TEST(Bitmap, BrushCopyReplacesTheColourWithTheBrush) {
    TBitmap glyph;
    glyph.SetPixmap(SampleGlyph());
    render::TPixmap target(16, 16, clWhite);
    TCanvas canvas(target);
    // A system colour on purpose: the copy must put its resolved value, 0xC0C0C0, into the pixels.
    canvas.Brush()->SetColor(clBtnFace);
    canvas.BrushCopy({0, 0, 16, 16}, &glyph, {0, 0, 16, 16}, kFuchsia);
    EXPECT_EQ(target.PixelColor(0, 0), 0xC0C0C0);
    EXPECT_EQ(target.PixelColor(5, 5), clBlack);
}

TEST(Bitmap, MonochromeKeepsOnlyBlackAndWhite) {
    TBitmap b;
    b.SetSize(4, 1);
    b.Canvas()->SetPixels(0, 0, clRed);
    b.Canvas()->SetPixels(1, 0, clWhite);
    b.SetMonochrome(true);
    EXPECT_EQ(b.Pixmap().PixelColor(0, 0), clBlack);
    EXPECT_EQ(b.Pixmap().PixelColor(1, 0), clWhite);
    // Yellow is bright but not white, and still becomes black.
    b.Canvas()->SetPixels(2, 0, clYellow); // drawing stays monochrome
    EXPECT_EQ(b.Pixmap().PixelColor(2, 0), clBlack);
    // In this one-row bitmap the bottom-left pixel is (0, 0), which is black. The answer is white
    // all the same, so a monochrome bitmap does not take its key from the corner.
    EXPECT_EQ(b.TransparentColor(), clWhite);
    render::TMonoMask mask = b.Mask(clWhite);
    // Ink marks the pixels that differ from the colour passed to Mask.
    EXPECT_TRUE(mask.Ink(0, 0));
    EXPECT_FALSE(mask.Ink(1, 0));
}

TEST(Bitmap, AssignCopiesAndNilEmpties) {
    ChangeCounter counter;
    TBitmap a, b;
    a.SetPixmap(SampleGlyph());
    a.SetTransparent(true);
    a.SetTransparentColor(kFuchsia);
    b.OnChange = MakeEvent<&ChangeCounter::Changed>(&counter);
    b.Assign(&a);
    // Pixels, transparency and mode all arrive in b, yet the listener hears a single change.
    EXPECT_EQ(counter.Count, 1);
    EXPECT_EQ(b.Pixmap(), a.Pixmap());
    EXPECT_TRUE(b.Transparent());
    EXPECT_EQ(b.TransparentMode(), tmFixed);
    b.Canvas()->SetPixels(0, 0, clRed); // its own copy
    EXPECT_EQ(a.Pixmap().PixelColor(0, 0), kFuchsia);
    b.Assign(nullptr);
    EXPECT_TRUE(b.Empty());
    // A font is no picture source, so Assign refuses it, whereas nullptr is accepted and empties
    // the bitmap.
    TFont font;
    EXPECT_THROW(b.Assign(&font), EConvertError);
}

TEST(Bitmap, PngRoundTripAndMissingFile) {
    TBitmap a;
    a.SetPixmap(SampleGlyph());
    // The process id keeps test processes running at the same time from sharing one file.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("bitmap-test-" + std::to_string(getpid()) + ".png"))
                           .string();
    a.SaveToFile(path);
    TBitmap b;
    b.LoadFromFile(path);
    // The pixels are already in b, so the file can go before the comparisons.
    std::filesystem::remove(path);
    EXPECT_EQ(b.Pixmap(), a.Pixmap());
    EXPECT_EQ(b.TransparentMode(), tmAuto);
    try {
        b.LoadFromFile("/nonexistent/glyph.png");
        FAIL() << "a missing file loaded";
    } catch (const EInOutError& e) {
        EXPECT_NE(e.Message().find("/nonexistent/glyph.png"), std::string::npos) << e.Message();
    }
    EXPECT_EQ(b.Pixmap(), a.Pixmap()) << "a failed load keeps the picture";
    TBitmap empty;
    EXPECT_THROW(empty.SaveToFile(path), EInOutError);
}

// A bitmap function as a glyph library exports it: number 8 is a 32 x 16
// strip, other numbers have no picture, 99 claims one it does not deliver.
bool FakeLoadBmp(VclBitmap* bitmap, std::int32_t number) {
    if (bitmap == nullptr || number == 0) return false;
    // Success without touching the structure: LoadGlyph has to notice the absent pixels and raise
    // instead of returning true.
    if (number == 99) return true;
    if (number != 8) return false;
    // The memory comes from the caller's callback, with the caller's own Context handed back to
    // it, so this function has nothing to free.
    uint32_t* pixels = bitmap->Allocate(bitmap->Context, 32, 16);
    if (pixels == nullptr) return false;
    for (int i = 0; i < 32 * 16; ++i) pixels[i] = 0xFFFF00FFu; // fuchsia
    // The index is 16 * 32 - 32 = 480, the first pixel of row 15. It is black so that a key colour
    // taken from the corner would differ from the one reported below.
    pixels[16 * 32 + 0 - 32] = 0xFF000000u;                   // bottom-left black
    bitmap->Width = 32;
    bitmap->Height = 16;
    bitmap->TransparentColor = 0x00FF00FF;
    bitmap->Pixels = pixels;
    return true;
}

TEST(Bitmap, GlyphByNumberFromALibraryFunction) {
    TBitmap b;
    EXPECT_FALSE(b.LoadGlyph(&FakeLoadBmp, 0));
    EXPECT_TRUE(b.Empty());
    ASSERT_TRUE(b.LoadGlyph(&FakeLoadBmp, 8));
    EXPECT_EQ(b.Width(), 32);
    EXPECT_EQ(b.Height(), 16);
    // The library's colour, not the (black) bottom-left pixel.
    EXPECT_EQ(b.TransparentMode(), tmFixed);
    EXPECT_EQ(b.TransparentColor(), kFuchsia);
    EXPECT_FALSE(b.LoadGlyph(&FakeLoadBmp, 5));
    EXPECT_EQ(b.Width(), 32) << "a number without a picture keeps the old one";
    EXPECT_THROW(b.LoadGlyph(&FakeLoadBmp, 99), EInvalidOperation);
    // A missing function raises, unlike a number without a picture, which only returns false.
    EXPECT_THROW(b.LoadGlyph(nullptr, 8), EInvalidOperation);
}

TEST(Bitmap, DisabledGlyphAppendsTheEngravedImage) {
    TBitmap b;
    b.SetPixmap(SampleGlyph());
    // A copy, taken first because AppendDisabledGlyph changes the bitmap's own pixmap.
    render::TPixmap original = b.Pixmap();
    render::TMonoMask marks = render::DisabledGlyphMask(original);
    b.AppendDisabledGlyph();
    // The loops below read columns up to 31, so a wrong size has to end the test here.
    ASSERT_EQ(b.Width(), 32);
    ASSERT_EQ(b.Height(), 16);
    EXPECT_EQ(b.TransparentMode(), tmFixed);
    EXPECT_EQ(b.TransparentColor(), kFuchsia);
    const render::TPixmap& p = b.Pixmap();
    int marked = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            EXPECT_EQ(p.Pixel(x, y), original.Pixel(x, y)) << "left half at " << x << "," << y;
            TColor right = p.PixelColor(16 + x, y);
            // Marked pixels are tested first because shadow wins over highlight: (6, 6) is marked
            // and so is its upper-left neighbour (5, 5), and it must be grey. Pixel (11, 11) is
            // unmarked with (10, 10) marked, so it becomes white. The checks on x and y keep the
            // neighbour lookup inside the mask.
            if (marks.Ink(x, y)) {
                ++marked;
                EXPECT_EQ(right, 0x808080) << "shadow at " << x << "," << y;
            } else if (x > 0 && y > 0 && marks.Ink(x - 1, y - 1)) {
                EXPECT_EQ(right, clWhite) << "highlight at " << x << "," << y;
            } else {
                EXPECT_EQ(right, 0xC0C0C0) << "face at " << x << "," << y;
            }
        }
    // The black square is marked whole; of the light inside only nothing.
    EXPECT_EQ(marked, 6 * 6 - 2 * 2);
    EXPECT_FALSE(marks.Ink(7, 7));
}

} // namespace
