// A small drawn scene (a piece of a condition form) compared with the
// stored picture data/scene.png.
//
// Remake the reference after a deliberate change:
//   KQXR_UPDATE_SNAPSHOTS=1 ./test_platform_render --gtest_filter='Snapshot.*'
// and look at it before keeping it.
#include "RenderTestSupport.h"

#include "platform/render/DisabledGlyph.h"
#include "platform/render/GlyphLoader.h"
#include "platform/render/Surface.h"

#include <gtest/gtest.h>

using namespace vcl;
using namespace vcl::render;

namespace {

struct Pictures {
    TPixmap Lookup, Date, Ok, Cancel, Checked, Grayed, Unchecked;
};

Pictures LoadPictures(rendertest::GlyphLibrary& lib) {
    Pictures p;
    auto number = [&](int n, TPixmap& out) {
        EXPECT_TRUE(LoadBitmapThrough([&](VclBitmap* b) { return lib.LoadBmp(b, n); }, out)) << n;
    };
    auto named = [&](const char* name, TPixmap& out) {
        EXPECT_TRUE(LoadBitmapThrough([&](VclBitmap* b) { return lib.LoadBmpByName(b, name); }, out))
            << name;
    };
    number(8, p.Lookup);
    number(9, p.Date);
    number(111, p.Ok);
    number(112, p.Cancel);
    named("CHECKED", p.Checked);
    named("GRAYED", p.Grayed);
    named("UNCHECKED", p.Unchecked);
    return p;
}

TFontDesc SongFont(int height = -13) {
    TFontDesc f;
    f.Name = "宋体";
    f.Height = height;
    f.Color = clWindowText;
    return f;
}

void SunkenEdit(TSurface& s, const TRect& r, const char* text) {
    TRect inner = s.Frame3D(r, clBtnShadow, clBtnHighlight);
    inner = s.Frame3D(inner, cl3DDkShadow, cl3DLight);
    s.FillRect(inner, clWindow);
    TRect textRect = inner.Inflate(-2, 0);
    s.DrawText(text, textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void RaisedButton(TSurface& s, const TRect& r, const TPixmap& glyph, int frame,
                  const char* caption) {
    TRect inner = s.Frame3D(r, clBtnHighlight, cl3DDkShadow);
    inner = s.Frame3D(inner, cl3DLight, clBtnShadow);
    s.FillRect(inner, clBtnFace);
    int size = glyph.Height();
    int gx = inner.Left + 6, gy = inner.Top + (inner.Height() - size) / 2;
    s.DrawTransparent(gx, gy, glyph, TRect::FromBounds(frame * size, 0, size, size),
                      glyph.TransparentColor());
    TRect text{gx + size + 4, inner.Top, inner.Right - 4, inner.Bottom};
    s.DrawText(caption, text, DT_SINGLELINE | DT_VCENTER);
}

void CheckBox(TSurface& s, int x, int y, const TPixmap& glyph, const char* caption, bool enabled,
              bool focused) {
    const int height = 17;
    s.DrawTransparent(x, y + (height - glyph.Height()) / 2, glyph);
    TRect text{x + glyph.Width() + 4, y, x + glyph.Width() + 4 + s.TextWidth(caption), y + height};
    if (enabled) {
        s.DrawText(caption, text, DT_SINGLELINE | DT_VCENTER);
    } else {
        TColor saved = s.Font.Color;
        s.Font.Color = clBtnHighlight;
        TRect shifted = text.Offset(1, 1);
        s.DrawText(caption, shifted, DT_SINGLELINE | DT_VCENTER);
        s.Font.Color = clGrayText;
        s.DrawText(caption, text, DT_SINGLELINE | DT_VCENTER);
        s.Font.Color = saved;
    }
    if (focused)
        s.DrawFocusRect(text.Inflate(1, 0));
}

TPixmap DrawScene(const Pictures& pic, bool withEdit = true) {
    TPixmap picture(240, 150, clBtnFace);
    TSurface s(picture);
    s.Font = SongFont();

    // An etched group frame with its caption over the top edge.
    TRect group{6, 8, 234, 96};
    s.Frame3D(group, clBtnShadow, clBtnHighlight);
    s.Frame3D(group.Inflate(-1, -1), clBtnHighlight, clBtnShadow);
    s.TextBackground = clBtnFace;
    s.TextOut(14, 0, " 选择客户编号 ");
    s.TextBackground = clNone;

    // Label, sunken edit and its flat lookup button.
    TRect label{16, 26, 60, 47};
    s.DrawText("币种", label, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    if (withEdit)
        SunkenEdit(s, {64, 26, 160, 47}, "RMB 人民币");
    s.DrawTransparent(164, 28, pic.Lookup);
    s.DrawTransparent(186, 28, AppendDisabledGlyph(pic.Date), {16, 0, 32, 16}, clFuchsia);

    // Check boxes: checked with the focus, and a disabled grey one.
    CheckBox(s, 16, 54, pic.Checked, "完成后通知", true, true);
    CheckBox(s, 16, 74, pic.Grayed, "显示讯息", false, false);
    CheckBox(s, 124, 54, pic.Unchecked, "MingLiU", true, false);
    s.Font = SongFont();
    s.Font.Name = "MingLiU";
    TRect tc{124, 74, 230, 91};
    s.DrawText("選擇業務員", tc, DT_SINGLELINE | DT_VCENTER);
    s.Font = SongFont();

    // A separator: a shadow line over a highlight line, and a dotted rule.
    s.Pen.Color = clBtnShadow;
    s.MoveTo(6, 104);
    s.LineTo(234, 104);
    s.Pen.Color = clBtnHighlight;
    s.MoveTo(6, 105);
    s.LineTo(234, 105);
    s.Pen.Color = clGray;
    s.Pen.Style = TPenStyle::psDot;
    s.MoveTo(6, 145);
    s.LineTo(234, 145);
    s.Pen = TPenSpec();

    RaisedButton(s, {16, 111, 110, 140}, pic.Ok, 0, "后台处理");
    RaisedButton(s, {124, 111, 218, 140}, AppendDisabledGlyph(pic.Cancel), 1, "取消(&C)");
    return picture;
}

class Snapshot : public ::testing::Test {
protected:
    void SetUp() override {
        rendertest::PinFonts();
        ASSERT_TRUE(Lib.Loaded());
        Pics = LoadPictures(Lib);
    }
    void TearDown() override { rendertest::PinFonts(); }

    rendertest::GlyphLibrary Lib;
    Pictures Pics;
    const TImageTolerance Tolerance; // 48 per channel, 1.5 % of the pixels, 1-pixel shifts
};

TEST_F(Snapshot, SceneMatchesItsReference) {
    rendertest::ExpectMatchesReference(DrawScene(Pics), "scene.png", Tolerance);
}

// The comparison lets other hinting through (no hinting at all against the
// slight hinting of the reference changes about 0.9 % of this scene even
// with 1-pixel shifts allowed) but not a missing control (the edit box is 5 %).
TEST_F(Snapshot, ToleranceSeparatesHintingFromMissingControls) {
    TPixmap reference = DrawScene(Pics);
    rendertest::PinFonts(THinting::None);
    TPixmap hinted = DrawScene(Pics);
    rendertest::PinFonts(THinting::Slight);
    TImageDifference d = CompareImages(hinted, reference, Tolerance.ChannelTolerance);
    EXPECT_GT(d.DifferingPixels, 0) << "the hinting made no difference: the check proves nothing";
    std::string why;
    EXPECT_TRUE(ImagesMatch(hinted, reference, Tolerance, &why)) << why;
    EXPECT_FALSE(ImagesMatch(DrawScene(Pics, false), reference, Tolerance));
}

} // namespace
