/*
 * Draws on tiny pictures through TSurface and compares the result as rows of characters, so a
 * failure shows the wrong pixels directly. A test creates a TPixmap, wraps it in a TSurface, sets
 * the brush or pen and draws; the surface writes straight into the picture, which Rows then reads
 * back. Where a test refills the picture between steps, the surface keeps its brush, pen and pen
 * position, so later steps build on earlier settings. The tests pin down which edges, corners and
 * end points are painted.
 */
#include "platform/render/MonoMask.h"
#include "platform/render/Pixmap.h"
#include "platform/render/Surface.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace vcl;
using namespace vcl::render;

namespace {

// A picture as rows of characters: '.' white, '#' black, 'g' grey, 'r'
// red, 'b' blue, '?' anything else.
std::vector<std::string> Rows(const TPixmap& p) {
    // Lime is shown as 'l'. Colours must match exactly, so a blended or slightly wrong shade
    // becomes '?' and fails the comparison.
    const std::map<TColor, char> legend = {{clWhite, '.'}, {clBlack, '#'}, {clGray, 'g'},
                                           {clRed, 'r'},   {clBlue, 'b'},  {clLime, 'l'}};
    std::vector<std::string> rows;
    for (int y = 0; y < p.Height(); ++y) {
        std::string row;
        for (int x = 0; x < p.Width(); ++x) {
            auto it = legend.find(p.PixelColor(x, y));
            row += it == legend.end() ? '?' : it->second;
        }
        rows.push_back(row);
    }
    return rows;
}

using Picture = std::vector<std::string>;

TEST(Surface, FillRectLeavesOutRightAndBottomEdges) {
    TPixmap p(6, 4, clWhite);
    TSurface s(p);
    s.Brush.Color = clBlack;
    // Right and bottom are exclusive: the fill covers columns 1 to 3 and rows 1 to 2.
    s.FillRect({1, 1, 4, 3});
    EXPECT_EQ(Rows(p), (Picture{"......", ".###..", ".###..", "......"}));
    // A clear brush paints nothing although its colour is still black.
    s.Brush.Style = TBrushStyle::bsClear;
    s.FillRect({0, 0, 6, 4});
    EXPECT_EQ(Rows(p)[0], "......");
}

TEST(Surface, OriginClipSaveAndRestore) {
    TPixmap p(6, 3, clWhite);
    TSurface s(p);
    // Logical x 0 is now pixel 1. The origin is set before Save, so it is still in force after
    // Restore.
    s.SetOrigin(1, 0);
    s.Save();
    s.SetClipRect({0, 0, 3, 2}); // pixels 1..3 of rows 0..1
    EXPECT_EQ(s.ClipRect(), (TRect{0, 0, 3, 2}));
    s.Brush.Color = clBlack;
    s.FillRect({-5, -5, 10, 10});
    EXPECT_EQ(Rows(p), (Picture{".###..", ".###..", "......"}));
    s.IntersectClipRect({2, 0, 9, 9});
    EXPECT_EQ(s.ClipRect(), (TRect{2, 0, 3, 2}));
    s.Restore();
    // The full 6 x 3 picture seen from the shifted origin, which is why it starts at -1. Restore
    // brings back the brush along with the clip.
    EXPECT_EQ(s.ClipRect(), (TRect{-1, 0, 5, 3}));
    EXPECT_EQ(s.Brush.Color, clWhite);
    s.SetClipRect({10, 10, 20, 20}); // outside the picture: nothing is drawn
    s.FillRect({0, 0, 5, 3}, clRed);
    EXPECT_EQ(Rows(p)[2], "......");
    // The single Save has already been used up, so a second Restore has no state to return to.
    EXPECT_THROW(s.Restore(), EInvalidOperation);
    s.ResetClip();
    EXPECT_EQ(s.Pixel(-1, 0), clWhite);
    // Logical x 5 is pixel 6, one past the last column, and reading there yields clNone instead of
    // raising.
    EXPECT_EQ(s.Pixel(5, 0), clNone);
}

TEST(Surface, FramesAndRectangles) {
    TPixmap p(6, 5, clWhite);
    TSurface s(p);
    s.Brush.Color = clBlack;
    // The frame is drawn in the brush colour, whereas Rectangle below takes its border from the
    // pen and uses the brush for the inside.
    s.FrameRect({0, 0, 6, 5});
    EXPECT_EQ(Rows(p), (Picture{"######", "#....#", "#....#", "#....#", "######"}));

    p.Fill(clWhite);
    s.Pen.Color = clBlack;
    s.Brush.Color = clGray;
    s.Rectangle({0, 0, 5, 4});
    EXPECT_EQ(Rows(p), (Picture{"#####.", "#ggg#.", "#ggg#.", "#####.", "......"}));

    p.Fill(clWhite);
    // The border grows inwards: two pixels on each side of a 6 x 5 rectangle leave only a 2 x 1
    // inside.
    s.Pen.Width = 2;
    s.Rectangle({0, 0, 6, 5});
    EXPECT_EQ(Rows(p), (Picture{"######", "######", "##gg##", "######", "######"}));

    p.Fill(clWhite);
    s.Pen.Style = TPenStyle::psClear;
    s.Rectangle({0, 0, 4, 3}); // the brush alone, one pixel short
    EXPECT_EQ(Rows(p)[0], "ggg...");
    EXPECT_EQ(Rows(p)[2], "......");
}

TEST(Surface, Frame3DGivesTheCornersToTheShadow) {
    TPixmap p(4, 4, clRed);
    TSurface s(p);
    // The first colour goes to the top and left, the second to the bottom and right. The returned
    // rectangle is one pixel smaller on each side, so a second frame can be nested in it.
    TRect inner = s.Frame3D({0, 0, 4, 4}, clWhite, clGray);
    EXPECT_EQ(inner, (TRect{1, 1, 3, 3}));
    EXPECT_EQ(Rows(p), (Picture{"...g", ".rrg", ".rrg", "gggg"}));
}

TEST(Surface, LinesLeaveOutTheirEndPoint) {
    struct Case {
        TPoint From, To;
        Picture Expected;
    };
    // Direction matters, since the omitted pixel is the one at To: going from 4 to 0 leaves column
    // 0 blank. In the line from (4, 0) to (0, 2) y rises by half a pixel per column, giving rows
    // 0, 1, 1, 2 for columns 4 to 1. A line of no length paints nothing.
    const Case cases[] = {
        {{0, 0}, {4, 0}, {"####.", ".....", ".....", "....."}},
        {{4, 3}, {0, 3}, {".....", ".....", ".....", ".####"}},
        {{1, 0}, {1, 3}, {".#...", ".#...", ".#...", "....."}},
        {{0, 0}, {3, 3}, {"#....", ".#...", "..#..", "....."}},
        {{4, 0}, {0, 2}, {"....#", "..##.", ".#...", "....."}},
        {{2, 2}, {2, 2}, {".....", ".....", ".....", "....."}},
    };
    for (const auto& c : cases) {
        TPixmap p(5, 4, clWhite);
        TSurface s(p);
        s.MoveTo(c.From.X, c.From.Y);
        s.LineTo(c.To.X, c.To.Y);
        EXPECT_EQ(Rows(p), c.Expected) << c.From.X << "," << c.From.Y << " -> " << c.To.X << ","
                                       << c.To.Y;
        // The pen still moves to the unpainted end point, so a following LineTo begins there and
        // closes the gap.
        EXPECT_EQ(s.PenPos(), c.To);
    }
}

TEST(Surface, PenStylesOfThinLines) {
    TPixmap p(14, 1, clWhite);
    TSurface s(p);
    // The dot pattern is three pixels on and three off, cut short at the end of the 14-pixel line.
    s.Pen.Style = TPenStyle::psDot;
    s.MoveTo(0, 0);
    s.LineTo(14, 0);
    EXPECT_EQ(Rows(p)[0], "###...###...##");
    p.Fill(clWhite);
    s.Pen.Style = TPenStyle::psClear;
    // Starts at (14, 0), where the previous line ended. A clear pen draws nothing but still moves
    // the position.
    s.LineTo(0, 0);
    EXPECT_EQ(Rows(p)[0], "..............");
    EXPECT_EQ(s.PenPos(), (TPoint{0, 0}));
}

TEST(Surface, WidePenLinesAreSolid) {
    TPixmap p(9, 7, clWhite);
    TSurface s(p);
    // Three pixels centred on row 3 cover rows 2 to 4. Unlike a thin line, the wide one also
    // covers its end column, 7.
    s.Pen.Width = 3;
    s.MoveTo(1, 3);
    s.LineTo(7, 3);
    for (int x = 1; x <= 7; ++x)
        for (int y = 2; y <= 4; ++y)
            EXPECT_EQ(p.PixelColor(x, y), clBlack) << x << "," << y;
    EXPECT_EQ(p.PixelColor(4, 0), clWhite);
    EXPECT_EQ(p.PixelColor(4, 6), clWhite);
}

TEST(Surface, FocusRectangleIsDottedAndUndoesItself) {
    TPixmap p(5, 4, clWhite);
    TSurface s(p);
    // Border pixels are set where x + y is even, so the dots run on around the corners. Drawing
    // the same rectangle again flips the same pixels back, which lets a caller remove the focus
    // mark without saving what was below.
    s.DrawFocusRect({0, 0, 5, 4});
    EXPECT_EQ(Rows(p), (Picture{"#.#.#", ".....", "#...#", ".#.#."}));
    s.DrawFocusRect({0, 0, 5, 4});
    EXPECT_EQ(Rows(p), (Picture{".....", ".....", ".....", "....."}));
}

TEST(Surface, DrawingPicturesOpaqueAndTransparent) {
    // A strip of two 2 x 2 frames; red is the transparent colour.
    TPixmap strip(4, 2, clRed);
    strip.SetPixelColor(0, 0, clBlack);
    strip.SetPixelColor(3, 1, clBlue);
    strip.SetPixelColor(2, 0, clGray);

    TPixmap p(4, 3, clWhite);
    TSurface s(p);
    // An opaque draw copies the red pixels too, as no transparent colour takes part.
    s.Draw(0, 0, strip, {0, 0, 2, 2});
    EXPECT_EQ(Rows(p), (Picture{"#r..", "rr..", "...."}));

    p.Fill(clWhite);
    // The source rectangle picks the second frame: its grey (2, 0) lands on (1, 1) and its blue
    // (3, 1) on (2, 2), while red leaves the white ground alone.
    s.DrawTransparent(1, 1, strip, {2, 0, 4, 2}, clRed);
    EXPECT_EQ(Rows(p), (Picture{"....", ".g..", "..b."}));

    p.Fill(clWhite);
    s.DrawTransparent(-2, 0, strip); // bottom-left pixel: red; frame 0 falls outside
    EXPECT_EQ(Rows(p), (Picture{"g...", ".b..", "...."}));

    p.Fill(clWhite);
    s.Draw(3, 2, strip); // only its top-left pixel lands inside
    EXPECT_EQ(Rows(p), (Picture{"....", "....", "...#"}));
}

TEST(Surface, StretchDrawUsesNearestPixels) {
    TPixmap src(2, 2, clBlack);
    src.SetPixelColor(1, 0, clRed);
    src.SetPixelColor(0, 1, clBlue);
    src.SetPixelColor(1, 1, clWhite);
    TPixmap p(5, 4, clGray);
    TSurface s(p);
    // Doubling turns each source pixel into a 2 x 2 block without blending. Column 4 lies outside
    // the target and stays grey.
    s.StretchDraw({0, 0, 4, 4}, src);
    EXPECT_EQ(Rows(p), (Picture{"##rrg", "##rrg", "bb..g", "bb..g"}));
}

TEST(Surface, RasterOperationsWithTheBrushAsPattern) {
    TPixmap src(2, 1, clWhite);
    src.SetPixelColor(1, 0, clBlack);
    TPixmap p(3, 2, clBlack);
    TSurface s(p);
    s.BitBlt(0, 0, 2, 1, src, 0, 0, SRCINVERT); // white ^ black, black ^ black
    EXPECT_EQ(Rows(p)[0], ".##");
    s.Brush.Color = clRed;
    s.PatBlt({0, 1, 2, 2}, PATCOPY);
    EXPECT_EQ(Rows(p)[1], "rr#");
    // Inverts the whole second row: the two red pixels become cyan (0, 255, 255) and the black one
    // becomes white.
    s.PatBlt({0, 1, 3, 2}, DSTINVERT);
    EXPECT_EQ(p.PixelColor(2, 1), clWhite);
    EXPECT_EQ(p.PixelColor(0, 1), RGB(0, 255, 255));
}

TEST(Surface, MaskPaintsItsInkInTheBrushColour) {
    TMonoMask mask(3, 2);
    mask.SetInk(0, 0, true);
    mask.SetInk(2, 1, true);
    TPixmap p(4, 3, clLime);
    TSurface s(p);
    s.Brush.Color = clRed;
    // Ink at (0, 0) and (2, 1) lands at (1, 1) and (3, 2) in the brush colour. Where the mask has
    // no ink the operation keeps the destination, so the lime ground survives.
    s.MaskBlt(1, 1, mask, ROP_DSPDxax);
    EXPECT_EQ(Rows(p), (Picture{"llll", "lrll", "lllr"}));
    s.Brush.Color = clBlue;
    s.MaskBlt(-1, 0, mask, ROP_DSPDxax); // ink at (0, 0) is clipped away, (2, 1) lands at (1, 1)
    EXPECT_EQ(Rows(p), (Picture{"llll", "lbll", "lllr"}));
}

} // namespace
