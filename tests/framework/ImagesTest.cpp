// The scheme panel's pictures: the two image lists filled from the glyph
// library, and a snapshot of the form showing them on the tool bar and in
// the scheme list.
//
// The snapshot is written to the test's temporary folder
// (scheme-panel.png) to look at after a change of the look.
#include "FrameworkTestSupport.h"
#include "tests/platform/window/WindowTestSupport.h"

#include "controls/GlyphLibrary.h"
#include "framework/BaseGeneImages.h"
#include "framework/SocketConnection.h"
#include "platform/render/Color.h"
#include "platform/render/PngFile.h"
#include "platform/stdctrls/ImageList.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/ToolBar.h"
#include "platform/stdctrls/ToolButton.h"
#include "platform/window/Snapshot.h"

#include <cstring>
#include <optional>
#include <utility>

using namespace framework_test;
using kqxr::TfrmBaseGene;

namespace {

// A glyph library whose pictures are solid squares, the colour telling the
// number, with a transparent one-pixel border; one number can be taken
// away, and one picture made larger than the lists.
int gMissing = -1;
int gLarge = -1;

std::uint32_t ColourOf(int number) { return 0xFF000000u | static_cast<std::uint32_t>(number) * 0x010203u; }

std::int32_t MaxId() { return 120; }

bool Load(VclBitmap* bitmap, std::int32_t number) {
    if (number == gMissing) return false;
    int size = number == gLarge ? 30 : 16;
    // The last table glyph is a strip with a second (disabled) frame in black.
    int width = number == kqxr::SchemeImages().back().Glyph ? 2 * size : size;
    std::uint32_t* pixels = bitmap->Allocate(bitmap->Context, width, size);
    if (pixels == nullptr) return false;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < width; ++x) {
            bool border = x % size == 0 || y == 0 || x % size == size - 1 || y == size - 1;
            pixels[y * width + x] = border ? 0xFFFF00FFu : x >= size ? 0xFF000000u : ColourOf(number);
        }
    bitmap->Pixels = pixels;
    bitmap->Width = width;
    bitmap->Height = size;
    bitmap->TransparentColor = 0x00FF00FF;
    return true;
}

bool LoadByName(VclBitmap*, const char*) { return false; }

class FakeLibrary {
public:
    FakeLibrary() : FPrevious(kqxr::SetGlyphLibrary({&MaxId, &Load, &LoadByName})) {}
    ~FakeLibrary() {
        kqxr::SetGlyphLibrary(FPrevious);
        gMissing = gLarge = -1;
    }

private:
    kqxr::TGlyphLibrary FPrevious;
};

int GlyphAt(int index) {
    for (const kqxr::TSchemeImage& row : kqxr::SchemeImages())
        if (row.Index == index) return row.Glyph;
    return -1;
}

TEST(SchemeImages, TableCoversEveryIndexOnceFromZero) {
    auto rows = kqxr::SchemeImages();
    ASSERT_FALSE(rows.empty());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Index, static_cast<int>(i));
        EXPECT_GT(rows[i].Glyph, 0) << rows[i].Use;
    }
}

struct TFillCase {
    const char* Name;
    int Size;     // of the list
    int Missing;  // table index whose glyph the library lacks, or -1
    int Large;    // table index whose glyph is 30 x 30, or -1
};

class SchemeImagesFill : public testing::TestWithParam<TFillCase> {};

TEST_P(SchemeImagesFill, EachIndexShowsItsGlyphCentred) {
    const TFillCase& c = GetParam();
    FakeLibrary library;
    if (c.Missing >= 0) gMissing = GlyphAt(c.Missing);
    if (c.Large >= 0) gLarge = GlyphAt(c.Large);
    vcl::TImageList list(nullptr);
    list.SetWidth(c.Size);
    list.SetHeight(c.Size);
    list.Add(vcl::render::TPixmap(c.Size, c.Size, vcl::clRed)); // refilling clears
    EXPECT_EQ(kqxr::FillSchemeImages(list), c.Missing >= 0 ? 1 : 0);
    ASSERT_EQ(list.Count(), static_cast<int>(kqxr::SchemeImages().size()));
    for (int i = 0; i < list.Count(); ++i) {
        SCOPED_TRACE(i);
        const vcl::render::TPixmap& image = list.Image(i);
        ASSERT_EQ(image.Width(), c.Size);
        ASSERT_EQ(image.Height(), c.Size);
        EXPECT_EQ(image.TransparentColor(), vcl::clFuchsia);
        if (i != c.Large) {
            EXPECT_EQ(image.PixelColor(0, 0), vcl::clFuchsia);
            EXPECT_EQ(image.PixelColor(c.Size - 1, c.Size - 1), vcl::clFuchsia);
        }
        std::uint32_t centre = image.Pixel(c.Size / 2, c.Size / 2);
        if (i == c.Missing) {
            EXPECT_EQ(centre, vcl::render::ColorToArgb(vcl::clFuchsia));
            continue;
        }
        EXPECT_EQ(centre, ColourOf(GlyphAt(i)));
        if (i == c.Large) {
            // Cropped to the list: 3 pixels of the 30 cut on each side.
            EXPECT_EQ(image.Pixel(0, 0), ColourOf(GlyphAt(i)));
            continue;
        }
        // The 16-pixel glyph with its transparent border sits in the middle.
        int offset = (c.Size - 16) / 2;
        EXPECT_EQ(image.Pixel(offset + 1, offset + 1), ColourOf(GlyphAt(i)));
        EXPECT_EQ(image.Pixel(offset + 14, offset + 14), ColourOf(GlyphAt(i)));
        EXPECT_EQ(image.PixelColor(offset, offset + 8), vcl::clFuchsia);
        EXPECT_EQ(image.PixelColor(offset + 15, offset + 8), vcl::clFuchsia);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, SchemeImagesFill,
    testing::Values(TFillCase{"Small", 18, -1, -1}, TFillCase{"Large", 24, -1, -1},
                    TFillCase{"GlyphMissing", 18, 2, -1}, TFillCase{"GlyphLargerThanList", 24, -1, 3}),
    [](const testing::TestParamInfo<TFillCase>& info) { return std::string(info.param.Name); });

// No library at all: every index keeps a blank image.
TEST(SchemeImages, WithoutLibraryEveryImageIsBlank) {
    struct TFailing {
        static std::int32_t Max() { throw vcl::EWin32Error("ImgRes5.so not found", 2); }
    };
    kqxr::TGlyphLibrary previous = kqxr::SetGlyphLibrary({&TFailing::Max, &Load, &LoadByName});
    vcl::TImageList list(nullptr);
    list.SetWidth(18);
    list.SetHeight(18);
    int blank = kqxr::FillSchemeImages(list);
    kqxr::SetGlyphLibrary(previous);
    EXPECT_EQ(blank, list.Count());
    ASSERT_EQ(list.Count(), static_cast<int>(kqxr::SchemeImages().size()));
    EXPECT_EQ(list.Image(1).PixelColor(9, 9), vcl::clFuchsia);
}

// Where the opaque pixels of image appear in picture (the first place from
// the top left), or nothing.
std::optional<std::pair<int, int>> Find(const vcl::render::TPixmap& picture,
                                        const vcl::render::TPixmap& image) {
    std::uint32_t clear = vcl::render::ColorToArgb(image.TransparentColor());
    for (int y = 0; y + image.Height() <= picture.Height(); ++y)
        for (int x = 0; x + image.Width() <= picture.Width(); ++x) {
            bool match = true;
            for (int iy = 0; iy < image.Height() && match; ++iy)
                for (int ix = 0; ix < image.Width() && match; ++ix) {
                    std::uint32_t p = image.Pixel(ix, iy);
                    if (p != clear && p != picture.Pixel(x + ix, y + iy)) match = false;
                }
            if (match) return std::make_pair(x, y);
        }
    return std::nullopt;
}

// With the real glyph library: the tool bar's four buttons and a scheme in
// the list show their pictures.
TEST(SchemeImages, SnapshotShowsToolBarAndSchemePictures) {
    windowtest::StartPainting();
    kqxr::RegisterFrameworkClasses();
    TInstallation install;
    TDialogRecorder dialogs;
    TCalls calls;
    vcl::RegisterOleClass(AppServerProgID, [&calls] {
        return std::make_shared<TAppServer>(
            calls, std::vector<std::vector<std::string>>{{"月报", "U01", "BASXR1", "f;", "v", "20240131"}});
    });
    auto* form = vcl::CreateForm<TfrmBaseGene>(nullptr);
    form->SetModulePath("/opt/vkr/BASXR1C.so");
    form->FHostObject = Variant(std::make_shared<THost>(calls, THostOptions{}));
    form->MainMidas->SetServerName(AppServerProgID);
    ASSERT_TRUE(form->InitForm(StandardParams()));
    form->Show();
    EXPECT_EQ(form->ImageList1->Count(), static_cast<int>(kqxr::SchemeImages().size()));
    EXPECT_EQ(form->ImageList2->Count(), form->ImageList1->Count());
    ASSERT_EQ(form->lstCondition->ViewStyle(), vcl::vsIcon);

    vcl::render::TPixmap picture = vcl::RenderClient(*form);
    std::string path = testing::TempDir() + "scheme-panel.png";
    vcl::render::SavePng(picture, path);
    std::printf("snapshot: %s\n", path.c_str());

    int lastX = -1;
    for (vcl::TToolButton* button : {form->btnInsert, form->btnOpen, form->btnDelete, form->ToolButton1}) {
        SCOPED_TRACE(button->Name());
        std::optional<std::pair<int, int>> at = Find(picture, form->ImageList1->Image(button->ImageIndex()));
        ASSERT_TRUE(at.has_value());
        EXPECT_GT(at->first, lastX); // left to right, as the buttons stand
        lastX = at->first;
    }
    // The scheme's large icon, under the tool bar.
    std::optional<std::pair<int, int>> icon = Find(picture, form->ImageList2->Image(0));
    ASSERT_TRUE(icon.has_value());
    EXPECT_GT(icon->second, form->ToolBar1->Top() + form->ToolBar1->Height());
    EXPECT_TRUE(dialogs.Dialogs.empty());
    delete form;
    vcl::UnregisterOleClass(AppServerProgID);
}

} // namespace
