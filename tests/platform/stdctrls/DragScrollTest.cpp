// A drag held still past an edge goes on scrolling on the process clock
// (a manual clock here) while the button stays down.
#include "platform/rtl/Clock.h"
#include "platform/stdctrls/DragScroll.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/ListColumn.h"
#include "platform/stdctrls/ListItem.h"
#include "platform/stdctrls/ListItems.h"
#include "platform/stdctrls/Memo.h"
#include "tests/platform/stdctrls/StdTestSupport.h"

namespace std_test {
namespace {

using namespace std::chrono_literals;

class DragScrollTest : public StdCtrlsTest {
protected:
    void SetUp() override {
        StdCtrlsTest::SetUp();
        previous = SetClockSource(clock.Source());
    }
    void TearDown() override {
        SetClockSource(previous);
        StdCtrlsTest::TearDown();
    }
    // Time passes with the mouse still; the loop polls its watchers.
    void Wait(std::chrono::milliseconds by) {
        clock.Advance(by);
        Application->ProcessMessages();
    }
    TManualClock clock{TClockPoint{} + 1000h};
    TClockSource previous;
};

TEST_F(DragScrollTest, AnEditGoesOnScrollingWhileTheDragIsHeldPastAnEdge) {
    auto* edit = Make<TEdit>("ed");
    edit->SetBounds(0, 0, 80, 21);
    form->Show();
    edit->SetText("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghij");
    edit->SetFocus();
    SimulateKeyStroke(VK_HOME);
    const TRect area = edit->LineArea();
    PostMouseDown(edit, mbLeft, area.Left, 10);
    Application->ProcessMessages();
    auto moveTo = [&](int x, WPARAM keys = MK_LBUTTON) {
        PostMessage(edit->Handle(), WM_MOUSEMOVE, keys, MakeMousePos(x, 10));
        Application->ProcessMessages();
    };
    moveTo(area.Right + 5);
    int selected = edit->SelLength(), scroll = edit->ScrollX();
    ASSERT_GT(scroll, 0) << "the move itself scrolls a step";
    // Held still: a step each interval, none before it is over.
    Wait(std::chrono::milliseconds(TDragScroll::IntervalMs / 2));
    EXPECT_EQ(edit->SelLength(), selected) << "half an interval: no step yet";
    for (int i = 0; i < 4; ++i) {
        Wait(std::chrono::milliseconds(TDragScroll::IntervalMs));
        EXPECT_GT(edit->SelLength(), selected) << i;
        EXPECT_GT(edit->ScrollX(), scroll) << i;
        selected = edit->SelLength();
        scroll = edit->ScrollX();
    }
    // A long pause is one step, not a jump: the caret one character beyond
    // the part shown.
    const int beyond = edit->CharAtX(area.Right - 1) + 1;
    Wait(10 * std::chrono::milliseconds(TDragScroll::IntervalMs));
    EXPECT_EQ(edit->SelLength(), beyond);
    // Held past the left edge it scrolls back the other way.
    moveTo(area.Left - 5);
    selected = edit->SelLength();
    Wait(std::chrono::milliseconds(TDragScroll::IntervalMs));
    EXPECT_LT(edit->SelLength(), selected);
    // Back inside the edit the scrolling stops.
    moveTo(area.Left + 20);
    selected = edit->SelLength();
    scroll = edit->ScrollX();
    Wait(5 * std::chrono::milliseconds(TDragScroll::IntervalMs));
    EXPECT_EQ(edit->SelLength(), selected);
    EXPECT_EQ(edit->ScrollX(), scroll);
    // And after the release, even past the edge.
    moveTo(area.Right + 5);
    PostMouseUp(edit, mbLeft, area.Right + 5, 10);
    Application->ProcessMessages();
    selected = edit->SelLength();
    Wait(5 * std::chrono::milliseconds(TDragScroll::IntervalMs));
    EXPECT_EQ(edit->SelLength(), selected);
    // A step at the text's end does nothing more.
    PostMouseDown(edit, mbLeft, area.Left, 10);
    Application->ProcessMessages();
    moveTo(area.Right + 5);
    for (int i = 0; i < 60; ++i) Wait(std::chrono::milliseconds(TDragScroll::IntervalMs));
    EXPECT_EQ(edit->SelStart() + edit->SelLength(), static_cast<int>(edit->Text().size()));
    PostMouseUp(edit, mbLeft, area.Right + 5, 10);
    Application->ProcessMessages();
}

// A memo: held below its text the drag goes a row on every interval.
TEST_F(DragScrollTest, AMemoGoesOnScrollingWhileTheDragIsHeldBelowIt) {
    auto* memo = Make<TMemo>("mm");
    memo->SetBounds(0, 0, 160, 80);
    memo->SetScrollBars(ssVertical);
    std::vector<std::string> lines;
    for (int i = 0; i < 30; ++i) lines.push_back("line " + std::to_string(i));
    memo->SetTextLines(lines);
    form->Show();
    memo->SetFocus();
    PostMouseDown(memo, mbLeft, 3, 5); // the start of the first line
    Application->ProcessMessages();
    PostMessage(memo->Handle(), WM_MOUSEMOVE, MK_LBUTTON, MakeMousePos(10, memo->Height() + 20));
    Application->ProcessMessages();
    int line = memo->CaretPos().Y;
    EXPECT_EQ(line, memo->VisibleRowCount()) << "the row below the last one shown";
    for (int i = 0; i < 5; ++i) {
        Wait(std::chrono::milliseconds(TDragScroll::IntervalMs));
        EXPECT_EQ(memo->CaretPos().Y, line + 1) << i;
        line = memo->CaretPos().Y;
        EXPECT_EQ(memo->TopRow(), line - memo->VisibleRowCount() + 1) << "the caret's row shown";
    }
    EXPECT_EQ(memo->SelStart(), 0) << "the selection runs from the press";
    PostMouseUp(memo, mbLeft, 10, memo->Height() + 20);
    Application->ProcessMessages();
    Wait(3 * std::chrono::milliseconds(TDragScroll::IntervalMs));
    EXPECT_EQ(memo->CaretPos().Y, line);
    // Losing the focus in the middle of a drag ends it too.
    PostMouseDown(memo, mbLeft, 3, 5);
    Application->ProcessMessages();
    PostMessage(memo->Handle(), WM_MOUSEMOVE, MK_LBUTTON, MakeMousePos(10, memo->Height() + 20));
    Application->ProcessMessages();
    auto* other = Make<TMemo>("mmOther");
    other->SetBounds(0, 100, 160, 40);
    other->SetFocus();
    line = memo->CaretPos().Y;
    Wait(3 * std::chrono::milliseconds(TDragScroll::IntervalMs));
    EXPECT_EQ(memo->CaretPos().Y, line);
}

// A drag from a row follows the pointer, and held past the edge the
// choice goes on a line (a column of a list) every interval, kept in view.
TEST_F(DragScrollTest, AListGoesOnScrollingWhileTheDragIsHeldPastAnEdge) {
    form->Show();
    struct Case {
        TViewStyle Style;
        bool PastRight; // the edge the list scrolls towards
    };
    for (const Case& c : {Case{vsReport, false}, Case{vsList, true}}) {
        SCOPED_TRACE(c.Style == vsReport ? "report" : "list");
        auto* view = Make<TListView>("lv");
        view->SetViewStyle(c.Style);
        view->SetBounds(0, 0, 200, 120);
        view->Columns()->Add()->SetCaption("Code");
        for (int i = 0; i < 60; ++i) view->Items()->Add()->SetCaption("row " + std::to_string(i));
        view->SetFocus();
        auto move = [&](int x, int y) {
            PostMessage(view->Handle(), WM_MOUSEMOVE, MK_LBUTTON, MakeMousePos(x, y));
            Application->ProcessMessages();
        };
        // The control's coordinates: the items start inside the border.
        TRect first = view->ItemRect(0).Offset(2, 2);
        PostMouseDown(view, mbLeft, first.Left + 5, first.Top + 3);
        Application->ProcessMessages();
        ASSERT_EQ(view->ItemFocused(), view->Items()->Item(0));
        TRect second = view->ItemRect(1).Offset(2, 2);
        move(second.Left + 5, second.Top + 3);
        EXPECT_EQ(view->ItemFocused()->Index(), 1) << "the choice follows the pointer";
        // A list's step is a column: the items before the second column.
        int step = 1;
        while (c.PastRight && view->ItemRect(step).Left == view->ItemRect(0).Left) ++step;
        const TPoint past = c.PastRight ? TPoint{view->Width() + 10, 30} : TPoint{30, view->Height() + 10};
        move(past.X, past.Y);
        int at = view->ItemFocused()->Index();
        EXPECT_EQ(at, 1 + step);
        for (int i = 0; i < 3; ++i) {
            Wait(std::chrono::milliseconds(TDragScroll::IntervalMs));
            EXPECT_EQ(view->ItemFocused()->Index(), at + step) << i;
            at = view->ItemFocused()->Index();
            EXPECT_TRUE(view->ItemFocused()->Selected());
            TRect r = view->ItemRect(at);
            EXPECT_GE(r.Top, 0);
            EXPECT_LE(r.Bottom, view->ClientHeight() - 4);
            EXPECT_LE(r.Right, view->ClientWidth() - 4);
        }
        EXPECT_GT(c.PastRight ? view->LeftPos() : view->TopIndex(), 0);
        PostMouseUp(view, mbLeft, past.X, past.Y);
        Application->ProcessMessages();
        Wait(3 * std::chrono::milliseconds(TDragScroll::IntervalMs));
        EXPECT_EQ(view->ItemFocused()->Index(), at) << "the release stops it";
        delete view;
    }
}

} // namespace
} // namespace std_test
