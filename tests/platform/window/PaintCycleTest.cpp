// The paint cycle: controls painted into their form's picture in z-order,
// offset to their origin and clipped to their visible part; invalidation
// marking dirty regions; the frame of a rendered form.
#include "WindowTestSupport.h"

#include "platform/render/Color.h"
#include "platform/render/Surface.h"
#include "platform/ui/CustomControl.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormCreation.h"
#include "platform/ui/GraphicControl.h"
#include "platform/window/ControlCanvas.h"
#include "platform/window/FormPainter.h"
#include "platform/window/Snapshot.h"

#include <memory>

using namespace vcl;

namespace {

// Paints a form with nested, overlapping and hidden controls and checks single pixels, the dirty
// rectangle and the number of paints. SetUp places the controls, gets the form's painter and
// paints everything once, so a test starts from a complete picture with nothing dirty. A test then
// changes a control or the form, calls Paint and reads pixels through At. The counters tell a
// control that was painted again from one whose old pixels merely stayed.
constexpr TColor kFace = 0xC0C0C0;

// A windowed control that fills itself and marks its own (0, 0).
class TBlock : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    TColor Fill = clRed;
    int Paints = 0;

protected:
    // The fill comes first, or it would wipe out the black corner. That corner shows in the
    // picture where the control's origin landed, and the fill colour shows how far its visible
    // part reaches.
    void Paint() override {
        ++Paints;
        Canvas()->Brush()->SetColor(Fill);
        Canvas()->FillRect(ClientRect());
        Canvas()->Brush()->SetColor(clBlack);
        Canvas()->FillRect({0, 0, 2, 2});
    }
};

// A windowless one, drawn by its parent.
class TMark : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    int Paints = 0;

protected:
    void Paint() override {
        ++Paints;
        Canvas()->Brush()->SetColor(clLime);
        Canvas()->FillRect(ClientRect());
    }
};

class PaintCycle : public windowtest::PaintTest {
protected:
    void SetUp() override {
        PaintTest::SetUp();
        form.reset(CreateForm<TForm>(nullptr));
        form->SetBorderStyle(bsNone);
        form->SetBounds(0, 0, 200, 100);
        form->SetColor(clBtnFace);
        // Covers 5,5 to 35,35 and so overlaps the next block, which starts at 10,10: that overlap
        // is what the z-order checks look at.
        mark = Place(new TMark(form.get()), form.get(), 5, 5, 30, 30);
        a = Place(new TBlock(form.get()), form.get(), 10, 10, 50, 30);
        // In the form's pixels this is 50,30 to 80,60, but its parent ends at 60,40, so a corner
        // of 10 by 10 pixels is all that shows.
        b = Place(new TBlock(form.get()), a, 40, 20, 30, 30);
        b->Fill = clBlue;
        hidden = Place(new TBlock(form.get()), form.get(), 100, 10, 20, 20);
        // Hidden before the first painting, so its counter must still be 0 afterwards.
        hidden->SetVisible(false);
        far = Place(new TBlock(form.get()), form.get(), 120, 50, 20, 20);
        far->Fill = clYellow;
        painter = TPaintManager::Instance().PainterFor(*form, true);
        // Also clears the dirty region, which the invalidation test relies on.
        painter->PaintAll();
    }
    void TearDown() override {
        form.reset();
        PaintTest::TearDown();
    }

    // Bounds are relative to the parent, so a parent has to be placed before its children.
    // Returning T* keeps the concrete type for the fixture's fields.
    template <class T> T* Place(T* c, TWinControl* parent, int x, int y, int w, int h) {
        c->SetParent(parent);
        c->SetBounds(x, y, w, h);
        return c;
    }
    // Reads the picture as it stands and paints nothing: after a change, Paint must run before the
    // new pixels can be seen. The form has no border, so these are client pixels too.
    TColor At(int x, int y) { return painter->Picture().PixelColor(x, y); }
    void ResetCounts() { mark->Paints = a->Paints = b->Paints = hidden->Paints = far->Paints = 0; }

    std::unique_ptr<TForm> form;
    TMark* mark = nullptr;
    TBlock *a = nullptr, *b = nullptr, *hidden = nullptr, *far = nullptr;
    TFormPainter* painter = nullptr;
};

TEST_F(PaintCycle, ZOrderOffsetsAndClipping) {
    EXPECT_EQ(painter->Picture().Width(), 200);
    EXPECT_EQ(At(150, 5), kFace) << "the form erased with its colour";
    EXPECT_EQ(At(6, 6), clLime) << "the windowless control";
    EXPECT_EQ(At(20, 20), clRed) << "a windowed control covers a windowless sibling";
    EXPECT_EQ(At(10, 10), clBlack) << "drawn at the control's origin";
    EXPECT_EQ(At(50, 30), clBlack) << "a child at its parent's origin plus its own";
    EXPECT_EQ(At(55, 35), clBlue);
    // Inside the child's own width, which runs to 80, but past the parent's right edge at 60; the
    // next check does the same below the parent's bottom edge at 40.
    EXPECT_EQ(At(65, 35), kFace) << "a child is clipped to its parent";
    EXPECT_EQ(At(55, 45), kFace);
    EXPECT_EQ(At(105, 15), kFace) << "a hidden control is not painted";
    EXPECT_EQ(hidden->Paints, 0);
    EXPECT_EQ(At(125, 55), clYellow);
}

TEST_F(PaintCycle, InvalidateRepaintsOnlyTheDirtyRegion) {
    EXPECT_FALSE(painter->Dirty());
    ResetCounts();
    a->Invalidate();
    // Right and bottom are exclusive and in the form's pixels: 10 + 50 = 60 and 10 + 30 = 40.
    EXPECT_EQ(painter->DirtyRect(), (TRect{10, 10, 60, 40}));
    EXPECT_EQ(painter->Paint(), (TRect{10, 10, 60, 40}));
    EXPECT_EQ(a->Paints, 1);
    EXPECT_EQ(b->Paints, 1) << "the child lies in the region";
    EXPECT_EQ(mark->Paints, 1) << "the windowless sibling under it too";
    EXPECT_EQ(far->Paints, 0);
    EXPECT_EQ(painter->Paint(), TRect{}) << "nothing left to paint";
}

TEST_F(PaintCycle, PaintingOnlyTouchesTheDirtyRegion) {
    // Drawn over behind the painter's back, then half of it invalidated.
    render::TSurface& surface = painter->Surface();
    // Origin and clip are state kept in the surface, so both are reset for the fill to reach the
    // whole picture.
    surface.SetOrigin(0, 0);
    surface.ResetClip();
    surface.FillRect({0, 0, 200, 100}, clPurple);
    // The strip cuts through the red block, which spans 10 to 60: x = 20 is repainted, while x =
    // 35 of the same block keeps the purple.
    painter->Invalidate({0, 0, 30, 100});
    painter->Paint();
    EXPECT_EQ(At(20, 20), clRed);
    EXPECT_EQ(At(35, 20), clPurple) << "outside the dirty region";
}

TEST_F(PaintCycle, AMovedControlIsDrawnAtItsNewPlace) {
    // Both places have to become dirty: 120 to 140, where the block was, and 160 to 180, where it
    // is now.
    far->SetLeft(160);
    EXPECT_TRUE(painter->Dirty());
    painter->Paint();
    EXPECT_EQ(At(125, 55), kFace) << "the old place is erased";
    EXPECT_EQ(At(165, 55), clYellow);
    far->SetVisible(false);
    painter->Paint();
    EXPECT_EQ(At(165, 55), kFace);
}

TEST_F(PaintCycle, ResizedFormGetsANewPicture) {
    form->SetBounds(0, 0, 240, 120);
    painter->Paint();
    EXPECT_EQ(painter->Picture().Width(), 240);
    EXPECT_EQ(painter->Picture().Height(), 120);
    EXPECT_EQ(At(55, 35), clBlue) << "the canvases found the new picture";
    // This point exists in the enlarged picture alone.
    EXPECT_EQ(At(230, 110), kFace);
}

TEST_F(PaintCycle, CanvasDrawsOutsideThePaintCycleAtTheControlsPlace) {
    TCanvas* canvas = b->Canvas();
    ASSERT_NE(canvas, nullptr);
    canvas->Brush()->SetColor(clFuchsia);
    // Larger than the control on purpose, to test the clip. No Paint follows, so the colour seen
    // at 55,35 was drawn straight into the picture.
    canvas->FillRect({0, 0, 100, 100});
    EXPECT_EQ(At(55, 35), clFuchsia);
    EXPECT_EQ(At(65, 35), kFace) << "still clipped to the visible part";
}

TEST_F(PaintCycle, RenderedFormHasItsFrameAndCaption) {
    form->SetBorderStyle(bsSizeable);
    form->SetCaption("Sample");
    form->SetBounds(0, 0, 200, 120);
    render::TPixmap picture = RenderForm(*form);
    ASSERT_EQ(picture.Width(), 200);
    ASSERT_EQ(picture.Height(), 120);
    // Read after the border style is set, because the border and caption sizes depend on it.
    TFormFrame frame = form->Frame();
    EXPECT_EQ(picture.PixelColor(0, 0), render::ColorToRGB(cl3DLight));
    EXPECT_EQ(picture.PixelColor(199, 119), render::ColorToRGB(cl3DDkShadow));
    EXPECT_EQ(picture.PixelColor(frame.Border, frame.Border + 1),
              render::ColorToRGB(clActiveCaption));
    // The client area pasted inside the frame.
    EXPECT_EQ(picture.PixelColor(frame.Border + 20, frame.Border + frame.Caption + 20), clRed);
    // The same form without its frame, so the size is the client area's and not 200 by 120.
    render::TPixmap client = RenderClient(*form);
    EXPECT_EQ(client.Width(), form->ClientWidth());
    EXPECT_EQ(client.Height(), form->ClientHeight());
}

TEST_F(PaintCycle, ControlCanvasFollowsItsControl) {
    // The reference is kept across the move below, so the second clip shows that the canvas
    // follows the control's current bounds.
    TControlCanvas& canvas = TPaintManager::Instance().CanvasOf(*far);
    EXPECT_EQ(&canvas.Control(), far);
    EXPECT_EQ(canvas.ClipRect(), (TRect{0, 0, 20, 20}));
    // The form is 200 wide, so from 190 on 10 of the 20 columns remain; the clip is still counted
    // from the control's own corner.
    far->SetBounds(190, 50, 20, 20); // half outside the form
    EXPECT_EQ(canvas.ClipRect(), (TRect{0, 0, 10, 20}));
}

} // namespace
