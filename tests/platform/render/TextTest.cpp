/*
 * Checks text from font choice to pixels: which installed family a face name or language leads to,
 * how large a text measures, how ampersands mark accelerators, and how a surface places, clips,
 * shortens and underlines text. The font system is shared by the whole process, so the fixtures
 * pin the fonts before each test and put the code page back afterwards. The expected sizes depend
 * on those pinned fonts. Drawing tests paint black on a white picture and then look at the ink
 * bounds or compare whole pictures. Two death tests run in child processes because they need a
 * fresh font state or a real program exit.
 */
#include "RenderTestSupport.h"

#include "platform/render/AccelText.h"
#include "platform/render/FontSystem.h"
#include "platform/render/Surface.h"
#include "platform/render/TextLayout.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <atomic>
#include <cstdlib>
#include <thread>

using namespace vcl;
using namespace vcl::render;

namespace {

// A negative height is the em size in pixels, a positive one the height of the whole line cell.
// The colour is black so that InkBounds can tell the text from the white picture.
TFontDesc Font(const std::string& name, int height, TFontStyles style = 0,
               int charset = DEFAULT_CHARSET) {
    TFontDesc f;
    f.Name = name;
    f.Height = height;
    f.Style = style;
    f.Charset = charset;
    f.Color = clBlack;
    return f;
}

// Bounding box of the pixels that are not white.
TRect InkBounds(const TPixmap& p) {
    // The box starts inside out, so the first ink pixel sets all four sides: a lone pixel at (3,
    // 2) gives {3, 2, 4, 3}. Without ink it stays inside out and is returned as the zero
    // rectangle. Faint antialiased pixels count as ink too.
    TRect box{p.Width(), p.Height(), 0, 0};
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x)
            if (p.PixelColor(x, y) != clWhite)
                box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                       std::max(box.Bottom, y + 1)};
    return box.IsEmpty() ? TRect{} : box;
}

class Text : public ::testing::Test {
protected:
    // PinFonts configures again only when the fonts are not pinned or the hinting differs, but it
    // sets code page 936 on each call.
    void SetUp() override { rendertest::PinFonts(); }
    void TearDown() override { TFontSystem::SetUICodePage(936); }
};

TEST_F(Text, FaceNamesOfTheFormsMapToInstalledFonts) {
    struct Case {
        const char* Name;
        const char* Language;
        const char* Family;
    };
    // A Chinese face name outweighs the language: 宋体 keeps the simplified family even for zh-tw.
    // The Latin faces map to DejaVu Sans, also when asked for with zh-cn.
    const Case cases[] = {
        {"宋体", "zh-cn", "Noto Sans CJK SC"},     {"SimSun", "zh-cn", "Noto Sans CJK SC"},
        {"新宋体", "zh-cn", "Noto Sans CJK SC"},   {"MS Song", "zh-cn", "Noto Sans CJK SC"},
        {"宋体", "zh-tw", "Noto Sans CJK SC"},     {"MingLiU", "zh-tw", "Noto Sans CJK TC"},
        {"細明體", "zh-tw", "Noto Sans CJK TC"},   {"PMingLiU", "zh-tw", "Noto Sans CJK TC"},
        {"Tahoma", "en", "DejaVu Sans"},           {"MS Sans Serif", "en", "DejaVu Sans"},
        {"Arial", "zh-cn", "DejaVu Sans"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TFontSystem::MatchFamily(c.Name, c.Language), c.Family)
            << c.Name << " / " << c.Language;
}

TEST_F(Text, HanTextTakesTheFormsOfTheUserInterfaceLanguage) {
    struct Case {
        int CodePage;
        int Charset;
        const char* Family;
    };
    // Tahoma maps to a Latin family, so the Han characters must come from a fallback font. With
    // the default character set the code page picks it, and a code page that is not Chinese, such
    // as 437, ends at the simplified family.
    const Case cases[] = {
        {936, DEFAULT_CHARSET, "Noto Sans CJK SC"},
        {950, DEFAULT_CHARSET, "Noto Sans CJK TC"},
        {437, DEFAULT_CHARSET, "Noto Sans CJK SC"},
        {950, GB2312_CHARSET, "Noto Sans CJK SC"}, // the font's own character set wins
        {936, CHINESEBIG5_CHARSET, "Noto Sans CJK TC"},
    };
    for (const auto& c : cases) {
        // The code page has to be set before the layout is built, since the layout picks its fonts
        // from it.
        TFontSystem::SetUICodePage(c.CodePage);
        TTextLayout layout(Font("Tahoma", -13, 0, c.Charset), "选择客户");
        EXPECT_EQ(layout.FontFamilies(), std::vector<std::string>{c.Family})
            << c.CodePage << " / " << c.Charset;
    }
    EXPECT_EQ(TFontSystem::UILanguage(), "zh-cn");
    TFontSystem::SetUICodePage(950);
    EXPECT_EQ(TFontSystem::UILanguage(), "zh-tw");
    TFontSystem::SetUICodePage(437);
    EXPECT_EQ(TFontSystem::UILanguage(), "en");
    EXPECT_EQ(TFontSystem::LanguageForCharset(SHIFTJIS_CHARSET), "ja");

    // Latin text in a Chinese face comes from the Chinese font, as on the platform.
    TTextLayout mixed(Font("宋体", -13), "Customer 客户");
    EXPECT_EQ(mixed.FontFamilies(), std::vector<std::string>{"Noto Sans CJK SC"});
}

// The pinned fonts fix these figures; they change only with the font files.
TEST_F(Text, MetricsOfChineseAndLatinLabels) {
    struct Case {
        TFontDesc Font;
        const char* Text;
        TSize Extent;
    };
    // Widths follow from the em: six Han characters at 13 pixels make 78, at 12 pixels 72. The
    // height belongs to the face's line and not to the letters, so "Customer" in 宋体 is 20 high,
    // just like the Han text.
    const Case cases[] = {
        {Font("宋体", -13), "选择客户编号", {78, 20}}, // a Han character is one em wide
        {Font("宋体", -12), "选择客户编号", {72, 18}},
        {Font("宋体", -16), "客户", {32, 24}},
        {Font("MingLiU", -13), "選擇客戶編號", {78, 20}},
        {Font("Tahoma", -11), "Customer", {55, 14}},
        {Font("Tahoma", -13), "Customer", {63, 17}},
        {Font("Tahoma", -13, fsBold), "Customer", {71, 17}},
        {Font("宋体", -13), "Customer", {59, 20}},
    };
    for (const auto& c : cases) {
        TTextLayout layout(c.Font, c.Text);
        EXPECT_EQ(layout.Extent(), c.Extent) << c.Font.Name << " " << c.Font.Height << " " << c.Text
                                             << ": " << layout.Extent().cx << " x "
                                             << layout.Extent().cy;
    }
}

TEST_F(Text, PositiveHeightIsTheCellHeight) {
    TFontDesc cell = Font("宋体", 20); // the cell of a -13 face
    EXPECT_EQ(TTextLayout::EmPixels(cell), 13);
    EXPECT_EQ(TTextLayout(cell, "客户").Extent(), TTextLayout(Font("宋体", -13), "客户").Extent());
    EXPECT_EQ(TTextLayout::EmPixels(Font("宋体", 19)), 12); // 13 would need 20
    // The largest em whose line fits in the height.
    for (const char* face : {"宋体", "Tahoma"})
        for (int height : {12, 17, 25}) {
            // Both directions are checked: the chosen em fits in the height, and one pixel more
            // would not.
            int em = TTextLayout::EmPixels(Font(face, height));
            EXPECT_LE(TTextLayout(Font(face, -em), "Hg").Extent().cy, height) << face << height;
            EXPECT_GT(TTextLayout(Font(face, -(em + 1)), "Hg").Extent().cy, height)
                << face << height;
        }
    // The em does not drop to zero for a tiny cell, and height 0 selects a default of 11 pixels.
    EXPECT_EQ(TTextLayout::EmPixels(Font("Tahoma", 1)), 1);
    EXPECT_EQ(TTextLayout::EmPixels(Font("Tahoma", 0)), 11);
}

// The configuration of a real start: the system's fonts and rules, then the alias file.
TEST_F(Text, SystemFontsWithTheAliasFile) {
    TFontSetup setup;
    setup.ConfigFile = rendertest::FontsConf();
    TFontSystem::Configure(setup);
    // Configure has replaced the pinned setup, but the helper's flag still says pinned. Without
    // this call PinFonts would see matching hinting, skip its work and leave the system fonts in
    // place for later tests.
    rendertest::ForgetPinnedFonts();
    EXPECT_EQ(TFontSystem::MatchFamily("宋体", "zh-cn"), "Noto Sans CJK SC");
    EXPECT_EQ(TFontSystem::MatchFamily("MingLiU", "zh-tw"), "Noto Sans CJK TC");
    EXPECT_EQ(TFontSystem::MatchFamily("Tahoma", "zh-cn"), "DejaVu Sans");
    TFontSystem::SetUICodePage(950);
    EXPECT_EQ(TTextLayout(Font("Tahoma", -13), "選擇客戶").FontFamilies(),
              std::vector<std::string>{"Noto Sans CJK TC"});
    TFontSystem::SetUICodePage(936);
    EXPECT_EQ(TTextLayout(Font("MS Sans Serif", -13), "选择客户").FontFamilies(),
              std::vector<std::string>{"Noto Sans CJK SC"});
    EXPECT_EQ(TTextLayout(Font("宋体", -13), "选择客户编号").Extent().cx, 78);
    rendertest::PinFonts();
}

TEST_F(Text, AFailedConfigurationKeepsTheOldOne) {
    TFontSetup setup;
    setup.ConfigFile = "/nonexistent/fonts.conf";
    EXPECT_THROW(TFontSystem::Configure(setup), EInOutError);
    setup.ConfigFile = rendertest::FontsConf();
    // With the system fonts off and the only listed font file absent, the configuration has no
    // font to offer.
    setup.SystemFonts = false;
    setup.FontFiles = {"/nonexistent/font.ttf"};
    EXPECT_THROW(TFontSystem::Configure(setup), EInOutError);
    // Two Han characters at 13 pixels still measure 26, so the pinned setup survived both
    // failures.
    EXPECT_EQ(TTextLayout(Font("宋体", -13), "客户").Extent().cx, 26);
}

// In a fresh process (the death-test child runs only this test) nothing has
// configured the fonts yet.
TEST(FontSystemDeathTest, TextBeforeConfigurationIsAnError) {
    // The threadsafe style starts the test program anew for the child, so fonts configured by
    // earlier tests in this process do not carry over.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            try {
                TTextLayout layout(TFontDesc{}, "x");
            } catch (const EInvalidOperation&) {
                // The exit code tells the outcomes apart: 3 for the error with the fonts still
                // unconfigured, 4 if the failed attempt configured them, and 0 if no exception
                // came.
                std::exit(TFontSystem::IsConfigured() ? 4 : 3);
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(3), "");
}

// A program that ends while another thread still holds fonts it matched
// (pango's own workers do) ends with its own exit code: nothing finalises
// fontconfig under that thread.
TEST(FontSystemDeathTest, ExitWhileAnotherThreadHoldsMatchedFontsKeepsTheExitCode) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            TFontSetup setup;
            setup.ConfigFile = rendertest::FontsConf();
            TFontSystem::Configure(setup);
            TTextLayout(Font("宋体", -13), "客户").Extent();
            std::atomic<bool> holding{false};
            std::thread([&holding] {
                // Fontconfig expects both substitutions to be applied to a pattern before it is
                // sorted; the null configuration means the current one. The pattern and the set
                // are kept on purpose, so that the thread still holds them when the program exits.
                FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Noto Sans CJK SC"));
                FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
                FcDefaultSubstitute(pattern);
                FcResult result;
                FcFontSet* set = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
                // Set only after the sort has returned, so the main thread cannot exit before the
                // fonts are held. The flag lives on the main thread's stack and stays valid for
                // this thread, because std::exit does not unwind that stack.
                holding = set != nullptr;
                for (;;) std::this_thread::yield(); // a worker busy with the fonts it holds
            }).detach();
            while (!holding) std::this_thread::yield();
            std::exit(7);
        },
        ::testing::ExitedWithCode(7), "");
}

TEST(AccelText, PrefixesAndLiteralAmpersands) {
    struct Case {
        const char* Caption;
        const char* Shown;
        std::vector<std::pair<std::size_t, std::size_t>> Underlined;
        const char* Accelerator;
    };
    // Offsets and lengths count UTF-8 bytes of the shown text: in "保存(S)" the S comes after 3 + 3
    // + 1 = 7 bytes, and an underlined 保 is 3 bytes long. Pairs are read from the left, so "&&&X"
    // is a literal ampersand followed by a marked X. A lone ampersand at the end stays visible.
    // With several marks each one is underlined, but the first gives the accelerator.
    const Case cases[] = {
        {"保存(&S)", "保存(S)", {{7, 1}}, "S"},
        {"&Open", "Open", {{0, 1}}, "O"},
        {"A && B", "A & B", {}, ""},
        {"&&&X", "&X", {{1, 1}}, "X"},
        {"&保存", "保存", {{0, 3}}, "保"},
        {"end&", "end&", {}, ""},
        {"&a&b", "ab", {{0, 1}, {1, 1}}, "a"},
        {"", "", {}, ""},
    };
    for (const auto& c : cases) {
        TAccelText t = TAccelText::Parse(c.Caption);
        EXPECT_EQ(t.Text, c.Shown) << c.Caption;
        // Plain pairs can be compared with the table and printed by the test framework.
        std::vector<std::pair<std::size_t, std::size_t>> spans;
        for (const auto& s : t.Underlined)
            spans.emplace_back(s.Offset, s.Length);
        EXPECT_EQ(spans, c.Underlined) << c.Caption;
        EXPECT_EQ(t.Accelerator, c.Accelerator) << c.Caption;
    }
}

class DrawText : public Text {
protected:
    // Must be declared before Surface, which is constructed on it; members are initialised in the
    // order of their declaration.
    TPixmap Picture{200, 40, clWhite};
    TSurface Surface{Picture};
    void SetUp() override {
        Text::SetUp();
        Surface.Font = Font("宋体", -13);
    }
    // Each call starts from a white picture and returns a copy, so results of earlier calls stay
    // unchanged for comparison. The rectangle is passed by value: a size calculated by DT_CALCRECT
    // would be lost here, so such tests call the surface directly.
    TPixmap Draw(const std::string& text, TRect r, unsigned format) {
        Picture.Fill(clWhite);
        Surface.DrawText(text, r, format);
        return Picture;
    }
};

TEST_F(DrawText, CentresALineBothWays) {
    const TRect r{0, 0, 200, 40};
    TSize size = Surface.TextExtent("选择客户编号");
    TPixmap centred = Draw("选择客户编号", r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    Picture.Fill(clWhite);
    // The text measures 78 x 20, so centring it in 200 x 40 puts its corner at (61, 10).
    Surface.TextOut((200 - size.cx) / 2, (40 - size.cy) / 2, "选择客户编号");
    EXPECT_TRUE(centred == Picture);
    TRect ink = InkBounds(centred);
    // The ink need not fill its measured box evenly, hence a few pixels of leeway.
    EXPECT_NEAR((ink.Left + ink.Right) / 2.0, 100, 2);
    EXPECT_NEAR((ink.Top + ink.Bottom) / 2.0, 20, 3);

    TRect right = InkBounds(Draw("选择客户编号", r, DT_RIGHT | DT_SINGLELINE));
    EXPECT_LE(right.Right, 200);
    EXPECT_GE(right.Right, 197);
    EXPECT_LE(right.Top, 6);

    TRect rr = r;
    // The result runs from the top of the rectangle to the bottom of the text: 10 pixels of offset
    // plus a line of 20 when centred, and just the 20 when drawn at the top.
    EXPECT_EQ(Surface.DrawText("客户", rr, DT_VCENTER | DT_SINGLELINE), (40 - 20) / 2 + 20);
    EXPECT_EQ(Surface.DrawText("客户", rr, DT_SINGLELINE), 20);
}

TEST_F(DrawText, ClipsToTheRectangleUnlessTold) {
    const TRect r{10, 10, 40, 30};
    TRect clipped = InkBounds(Draw("选择客户编号", r, DT_SINGLELINE));
    EXPECT_GE(clipped.Left, 10);
    EXPECT_LE(clipped.Right, 40);
    EXPECT_GE(clipped.Top, 10);
    EXPECT_LE(clipped.Bottom, 30);
    EXPECT_FALSE(clipped.IsEmpty());
    TRect free = InkBounds(Draw("选择客户编号", r, DT_SINGLELINE | DT_NOCLIP));
    // The text is 78 wide and starts at 10, so unclipped it reaches to about 88, well past the
    // rectangle's edge at 40.
    EXPECT_GT(free.Right, 80);

    // The surface's own clip also holds.
    Surface.SetClipRect({0, 0, 20, 40});
    // DT_NOCLIP lifts only the limit of the rectangle; the ink still ends at the surface's clip
    // edge of 20.
    TRect both = InkBounds(Draw("选择客户编号", r, DT_SINGLELINE | DT_NOCLIP));
    Surface.ResetClip();
    EXPECT_LE(both.Right, 20);
}

TEST_F(DrawText, EndEllipsisFitsTheWidth) {
    TRect r{0, 0, 60, 40};
    TRect calc = r;
    // With both flags the rectangle receives the size of the shortened text, which must fit in 60
    // but not shrink to almost nothing.
    Surface.DrawText("Receivables by customer", calc, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
    EXPECT_LE(calc.Width(), 60);
    EXPECT_GT(calc.Width(), 30);
    TPixmap ellipsis = Draw("Receivables by customer", r, DT_SINGLELINE | DT_END_ELLIPSIS);
    TPixmap cut = Draw("Receivables by customer", r, DT_SINGLELINE);
    EXPECT_FALSE(ellipsis == cut);
    EXPECT_LE(InkBounds(ellipsis).Right, 60);
    // A text that already fits is drawn exactly as without the flag.
    TPixmap shortText = Draw("Due", r, DT_SINGLELINE | DT_END_ELLIPSIS);
    EXPECT_TRUE(shortText == Draw("Due", r, DT_SINGLELINE));
}

TEST_F(DrawText, AcceleratorPrefixUnderlinesItsCharacter) {
    const TRect r{0, 0, 200, 40};
    TPixmap prefixed = Draw("保存(&S)", r, DT_SINGLELINE);
    TPixmap plain = Draw("保存(S)", r, DT_SINGLELINE | DT_NOPREFIX);
    // DT_HIDEPREFIX still removes the ampersand from the text but leaves out the underline.
    EXPECT_TRUE(Draw("保存(&S)", r, DT_SINGLELINE | DT_HIDEPREFIX) == plain);
    // The only difference is a line under the S, below its ink.
    int sLeft = Surface.TextWidth("保存("), sRight = Surface.TextWidth("保存(S");
    TRect plainInk = InkBounds(plain);
    int differing = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            if (prefixed.PixelColor(x, y) != plain.PixelColor(x, y)) {
                ++differing;
                EXPECT_GE(x, sLeft - 1);
                EXPECT_LE(x, sRight + 1);
                EXPECT_GT(y, plainInk.Top + 8);
            }
    // The loop would also pass with no underline at all; this makes sure that one was drawn.
    EXPECT_GE(differing, 4);

    EXPECT_TRUE(Draw("A && B", r, DT_SINGLELINE) == Draw("A & B", r, DT_SINGLELINE | DT_NOPREFIX));
    TRect literal = InkBounds(Draw("保存(&S)", r, DT_SINGLELINE | DT_NOPREFIX));
    EXPECT_GT(literal.Right, plainInk.Right + 5); // the "&" is shown
}

TEST_F(DrawText, CalcRectMeasuresWithoutDrawing) {
    TRect r{5, 5, 200, 40};
    Picture.Fill(clWhite);
    int h = Surface.DrawText("选择客户编号", r, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(h, 20);
    // The top left corner stays and the far edges are moved to fit, here inwards from 200 to 83
    // and from 40 to 25.
    EXPECT_EQ(r, (TRect{5, 5, 5 + 78, 5 + 20}));
    EXPECT_TRUE(InkBounds(Picture).IsEmpty());

    TRect narrow{0, 0, 40, 10};
    // The text is too wide for 40 pixels, so it wraps to two lines or more, and the bottom grows
    // past the original 10. As the top is 0, the new bottom equals the returned height.
    int wrapped = Surface.DrawText("Receivables by customer", narrow, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_GE(wrapped, 2 * Surface.TextHeight("R"));
    EXPECT_EQ(narrow.Bottom, wrapped);
}

TEST_F(DrawText, TextOutMovesThePenAndCanFillItsBox) {
    Picture.Fill(clWhite);
    Surface.TextBackground = clRed;
    Surface.TextOut(3, 2, "客户");
    Surface.TextBackground = clNone;
    // The pen moves by the text's width, two characters of 13 pixels, and stays on the same y.
    EXPECT_EQ(Surface.PenPos(), (TPoint{3 + 26, 2}));
    EXPECT_EQ(Picture.PixelColor(3, 2), clRed);
    // The filled box is 26 x 20 from (3, 2), so x = 28 is its last column and x = 29 is untouched.
    EXPECT_EQ(Picture.PixelColor(3 + 25, 2 + 18), clRed);
    EXPECT_EQ(Picture.PixelColor(3 + 26, 2), clWhite);
    EXPECT_EQ(Picture.PixelColor(2, 2), clWhite);

    Picture.Fill(clWhite);
    Surface.TextRect({0, 0, 10, 40}, 3, 2, "客户");
    EXPECT_LE(InkBounds(Picture).Right, 10);
    // Clipping to 10 pixels cuts the ink only; the pen still advances by the full width of the
    // text.
    EXPECT_EQ(Surface.PenPos(), (TPoint{3 + 26, 2}));
}

} // namespace
