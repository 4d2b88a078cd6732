// TCanvas: the drawing operations through the toolkit's objects (a table of
// small pictures), text metrics under the pinned fonts, DrawText, targets.
#include "CanvasTestSupport.h"

#include "platform/graphics/Bitmap.h"
#include "platform/classes/ClassInfo.h"
#include "platform/classes/PropInfo.h"
#include "platform/graphics/Canvas.h"
#include "platform/render/Color.h"
#include "platform/render/Surface.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace vcl;

namespace {

// Checks TCanvas by drawing on small white pictures and reading pixels or ink bounds back. The
// first part is table driven: each entry of Cases pairs a drawing function with expected pixels,
// and one parameterised test runs it on a fresh 20 x 20 picture. Later tests cover a canvas
// without a target, change events, text measurement and DrawText, and finally two canvases sharing
// one surface. Tests that depend on text sizes call PinFonts before measuring, since the expected
// widths hold only for those fonts.
struct PixelExpectation {
    int X, Y;
    TColor Color;
};

// One row of the table. Draw receives a canvas with default pen and brush over an all-white
// picture, so the expected pixels can include untouched ones that must still be white.
struct CanvasCase {
    const char* Name;
    std::function<void(TCanvas&)> Draw;
    std::vector<PixelExpectation> Pixels;
};

// gtest prints a test's parameter through this operator; without it a failure would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& os, const CanvasCase& c) { return os << c.Name; }

// The value that clBtnFace resolves to in these tests.
constexpr TColor kGrey = 0xC0C0C0;

const std::vector<CanvasCase>& Cases() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<CanvasCase> cases = {
        {"FillRectWithBrush",
         [](TCanvas& c) {
             c.Brush()->SetColor(clRed);
             // Right and bottom are exclusive: pixels 2 to 4 are filled and (5, 5) stays white.
             c.FillRect({2, 2, 5, 5});
         },
         {{2, 2, clRed}, {4, 4, clRed}, {5, 5, clWhite}, {1, 2, clWhite}}},
        {"FillRectClearBrushDrawsNothing",
         [](TCanvas& c) {
             c.Brush()->SetColor(clRed);
             c.Brush()->SetStyle(bsClear);
             c.FillRect({2, 2, 5, 5});
         },
         {{3, 3, clWhite}}},
        {"SystemColourResolvedThroughPalette",
         [](TCanvas& c) {
             c.Brush()->SetColor(clBtnFace);
             c.FillRect({0, 0, 3, 3});
         },
         {{1, 1, kGrey}}},
        {"FrameRectOnePixelInBrushColour",
         [](TCanvas& c) {
             c.Brush()->SetColor(clBlue);
             // The frame takes the brush colour, not the pen's, and lies on the inner edge:
             // columns and rows 2 and 7.
             c.FrameRect({2, 2, 8, 8});
         },
         {{2, 2, clBlue}, {7, 7, clBlue}, {7, 2, clBlue}, {3, 3, clWhite}, {8, 8, clWhite}}},
        {"RectanglePenOutlineBrushInside",
         [](TCanvas& c) {
             c.Brush()->SetColor(clRed);
             // The default black pen draws rows and columns 2 and 7, which leaves 3 to 6 for the
             // brush.
             c.Rectangle(2, 2, 8, 8);
         },
         {{2, 2, clBlack}, {7, 7, clBlack}, {3, 3, clRed}, {6, 6, clRed}, {8, 8, clWhite}}},
        {"RectangleClearPenIsOneShort",
         [](TCanvas& c) {
             c.Brush()->SetColor(clRed);
             c.Pen()->SetStyle(psClear);
             // With no outline the fill stops at pixel 6, so the rectangle ends one pixel earlier
             // on the right and bottom than an outlined one.
             c.Rectangle(2, 2, 8, 8);
         },
         {{2, 2, clRed}, {6, 6, clRed}, {7, 7, clWhite}}},
        {"LineLeavesOutItsEndPoint",
         [](TCanvas& c) {
             c.MoveTo(1, 5);
             c.LineTo(6, 5);
         },
         {{1, 5, clBlack}, {5, 5, clBlack}, {6, 5, clWhite}}},
        {"PenModeNotInvertsTheLine",
         [](TCanvas& c) {
             c.Brush()->SetColor(clRed);
             c.FillRect({0, 0, 20, 20});
             // pmNot inverts what is already there and ignores the pen colour: red FF0000 becomes
             // 00FFFF, aqua. The row below stays red.
             c.Pen()->SetMode(pmNot);
             c.MoveTo(0, 3);
             c.LineTo(10, 3);
         },
         {{2, 3, clAqua}, {2, 4, clRed}}},
        {"PenModeXorTwiceRestores",
         [](TCanvas& c) {
             c.Pen()->SetMode(pmXor);
             c.Pen()->SetColor(clBlue);
             // Two passes over row 3 cancel out. Row 5 is drawn once, and white xor blue leaves
             // yellow.
             for (int i = 0; i < 2; ++i) {
                 c.MoveTo(0, 3);
                 c.LineTo(10, 3);
             }
             c.MoveTo(0, 5);
             c.LineTo(10, 5);
         },
         {{2, 3, clWhite}, {2, 5, clYellow}}},
        {"PenModeOutlineKeepsBrushInside",
         [](TCanvas& c) {
             c.Brush()->SetColor(clRed);
             c.Pen()->SetMode(pmNot);
             // The corner is expected black, which is white inverted. Had the red fill reached the
             // outline first, inverting it would give aqua, so the outline must work on the
             // picture as it was before the fill.
             c.Rectangle(2, 2, 8, 8);
         },
         {{2, 2, clBlack}, {4, 4, clRed}}},
        {"HatchedBrushDrawsEveryEighthRow",
         [](TCanvas& c) {
             c.Brush()->SetColor(clGreen);
             c.Brush()->SetStyle(bsHorizontal);
             // Hatch lines fall on rows 0 and 8, and the rows between them keep the white
             // background.
             c.FillRect({0, 0, 20, 20});
         },
         {{3, 0, clGreen}, {3, 8, clGreen}, {3, 1, clWhite}, {3, 7, clWhite}}},
        {"FocusRectTwiceRestores",
         [](TCanvas& c) {
             c.DrawFocusRect({2, 2, 10, 10});
             // The rectangle is drawn by inverting, so a second identical call removes it.
             c.DrawFocusRect({2, 2, 10, 10});
         },
         {{2, 2, clWhite}, {4, 2, clWhite}}},
        {"FocusRectInvertsEveryOtherPixel",
         [](TCanvas& c) { c.DrawFocusRect({2, 2, 10, 10}); },
         {{2, 2, clBlack}, {3, 2, clWhite}, {4, 2, clBlack}}},
        {"Frame3DTopLeftAndBottomRight",
         [](TCanvas& c) {
             TRect r{2, 2, 10, 10};
             // Frame3D shrinks r by one pixel on each side, to {3, 3, 9, 9} here, so the second
             // call draws just inside the first.
             c.Frame3D(r, clWhite, clGray);
             c.Frame3D(r, clRed, clBlue);
         },
         {{2, 2, clWhite}, {9, 9, clGray}, {3, 3, clRed}, {8, 8, clBlue}, {5, 5, clWhite}}},
        {"ClipLimitsDrawing",
         [](TCanvas& c) {
             c.IntersectClipRect({0, 0, 4, 4});
             c.Brush()->SetColor(clRed);
             c.FillRect({0, 0, 20, 20});
         },
         {{3, 3, clRed}, {4, 3, clWhite}, {3, 4, clWhite}}},
        {"PixelsWrite",
         [](TCanvas& c) { c.SetPixels(7, 8, clNavy); },
         {{7, 8, clNavy}, {8, 8, clWhite}}},
        {"TextRectFillsWithSolidBrush",
         [](TCanvas& c) {
             c.Brush()->SetColor(clYellow);
             // The empty text leaves only the background fill, which covers columns 0 to 11.
             c.TextRect({0, 0, 12, 10}, 0, 0, "");
         },
         {{11, 9, clYellow}, {12, 9, clWhite}}},
        {"CopyRectThroughCopyMode",
         [](TCanvas& c) {
             c.Brush()->SetColor(clRed);
             c.FillRect({0, 0, 2, 2});
             // Source and target are combined by xor: red over white gives aqua. The canvas is its
             // own source, and the two areas do not overlap.
             c.SetCopyMode(cmSrcInvert);
             c.CopyRect({10, 10, 12, 12}, &c, {0, 0, 2, 2});
         },
         {{10, 10, clAqua}, {11, 11, clAqua}, {12, 12, clWhite}}},
        {"CopyRectStretches",
         [](TCanvas& c) {
             c.Brush()->SetColor(clRed);
             c.FillRect({0, 0, 2, 2});
             c.CopyRect({10, 10, 14, 14}, &c, {0, 0, 2, 2});
         },
         {{13, 13, clRed}, {14, 14, clWhite}}},
        {"PolylineJoinsThePoints",
         [](TCanvas& c) {
             TPoint pts[] = {{1, 1}, {5, 1}, {5, 5}};
             // Parks the pen away from the polyline. The LineTo afterwards must start from here,
             // which shows that Polyline leaves the pen position alone; (15, 16) is black only in
             // that case.
             c.MoveTo(15, 15);
             c.Polyline(pts);
             c.LineTo(15, 17);
         },
         {{1, 1, clBlack}, {5, 1, clBlack}, {5, 4, clBlack}, {5, 5, clWhite}, {15, 16, clBlack}}},
    };
    return cases;
}

class CanvasOperation : public ::testing::TestWithParam<CanvasCase> {};

TEST_P(CanvasOperation, DrawsTheExpectedPixels) {
    canvastest::PinFonts(); // text operations among them
    render::TPixmap picture(20, 20, clWhite);
    TCanvas canvas(picture);
    GetParam().Draw(canvas);
    // Pixels are reduced to plain RGB before comparing, so the expected colours in the table must
    // be plain values too, not system colours.
    for (const PixelExpectation& e : GetParam().Pixels)
        EXPECT_EQ(render::ColorToRGB(picture.PixelColor(e.X, e.Y)), e.Color)
            << "pixel (" << e.X << ", " << e.Y << ")";
}

// The name becomes part of the test's name, so gtest needs it to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Canvas, CanvasOperation, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Canvas, WithoutTargetMeasuresButRefusesToDraw) {
    canvastest::PinFonts();
    TCanvas canvas;
    EXPECT_FALSE(canvas.HandleAllocated());
    EXPECT_GT(canvas.TextWidth("abc"), 0);
    TRect r{0, 0, 0, 0};
    // DT_CALCRECT only measures and writes the size into r, so it works without a target.
    canvas.DrawText("abc", r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(r.Width(), canvas.TextWidth("abc"));
    EXPECT_TRUE(canvas.ClipRect().IsEmpty());
    try {
        canvas.FillRect({0, 0, 1, 1});
        FAIL() << "drawing without a target";
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message(), "Canvas does not allow drawing");
    }
}

TEST(Canvas, PixelsOutsideReadAsNone) {
    render::TPixmap picture(4, 4, clWhite);
    TCanvas canvas(picture);
    EXPECT_EQ(canvas.Pixels(-1, 0), clNone);
    // The picture is 4 wide, so column 4 is the first one outside.
    EXPECT_EQ(canvas.Pixels(4, 0), clNone);
    canvas.SetPixels(9, 9, clRed); // ignored
    EXPECT_EQ(canvas.Pixels(3, 3), clWhite);
}

TEST(Canvas, ChangeEventsAroundEveryOperation) {
    struct Listener : TObject {
        std::vector<std::string> Log;
        void Changing(TObject*) { Log.push_back("changing"); }
        void Changed(TObject*) { Log.push_back("changed"); }
    } listener;
    render::TPixmap picture(4, 4, clWhite);
    TCanvas canvas(picture);
    canvas.OnChanging = MakeEvent<&Listener::Changing>(&listener);
    canvas.OnChange = MakeEvent<&Listener::Changed>(&listener);
    canvas.FillRect({0, 0, 1, 1});
    // Moving the pen paints nothing and must add no events, so the log holds the pair from
    // FillRect alone.
    canvas.MoveTo(1, 1);
    EXPECT_EQ(listener.Log, (std::vector<std::string>{"changing", "changed"}));
}

TEST(Canvas, SettersCopyTheObjects) {
    TCanvas canvas;
    TFont font;
    font.SetName("Tahoma");
    font.SetSize(9);
    canvas.SetFont(&font);
    // The canvas keeps its own font object and takes over the values, so a later change to the
    // local font does not have to reach it.
    EXPECT_NE(canvas.Font(), &font);
    EXPECT_TRUE(canvas.Font()->Equals(&font));
    TBrush brush;
    brush.SetColor(clRed);
    canvas.SetBrush(&brush);
    EXPECT_EQ(canvas.Brush()->Color(), clRed);
}

// ---------------------------------------------------------------- text

struct MetricCase {
    const char* Face;
    // Negative values give the character height, as on the platform; the expected TextHeight is
    // the line height and can be larger.
    int Height;
    const char* Text;
    int Width, TextHeight;
};

class CanvasTextMetrics : public ::testing::TestWithParam<MetricCase> {};

TEST_P(CanvasTextMetrics, MatchThePinnedFonts) {
    canvastest::PinFonts();
    const MetricCase& m = GetParam();
    TCanvas canvas;
    canvas.Font()->SetName(m.Face);
    canvas.Font()->SetHeight(m.Height);
    EXPECT_EQ(canvas.TextWidth(m.Text), m.Width);
    EXPECT_EQ(canvas.TextHeight(m.Text), m.TextHeight);
}

// The Chinese samples have six characters, each 13 pixels wide at height -13: 6 * 13 = 78.
INSTANTIATE_TEST_SUITE_P(Canvas, CanvasTextMetrics,
                         ::testing::Values(MetricCase{"宋体", -13, "选择客户编号", 78, 20},
                                           MetricCase{"MingLiU", -13, "選擇客戶編號", 78, 20},
                                           MetricCase{"Tahoma", -11, "Customer", 55, 14},
                                           MetricCase{"MS Sans Serif", -11, "Customer", 55, 14}));

TEST(Canvas, FontChangesReachTheText) {
    canvastest::PinFonts();
    TCanvas canvas;
    canvas.Font()->SetName("宋体");
    canvas.Font()->SetSize(10); // 10 points at 96 pixels per inch: 13-pixel characters
    EXPECT_EQ(canvas.Font()->Height(), -13);
    EXPECT_EQ(canvas.TextWidth("客户"), 26);
    // The canvas has already measured with the old font, so a cached one has to be dropped: two
    // characters of 16 pixels make 32.
    canvas.Font()->SetHeight(-16);
    EXPECT_EQ(canvas.TextWidth("客户"), 32);
    canvas.Font()->SetStyle(TFontStyles{fsBold});
    // Only a lower bound is checked for the bold width.
    EXPECT_GE(canvas.TextWidth("Customer"), 59);
}

class DrawTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvastest::PinFonts();
        canvas.Font()->SetName("Tahoma");
        canvas.Font()->SetHeight(-13);
        canvas.Font()->SetColor(clBlack);
        // A clear brush leaves the background white, so InkBounds sees only the glyphs and not a
        // filled box behind them.
        canvas.Brush()->SetStyle(bsClear);
    }
    // Must be declared before canvas: members are built in this order, and the canvas is
    // constructed on the picture.
    render::TPixmap picture{200, 40, clWhite};
    TCanvas canvas{picture};
};

TEST_F(DrawTextTest, CentresBothWays) {
    TRect r{20, 0, 180, 40};
    int width = canvas.TextWidth("Customer");
    // DT_VCENTER takes effect only together with DT_SINGLELINE.
    canvas.DrawText("Customer", r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    TRect ink = canvastest::InkBounds(picture, clWhite);
    ASSERT_FALSE(ink.IsEmpty());
    int left = r.Left + (r.Width() - width) / 2;
    EXPECT_GE(ink.Left, left);
    EXPECT_LE(ink.Right, left + width + 1);
    // Both sides are sums of two edges, twice the centre, so 4 allows the ink to be 2 pixels off
    // and the 6 below allows 3. Glyph ink rarely fills its advance width exactly.
    EXPECT_LE(std::abs((ink.Left + ink.Right) - (r.Left + r.Right)), 4);
    EXPECT_LE(std::abs((ink.Top + ink.Bottom) - (r.Top + r.Bottom)), 6);
}

TEST_F(DrawTextTest, ClipsToTheRectangle) {
    TRect r{10, 5, 40, 30};
    canvas.DrawText("Customer Customer", r, DT_SINGLELINE);
    TRect ink = canvastest::InkBounds(picture, clWhite);
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_GE(ink.Left, 10);
    EXPECT_LE(ink.Right, 40);
    EXPECT_EQ(ink.Right, 40) << "the text runs on to the clip edge";
}

TEST_F(DrawTextTest, NoClipRunsOver) {
    TRect r{10, 5, 40, 30};
    canvas.DrawText("Customer Customer", r, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(canvastest::InkBounds(picture, clWhite).Right, 40);
}

TEST_F(DrawTextTest, EllipsisStaysInside) {
    TRect r{10, 5, 70, 30};
    // Clipping is switched off so that only the shortening of the text can keep it within 70. The
    // lower bound of 50 catches text that is cut too early.
    canvas.DrawText("Customer Customer Customer", r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP);
    TRect ink = canvastest::InkBounds(picture, clWhite);
    EXPECT_LE(ink.Right, 70);
    EXPECT_GT(ink.Right, 50);
}

TEST_F(DrawTextTest, OpaqueBrushFillsBehindText) {
    // Undoes the clear brush from SetUp, as this test is about the background.
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(clYellow);
    canvas.TextOut(5, 5, "Customer");
    EXPECT_EQ(picture.PixelColor(5, 5), clYellow);
    // TextOut leaves the pen at the end of the text, 5 pixels plus its width.
    EXPECT_EQ(canvas.PenPos().X, 5 + canvas.TextWidth("Customer"));
}

TEST_F(DrawTextTest, PrefixUnderlinesAndCalcRectMeasures) {
    TRect r{0, 0, 0, 0};
    canvas.DrawText("保存(&S)", r, DT_CALCRECT | DT_SINGLELINE);
    // The ampersand marks the underlined letter and takes no width. With DT_NOPREFIX it is
    // ordinary text and is measured.
    EXPECT_EQ(r.Width(), canvas.TextWidth("保存(S)"));
    TRect noPrefix{0, 0, 0, 0};
    canvas.DrawText("保存(&S)", noPrefix, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(noPrefix.Width(), canvas.TextWidth("保存(&S)"));
}

// Canvases of controls share one surface on their form's picture, each with
// its own origin and clip; the state is handed over at every operation.
class SharedCanvas : public TCanvas {
public:
    // Takes the surface by address, so the surface must outlive the canvas. The origin shifts
    // drawing coordinates, while the clip is given in coordinates of the picture.
    SharedCanvas(render::TSurface& surface, TPoint origin, TRect clip) {
        SetSharedSurface(&surface);
        SetDeviceOrigin(origin);
        SetDeviceClip(clip);
    }
};

TEST(Canvas, SharedSurfaceKeepsEachCanvasState) {
    render::TPixmap picture(40, 20, clWhite);
    render::TSurface surface(picture);
    SharedCanvas left(surface, {0, 0}, {0, 0, 20, 20});
    SharedCanvas right(surface, {20, 0}, {20, 0, 40, 20});
    // Both brushes are set before either canvas draws, so a colour left on the shared surface by
    // one would show up in the other's half.
    left.Brush()->SetColor(clRed);
    right.Brush()->SetColor(clBlue);
    // With the origin at 20 this covers picture columns 15 to 24, and the clip cuts off those
    // below 20.
    right.FillRect({-5, 0, 5, 5}); // clipped to its own half
    left.FillRect({15, 10, 30, 15});
    EXPECT_EQ(picture.PixelColor(20, 0), clBlue);
    EXPECT_EQ(picture.PixelColor(19, 0), clWhite);
    EXPECT_EQ(picture.PixelColor(19, 10), clRed);
    EXPECT_EQ(picture.PixelColor(20, 10), clWhite);
    // The clip is reported in the canvas's own coordinates: {20, 0, 40, 20} less the origin.
    EXPECT_EQ(right.ClipRect(), (TRect{0, 0, 20, 20}));
}

TEST(Canvas, PublishesItsDrawingObjects) {
    const TClassInfo& info = TCanvas::StaticClassInfo();
    // Fatal on failure because the next line dereferences the result.
    ASSERT_NE(info.FindProperty("CopyMode"), nullptr);
    EXPECT_EQ(info.FindProperty("CopyMode")->PropType().Name, "TCopyMode");
    std::string ident;
    EXPECT_TRUE(IntToIdent(cmSrcInvert, ident, CopyModeIdents()));
    EXPECT_EQ(ident, "cmSrcInvert");
    EXPECT_NE(info.FindProperty("Font"), nullptr);
}

} // namespace
