// Scrolling of the lists: after each key the current item is in view, the
// wheel and the scroll bar's parts move the first row shown, and the scroll
// bar's geometry follows the range.
#include "platform/stdctrls/ListBox.h"
#include "platform/stdctrls/ListItem.h"
#include "platform/stdctrls/ListItems.h"
#include "platform/stdctrls/Memo.h"
#include "platform/stdctrls/ScrollBar.h"
#include "platform/stdctrls/StringGrid.h"
#include "tests/platform/stdctrls/StdTestSupport.h"

namespace std_test {
namespace {

// A list with 50 rows, a handful of which are in view, behind one interface.
struct TScrolledList {
    std::function<int()> Current;
    std::function<int()> Top;
    std::function<int()> Rows;
    TWinControl* Control;
};

class ScrollTest : public StdCtrlsTest {
protected:
    TScrolledList MakeListBox() {
        auto* box = Make<TListBox>("lb");
        box->SetBounds(0, 0, 120, 100);
        for (int i = 0; i < 50; ++i) box->Items()->Add("row " + std::to_string(i));
        box->SetItemIndex(0);
        return {[box] { return box->ItemIndex(); }, [box] { return box->TopIndex(); },
                [box] { return box->VisibleRowCount(); }, box};
    }
    TScrolledList MakeListView(TViewStyle style) {
        auto* view = Make<TListView>("lv");
        view->SetViewStyle(style);
        view->SetBounds(0, 0, 200, 120);
        view->Columns()->Add()->SetCaption("Code");
        for (int i = 0; i < 50; ++i) view->Items()->Add()->SetCaption("row " + std::to_string(i));
        view->SetSelected(view->Items()->Item(0));
        return {[view] { return view->ItemFocused() ? view->ItemFocused()->Index() : -1; },
                [view] { return view->TopIndex(); }, [view] { return view->VisibleRowCount(); }, view};
    }
    static void ExpectInView(const TScrolledList& list, const std::string& what) {
        int current = list.Current(), top = list.Top();
        EXPECT_GE(current, top) << what;
        EXPECT_LT(current, top + list.Rows()) << what;
    }
};

TEST_F(ScrollTest, TheCurrentItemStaysInViewAfterEveryKey) {
    form->Show();
    struct Step {
        Word Key;
        int Current; // -1: only "in view" is checked
    };
    const std::vector<Step> steps = {
        {VK_DOWN, 1}, {VK_NEXT, -1}, {VK_NEXT, -1}, {VK_END, 49}, {VK_UP, 48},
        {VK_PRIOR, -1}, {VK_HOME, 0}, {VK_END, 49}, {VK_HOME, 0},
    };
    // (A vsList view is columns flowing right: SidewaysScrollTest.)
    for (int which = 0; which < 2; ++which) {
        TScrolledList list = which == 0 ? MakeListBox() : MakeListView(vsReport);
        std::string name = which == 0 ? "list box" : "report view";
        ASSERT_LT(list.Rows(), 10) << name;
        list.Control->SetFocus();
        for (std::size_t i = 0; i < steps.size(); ++i) {
            SimulateKeyStroke(steps[i].Key);
            std::string what = name + ", step " + std::to_string(i);
            if (steps[i].Current >= 0) {
                EXPECT_EQ(list.Current(), steps[i].Current) << what;
            }
            ExpectInView(list, what);
        }
        // End shows the last row at the bottom, not alone at the top.
        SimulateKeyStroke(VK_END);
        EXPECT_EQ(list.Top(), 50 - list.Rows()) << name;
        delete list.Control;
    }
}

TEST_F(ScrollTest, TheWheelAndTheScrollBarMoveTheFirstRow) {
    form->Show();
    auto* view = Make<TListView>("lv");
    view->SetViewStyle(vsReport);
    view->SetBounds(0, 0, 200, 120);
    view->Columns()->Add()->SetCaption("Code");
    for (int i = 0; i < 50; ++i) view->Items()->Add()->SetCaption("row " + std::to_string(i));
    auto wheel = [&](int notches) {
        view->Perform(WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<Word>(static_cast<short>(notches * 120))) << 16,
                      0);
    };
    wheel(-1);
    EXPECT_EQ(view->TopIndex(), 3);
    wheel(2);
    EXPECT_EQ(view->TopIndex(), 0) << "never above the first row";
    wheel(-100);
    EXPECT_EQ(view->TopIndex(), 50 - view->VisibleRowCount()) << "never past the last page";

    // The bar's parts, in the control's coordinates (inside its 2-pixel border).
    view->SetTopIndex(10);
    TRect bar = view->ScrollBarRect().Offset(2, 2);
    ASSERT_FALSE(bar.IsEmpty());
    int x = bar.Left + 8;
    SimulateClick(view, x, bar.Top + 4); // the up arrow
    EXPECT_EQ(view->TopIndex(), 9);
    SimulateClick(view, x, bar.Bottom - 4); // the down arrow
    EXPECT_EQ(view->TopIndex(), 10);
    TScrollBarParts parts = ScrollBarParts(view->ScrollBarRect(), view->VerticalRange());
    SimulateClick(view, x, parts.Thumb.Bottom + 2 + 2); // below the thumb: a page down
    EXPECT_EQ(view->TopIndex(), 10 + view->VisibleRowCount());
    // Dragging the thumb to the bottom of the track shows the last page.
    parts = ScrollBarParts(view->ScrollBarRect(), view->VerticalRange());
    PostMouseDown(view, mbLeft, x, parts.Thumb.Top + 2 + 1);
    PostMessage(view->Handle(), WM_MOUSEMOVE, MK_LBUTTON, MakeMousePos(x, bar.Bottom + 40));
    PostMouseUp(view, mbLeft, x, bar.Bottom + 40);
    Application->ProcessMessages();
    EXPECT_EQ(view->TopIndex(), 50 - view->VisibleRowCount());
    // A click on the bar chooses no row.
    EXPECT_EQ(view->Selected(), nullptr);
}

// A memo: the view follows the caret as it moves, the wheel scrolls without
// moving it, the bar's down arrow scrolls a row; word-wrapped pieces count
// as rows.
TEST_F(ScrollTest, AMemoScrollsWithTheCaretTheWheelAndItsBar) {
    form->Show();
    auto* memo = Make<TMemo>("mm");
    memo->SetBounds(0, 0, 160, 80);
    memo->SetScrollBars(ssVertical);
    std::vector<std::string> lines;
    for (int i = 0; i < 30; ++i) lines.push_back("line " + std::to_string(i));
    memo->SetTextLines(lines);
    memo->SetFocus();
    memo->SetCaretPos(TPoint{0, 0});
    const int rows = memo->VisibleRowCount();
    ASSERT_LT(rows, 10);
    for (int i = 0; i < 12; ++i) SimulateKeyStroke(VK_DOWN);
    EXPECT_EQ(memo->CaretPos().Y, 12);
    EXPECT_EQ(memo->TopRow(), 12 - rows + 1) << "the caret's row is the last one shown";
    memo->Perform(WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<Word>(static_cast<short>(-120))) << 16, 0);
    EXPECT_EQ(memo->TopRow(), 12 - rows + 4);
    EXPECT_EQ(memo->CaretPos().Y, 12) << "the wheel leaves the caret";
    TRect bar = memo->ScrollBarRect();
    SimulateClick(memo, bar.Left + 8, bar.Bottom - 4);
    EXPECT_EQ(memo->TopRow(), 12 - rows + 5);
    SimulateKeyStroke(VK_UP); // the caret moves: the view comes back to it
    EXPECT_EQ(memo->TopRow(), 11);
    // Long lines that wrap are several rows.
    memo->SetScrollBars(ssNone);
    memo->SetTextLines({std::string(200, 'x')});
    EXPECT_GT(memo->Rows().size(), 3u);
}

// A grid: moving below the rows shown scrolls so that the current row is
// the last one shown; the wheel scrolls three rows a notch, never past the
// last page.
TEST_F(ScrollTest, AGridKeepsTheCurrentRowInViewAndTakesTheWheel) {
    form->Show();
    auto* grid = Make<TStringGrid>("sg");
    grid->SetColCount(3);
    grid->SetRowCount(30);
    grid->SetBounds(0, 0, 200, 100);
    grid->SetFocus();
    const int shown = grid->LastVisibleRow() - grid->TopRow() + 1;
    ASSERT_LT(shown, 10);
    for (int i = 0; i < 12; ++i) SimulateKeyStroke(VK_DOWN);
    EXPECT_EQ(grid->Row(), 13);
    EXPECT_EQ(grid->LastVisibleRow(), 13);
    SimulateKeyStroke(VK_UP);
    EXPECT_EQ(grid->LastVisibleRow(), 13) << "moving up inside the view does not scroll";
    grid->Perform(WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<Word>(static_cast<short>(-1200))) << 16, 0);
    EXPECT_EQ(grid->LastVisibleRow(), 29) << "the wheel stops at the last page";
    grid->Perform(WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<Word>(static_cast<short>(120))) << 16, 0);
    EXPECT_EQ(grid->LastVisibleRow(), 26);
}

TEST(ScrollBarTest, GeometryAndHitsFollowTheRange) {
    const TRect bar{0, 0, 16, 116};
    struct Case {
        TScrollRange Range;
        TPoint Point;
        TScrollHit Hit;
        int After;
    };
    const Case cases[] = {
        {{100, 10, 0}, {8, 4}, TScrollHit::LineUp, 0},
        {{100, 10, 0}, {8, 110}, TScrollHit::LineDown, 1},
        {{100, 10, 0}, {8, 80}, TScrollHit::PageDown, 10},
        {{100, 10, 50}, {8, 20}, TScrollHit::PageUp, 40},
        {{100, 10, 90}, {8, 80}, TScrollHit::PageUp, 80},
        {{100, 10, 95}, {8, 110}, TScrollHit::LineDown, 90},
        {{5, 10, 0}, {8, 60}, TScrollHit::None, 0}, // everything fits: no thumb
        {{100, 10, 0}, {30, 60}, TScrollHit::None, 0},
    };
    for (const Case& c : cases) {
        TScrollHit hit = HitScrollBar(bar, c.Range, c.Point);
        EXPECT_EQ(hit, c.Hit) << c.Range.Pos << " at " << c.Point.Y;
        EXPECT_EQ(ScrollAfterHit(hit, c.Range), c.After) << c.Range.Pos << " at " << c.Point.Y;
    }
    // The thumb: a tenth of the track for a tenth shown, at the bottom on the last page.
    TScrollBarParts top = ScrollBarParts(bar, {100, 10, 0}), last = ScrollBarParts(bar, {100, 10, 90});
    EXPECT_EQ(top.Thumb.Top, top.Track.Top);
    EXPECT_EQ(top.Thumb.Height(), top.Track.Height() / 10);
    EXPECT_EQ(last.Thumb.Bottom, last.Track.Bottom);
    EXPECT_EQ(ScrollForThumbAt(bar, {100, 10, 0}, last.Thumb.Top), 90);
    EXPECT_EQ(ScrollForThumbAt(bar, {100, 10, 0}, -50), 0);
    // A huge list keeps a thumb that can be taken.
    EXPECT_GE(ScrollBarParts(bar, {1000000, 10, 0}).Thumb.Height(), 8);
    struct Keep {
        TScrollRange Range;
        int Line;
        int Top;
    };
    for (const Keep& k : {Keep{{50, 5, 10}, 12, 10}, Keep{{50, 5, 10}, 15, 11}, Keep{{50, 5, 10}, 3, 3},
                          Keep{{50, 5, 10}, 49, 45}})
        EXPECT_EQ(ScrollToShow(k.Range, k.Line), k.Top) << k.Line;
}

} // namespace
} // namespace std_test
