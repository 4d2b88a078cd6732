/*
 * Exercises the in-memory pixmap, the one-bit mask derived from it, PNG saving and loading, and
 * the tolerant comparison of pictures. The pixmap carries the data throughout: it is painted, cut,
 * turned into a mask, written and read back, or compared with an altered copy. Coordinates start
 * at the top left, and rectangles leave out their right and bottom edges. The PNG tests use real
 * files, and cairo's own writer serves as the yardstick for translucent pixels.
 */
#include "platform/render/ImageCompare.h"
#include "platform/render/MonoMask.h"
#include "platform/render/Pixmap.h"
#include "platform/render/PngFile.h"
#include "platform/rtl/Exception.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace vcl;
using namespace vcl::render;

namespace {

// The process id in the directory name keeps test processes running at the same time apart. Only
// the directory is created here; writing and removing the file is up to the caller.
std::string TempFile(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("render-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

TEST(Pixmap, TransparentColourIsTheBottomLeftPixelUnlessFixed) {
    TPixmap p(4, 3, clOlive);
    // With a height of 3 the bottom row is y = 2, so (0, 2) is the pixel that automatic mode
    // reads.
    p.SetPixelColor(0, 2, clFuchsia);
    EXPECT_EQ(p.TransparentMode(), TTransparentMode::tmAuto);
    EXPECT_EQ(p.TransparentColor(), clFuchsia);
    p.SetTransparentColor(clLime);
    EXPECT_EQ(p.TransparentMode(), TTransparentMode::tmFixed);
    EXPECT_EQ(p.TransparentColor(), clLime);
    EXPECT_EQ(TPixmap().TransparentColor(), clDefault);
}

TEST(Pixmap, ResizeKeepsWhatStaysInside) {
    TPixmap p(2, 2, clRed);
    p.SetPixelColor(1, 1, clBlue);
    p.SetSize(3, 1, clGreen);
    EXPECT_EQ(p.Width(), 3);
    EXPECT_EQ(p.PixelColor(0, 0), clRed);
    EXPECT_EQ(p.PixelColor(2, 0), clGreen);
    // Shrinking to one row dropped the blue pixel for good, so growing again gives the fill colour
    // at (1, 1), not blue.
    p.SetSize(2, 2, clWhite);
    EXPECT_EQ(p.PixelColor(1, 1), clWhite);
}

TEST(Pixmap, PixelsOutsideAndBadSizesRaise) {
    TPixmap p(2, 2);
    EXPECT_THROW(p.Pixel(2, 0), EInvalidOperation);
    EXPECT_THROW(p.SetPixel(0, -1, 0), EInvalidOperation);
    EXPECT_THROW(TPixmap(-1, 2), EInvalidOperation);
    EXPECT_THROW(TMonoMask(1, 1).Ink(1, 0), EInvalidOperation);
}

TEST(Pixmap, CopyAndPasteAreClipped) {
    TPixmap p(4, 4, clBlack);
    p.FillRect({1, 1, 3, 3}, clWhite);
    // The request is cut to the source: {2, 2, 10, 10} on a 4 x 4 picture leaves {2, 2, 4, 4}.
    // White covers only 1 and 2 on both axes, so just the first pixel of the part is white.
    TPixmap part = p.Copy({2, 2, 10, 10});
    EXPECT_EQ(part.Width(), 2);
    EXPECT_EQ(part.PixelColor(0, 0), clWhite);
    EXPECT_EQ(part.PixelColor(1, 1), clBlack);
    TPixmap q(3, 3, clRed);
    q.Paste(-1, 1, part); // column 0 of part falls outside
    EXPECT_EQ(q.PixelColor(0, 1), clBlack);
    EXPECT_EQ(q.PixelColor(0, 0), clRed);
}

TEST(MonoMask, BackgroundColourBecomesClear) {
    TPixmap p(3, 1, clOlive);
    // Ink is whatever differs from the background colour, not what is dark, so the white pixel
    // counts as well as the black one.
    p.SetPixelColor(1, 0, clBlack);
    p.SetPixelColor(2, 0, clWhite);
    TMonoMask m = TMonoMask::FromPixmap(p, clOlive);
    EXPECT_FALSE(m.Ink(0, 0));
    EXPECT_TRUE(m.Ink(1, 0));
    EXPECT_TRUE(m.Ink(2, 0));
    EXPECT_EQ(m.InkCount(), 2);
    EXPECT_EQ(m.ToPixmap().PixelColor(1, 0), clBlack);
}

TEST(Png, RoundTripKeepsEveryPixel) {
    TPixmap p(5, 3, clBtnFace);
    p.SetPixelColor(0, 0, RGB(1, 2, 3));
    p.SetPixelColor(4, 2, RGB(250, 128, 7));
    std::string file = TempFile("round.png");
    SavePng(p, file);
    TPixmap back = LoadPng(file);
    EXPECT_TRUE(back == p);
    std::filesystem::remove(file);
}

// Translucent pixels come back as cairo's own writer gives them back: the
// fast writer changes the file's size, never a pixel.
TEST(Png, TranslucentPixelsAsCairosOwnWriterKeepsThem) {
    TPixmap p(256, 4);
    // One column for each alpha from 0 to 255, including fully clear and fully opaque.
    for (int x = 0; x < 256; ++x)
        for (int y = 0; y < 4; ++y) {
            const std::uint32_t a = static_cast<std::uint32_t>(x);
            // The largest factor is 4/5, so alpha 255 gives at most 204; a / 2 and a / 3 stay
            // below alpha too, as premultiplied ARGB32 requires.
            const std::uint32_t c = a * static_cast<std::uint32_t>(y + 1) / 5; // premultiplied: c <= a
            p.SetPixel(x, y, (a << 24) | (c << 16) | ((a / 2) << 8) | (a / 3));
        }
    const std::string ours = TempFile("ours.png"), theirs = TempFile("theirs.png");
    SavePng(p, ours);
    TPixmap copy = p;
    // The surface works directly on the memory of copy, which must therefore outlive it.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(copy.Data()), CAIRO_FORMAT_ARGB32, copy.Width(), copy.Height(),
        copy.Stride());
    ASSERT_EQ(cairo_surface_write_to_png(surface, theirs.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(surface);
    EXPECT_TRUE(LoadPng(ours) == LoadPng(theirs));
    std::filesystem::remove(ours);
    std::filesystem::remove(theirs);
}

TEST(Png, FailuresNameTheFile) {
    try {
        LoadPng("/nonexistent/picture.png");
        FAIL() << "no exception";
    } catch (const EInOutError& e) {
        EXPECT_NE(e.Message().find("/nonexistent/picture.png"), std::string::npos);
    }
    std::string junk = TempFile("junk.png");
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // LoadPng opens the file.
    std::ofstream(junk) << "not a png";
    EXPECT_THROW(LoadPng(junk), EInOutError);
    EXPECT_THROW(SavePng(TPixmap(), TempFile("empty.png")), EInOutError);
    EXPECT_THROW(SavePng(TPixmap(1, 1), "/nonexistent/dir/x.png"), EInOutError);
}

TEST(ImageCompare, ToleranceAndFraction) {
    TPixmap a(10, 10, RGB(100, 100, 100));
    TPixmap b = a;
    b.SetPixelColor(0, 0, RGB(130, 100, 100)); // within 48
    b.SetPixelColor(5, 5, RGB(200, 100, 100)); // beyond
    TImageDifference d = CompareImages(a, b, 48);
    EXPECT_TRUE(d.SameSize);
    EXPECT_EQ(d.DifferingPixels, 1);
    EXPECT_DOUBLE_EQ(d.DifferingFraction, 0.01);
    EXPECT_EQ(d.LargestDelta, 100);
    EXPECT_EQ(d.DifferingBounds, (TRect{5, 5, 6, 6}));

    // The fraction limit is inclusive: one pixel in 100 passes at 0.01 and fails at 0.005.
    EXPECT_TRUE(ImagesMatch(a, b, {48, 0.01}));
    std::string why;
    EXPECT_FALSE(ImagesMatch(a, b, {48, 0.005}, &why));
    EXPECT_NE(why.find("1 pixels"), std::string::npos) << why;
    // Different sizes never match, even with tolerances that would accept any pixel.
    EXPECT_FALSE(ImagesMatch(a, TPixmap(10, 9), {255, 1.0}, &why));
    EXPECT_NE(why.find("size"), std::string::npos);

    // A line one pixel to the side passes within the shift radius only.
    TPixmap left(8, 8, clWhite), right(8, 8, clWhite);
    left.FillRect({3, 0, 4, 8}, clBlack);
    right.FillRect({4, 0, 5, 8}, clBlack);
    // Without a shift, columns 3 and 4 both differ over 8 rows, which makes 16.
    EXPECT_EQ(CompareImages(left, right, 48).DifferingPixels, 16);
    EXPECT_EQ(CompareImages(left, right, 48, 1).DifferingPixels, 0);
    right.FillRect({4, 0, 6, 8}, clBlack); // now two pixels wide: its far column has no match
    EXPECT_EQ(CompareImages(left, right, 48, 1).DifferingPixels, 8);

    TPixmap diff = DifferenceImage(a, b, 48);
    EXPECT_EQ(diff.PixelColor(5, 5), clRed);
    EXPECT_NE(diff.PixelColor(0, 0), clRed);
    EXPECT_THROW(DifferenceImage(a, TPixmap(1, 1), 0), EInvalidOperation);
}

} // namespace
