// The recipient grid's own painting: a tick only in a checked way cell,
// and the edit button over the current id cell.
#include "tests/scheduling/NotifyTestSupport.h"

#include "platform/render/Color.h"
#include "platform/window/Snapshot.h"
#include "tests/platform/window/WindowTestSupport.h"

namespace {

using namespace notify_test;

class NotifyGridPaint : public NotifyFixture {
protected:
    void SetUp() override {
        NotifyFixture::SetUp();
        windowtest::StartPainting();
    }
    // Dark pixels (text colour) inside the rectangle of the client picture.
    static int DarkPixels(const vcl::render::TPixmap& picture, const vcl::TRect& r) {
        int dark = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if (picture.PixelColor(x, y) == vcl::render::ColorToRGB(vcl::clBlack)) ++dark;
        return dark;
    }
};

TEST_F(NotifyGridPaint, TicksOnlyCheckedWaysAndShowsTheEditButton) {
    kqxr::TfrmNotify* dlg = MakeNotify("N", "");
    kqxr::TStringAlignGrid* grid = dlg->grReceive;
    grid->SetCells(5, 1, "Y");
    grid->FocusCell(0, 1);
    const vcl::render::TPixmap picture = vcl::RenderClient(*dlg);
    const int ox = grid->Left() + 2, oy = grid->Top() + 2; // inside the grid's border
    auto inner = [&](int col) {
        vcl::TRect cell = grid->CellRect(col, 1).Offset(ox, oy);
        // The middle of the box, inside its sunken edge.
        int cx = cell.Left + cell.Width() / 2, cy = cell.Top + cell.Height() / 2;
        return vcl::TRect{cx - 4, cy - 4, cx + 5, cy + 5};
    };
    EXPECT_GT(DarkPixels(picture, inner(5)), 5);
    EXPECT_EQ(DarkPixels(picture, inner(6)), 0);
    // No "Y"/"N" text beside the boxes: the box's left is the window colour.
    vcl::TRect checked = grid->CellRect(5, 1).Offset(ox, oy);
    EXPECT_EQ(DarkPixels(picture, vcl::TRect{checked.Left + 1, checked.Top + 1, checked.Left + 8, checked.Bottom - 1}), 0);

    vcl::TRect id = grid->CellRect(0, 1).Offset(ox, oy);
    EXPECT_EQ(picture.PixelColor(id.Right - kqxr::TStringAlignGrid::EditButtonWidth + 4, id.Top + 3),
              vcl::render::ColorToRGB(vcl::clBtnFace));
}

} // namespace
