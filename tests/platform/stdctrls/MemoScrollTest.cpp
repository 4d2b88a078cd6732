// Memos whose lines do not wrap scroll sideways: the view follows the
// caret, and the horizontal bar, Shift with the wheel and the horizontal
// wheel scroll it.
#include "platform/stdctrls/Memo.h"
#include "platform/stdctrls/ScrollBar.h"
#include "platform/stdctrls/TextMeasure.h"
#include "tests/platform/stdctrls/StdTestSupport.h"

namespace std_test {
namespace {

WPARAM WheelParam(int notches, WPARAM flags = 0) {
    return (static_cast<WPARAM>(static_cast<Word>(static_cast<short>(notches * 120))) << 16) | flags;
}

class MemoScrollTest : public StdCtrlsTest {
protected:
    void SetUp() override {
        StdCtrlsTest::SetUp();
        memo = Make<TMemo>("mm");
        memo->SetBounds(0, 0, 120, 90);
        form->Show();
    }
    // The caret's pixel column, scrolled, lies inside the text area.
    void ExpectCaretShown(const std::string& what) {
        TPoint caret = memo->CaretPos();
        std::u32string line = Utf8ToChars(memo->Lines()->Strings(caret.Y));
        int x = TextWidth(*memo->Font(), CharsToUtf8(line.substr(0, static_cast<std::size_t>(caret.X))));
        TScrollRange range = memo->HorizontalRange();
        EXPECT_GE(x - memo->LeftPos(), 0) << what;
        EXPECT_LT(x - memo->LeftPos(), range.Page) << what;
    }
    TMemo* memo = nullptr;
};

// Which memos scroll sideways and which show a horizontal bar.
TEST_F(MemoScrollTest, UnwrappedLinesScrollSidewaysAndScrollBarsSaysWhereTheBarIs) {
    const std::string longLine = "C0001 华东区客户应收账款明细 2026 年 1 月 (含税)";
    struct Case {
        TScrollStyle Bars;
        bool WordWrap;
        bool Sideways;
        bool HorizontalBar;
    };
    const Case cases[] = {
        {ssNone, true, false, false},     {ssVertical, true, false, false}, {ssHorizontal, true, true, true},
        {ssBoth, true, true, true},       {ssNone, false, true, false},     {ssVertical, false, true, false},
        {ssHorizontal, false, true, true},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(static_cast<int>(c.Bars)) + (c.WordWrap ? " wrap" : " nowrap");
        memo->SetScrollBars(c.Bars);
        memo->SetWordWrap(c.WordWrap);
        memo->SetTextLines({longLine, "short"});
        EXPECT_EQ(memo->Rows().size() == 2u, c.Sideways) << what << ": lines wrap unless they scroll sideways";
        EXPECT_EQ(memo->HorizontalRange().Needed(), c.Sideways) << what;
        EXPECT_EQ(memo->HorizontalScrollBarRect().IsEmpty(), !c.HorizontalBar) << what;
        if (c.HorizontalBar) {
            TRect bar = memo->HorizontalScrollBarRect();
            EXPECT_EQ(bar.Height(), ScrollBarWidth) << what;
            EXPECT_LE(bar.Bottom, memo->ClientRect().Bottom - 2) << what << ": inside the border";
            if (c.Bars == ssBoth) {
                EXPECT_EQ(bar.Right, memo->ScrollBarRect().Left) << what;
            }
        }
        EXPECT_EQ(memo->LeftPos(), 0) << what;
    }
    // Every line fits: the bar stays, with nothing to scroll.
    memo->SetTextLines({"a", "b"});
    EXPECT_FALSE(memo->HorizontalRange().Needed());
    EXPECT_FALSE(memo->HorizontalScrollBarRect().IsEmpty());
    memo->SetLeftPos(50);
    EXPECT_EQ(memo->LeftPos(), 0);
}

TEST_F(MemoScrollTest, TheCaretStaysInViewAfterEveryKey) {
    memo->SetScrollBars(ssBoth);
    const std::string longLine = "ABCDEFGHIJKLMNOPQRSTUVWXYZ-华东区客户应收账款明细-0123456789";
    memo->SetTextLines({longLine, "short", longLine});
    memo->SetFocus();
    memo->SetCaretPos(TPoint{0, 0});
    SimulateKeyStroke(VK_RIGHT);
    EXPECT_EQ(memo->LeftPos(), 0) << "inside the view nothing scrolls";
    const int length = static_cast<int>(Utf8ToChars(longLine).size());
    // Walking right to the line's end scrolls only rightwards.
    int left = 0;
    for (int i = 1; i < length; ++i) {
        SimulateKeyStroke(VK_RIGHT);
        ExpectCaretShown("right to " + std::to_string(i + 1));
        EXPECT_GE(memo->LeftPos(), left);
        left = memo->LeftPos();
    }
    ASSERT_EQ(memo->CaretPos(), (TPoint{length, 0}));
    EXPECT_EQ(left, memo->HorizontalRange().MaxPos()) << "the line's end shown, no blank after it";
    // Down to the short line: its end is far left, the view comes back.
    SimulateKeyStroke(VK_DOWN);
    EXPECT_EQ(memo->CaretPos(), (TPoint{5, 1}));
    ExpectCaretShown("down to the short line");
    // A quarter of the memo beyond the caret shows, as far as the start.
    const int room = memo->HorizontalRange().Page;
    EXPECT_EQ(memo->LeftPos(), std::max(0, TextWidth(*memo->Font(), "short") - room / 4));
    // Typing past the right edge scrolls with the caret.
    for (int i = 0; i < 30; ++i) SimulateText("x");
    ExpectCaretShown("typed");
    EXPECT_GT(memo->LeftPos(), 0);
    // Enter starts a new line at column 0: the start shows again.
    SimulateText("\r");
    EXPECT_EQ(memo->CaretPos(), (TPoint{0, 2}));
    EXPECT_EQ(memo->LeftPos(), 0);
}

TEST_F(MemoScrollTest, TheBarTheShiftWheelAndTheHorizontalWheelScroll) {
    memo->SetScrollBars(ssHorizontal);
    memo->SetTextLines({std::string(80, 'W'), "x"});
    memo->SetFocus();
    memo->SetCaretPos(TPoint{0, 1});
    const TScrollRange range = memo->HorizontalRange();
    ASSERT_TRUE(range.Needed());
    ASSERT_GT(range.Line, 1);
    const TRect bar = memo->HorizontalScrollBarRect();
    const int mid = bar.Top + bar.Height() / 2;
    SimulateClick(memo, bar.Right - 4, mid);
    EXPECT_EQ(memo->LeftPos(), range.Line) << "the right arrow: a character";
    SimulateClick(memo, bar.Left + 4, mid);
    EXPECT_EQ(memo->LeftPos(), 0) << "the left arrow";
    TScrollBarParts parts = ScrollBarParts(bar, memo->HorizontalRange(), sbHorizontal);
    SimulateClick(memo, parts.Track.Right - 2, mid);
    EXPECT_EQ(memo->LeftPos(), range.Page) << "the track beyond the thumb: a page";
    EXPECT_EQ(memo->CaretPos(), (TPoint{0, 1})) << "the bar leaves the caret";
    // The thumb dragged past the end.
    parts = ScrollBarParts(bar, memo->HorizontalRange(), sbHorizontal);
    PostMouseDown(memo, mbLeft, parts.Thumb.Left + 2, mid);
    Application->ProcessMessages();
    PostMessage(memo->Handle(), WM_MOUSEMOVE, MK_LBUTTON, MakeMousePos(bar.Right + 50, mid));
    Application->ProcessMessages();
    PostMouseUp(memo, mbLeft, bar.Right + 50, mid);
    Application->ProcessMessages();
    EXPECT_EQ(memo->LeftPos(), range.MaxPos());
    struct Wheel {
        Cardinal Msg;
        int Notches;
        WPARAM Flags;
        int Step; // in characters; 0: vertical, the sideways scroll kept
    };
    memo->SetLeftPos(10 * range.Line);
    for (const Wheel& w : {Wheel{WM_MOUSEWHEEL, -1, MK_SHIFT, 3}, Wheel{WM_MOUSEWHEEL, 1, MK_SHIFT, -3},
                           Wheel{WM_MOUSEHWHEEL, 1, 0, 3}, Wheel{WM_MOUSEHWHEEL, -1, 0, -3},
                           Wheel{WM_MOUSEWHEEL, -1, 0, 0}}) {
        int before = memo->LeftPos();
        memo->Perform(w.Msg, WheelParam(w.Notches, w.Flags), 0);
        EXPECT_EQ(memo->LeftPos(), before + w.Step * range.Line) << w.Msg << " " << w.Notches << " " << w.Flags;
    }
    // A resize wider than the line leaves nothing to scroll.
    memo->SetBounds(0, 0, 900, 90);
    EXPECT_FALSE(memo->HorizontalRange().Needed());
    EXPECT_EQ(memo->LeftPos(), 0);
}

// The mouse in the text: a click places the caret in the row and column
// under it, as scrolled; Shift extends; a double click selects a word.
TEST_F(MemoScrollTest, ClicksPlaceTheCaretInTheScrolledText) {
    memo->SetScrollBars(ssBoth);
    const std::string longLine = "C0001 华东区客户 ABCDEFGHIJKLMNOPQRSTUVWXYZ 应收账款明细";
    std::vector<std::string> lines;
    for (int i = 0; i < 12; ++i) lines.push_back(i == 8 ? longLine : "line " + std::to_string(i));
    memo->SetTextLines(lines);
    memo->SetFocus();
    const int lineHeight = TextHeight(*memo->Font());
    const int w = TextWidth(*memo->Font(), "l");
    // The text area starts inside the border and a pixel of margin.
    const int left = 3, top = 3;
    SimulateClick(memo, left + 2 * w + 1, top + lineHeight + 2);
    EXPECT_EQ(memo->CaretPos(), (TPoint{2, 1}));
    // Scrolled down and sideways, the click counts both.
    memo->SetCaretPos(TPoint{static_cast<int>(Utf8ToChars(longLine).size()), 8});
    SimulateKeyStroke(VK_LEFT);
    SimulateKeyStroke(VK_RIGHT);
    ASSERT_GT(memo->TopRow(), 0);
    ASSERT_GT(memo->LeftPos(), 0);
    const int row = 8 - memo->TopRow();
    const std::u32string chars = Utf8ToChars(longLine);
    int at = 0;
    while (TextWidth(*memo->Font(), CharsToUtf8(chars.substr(0, static_cast<std::size_t>(at)))) < memo->LeftPos() + 5)
        ++at;
    const int x = left + TextWidth(*memo->Font(), CharsToUtf8(chars.substr(0, static_cast<std::size_t>(at)))) -
                  memo->LeftPos();
    SimulateClick(memo, x, top + row * lineHeight + 2);
    EXPECT_EQ(memo->CaretPos(), (TPoint{at, 8}));
    // Shift+click on the row above selects back to it.
    PostMouseDown(memo, mbLeft, x, top + (row - 1) * lineHeight + 2, TShiftState{ssShift});
    PostMouseUp(memo, mbLeft, x, top + (row - 1) * lineHeight + 2, TShiftState{ssShift});
    Application->ProcessMessages();
    EXPECT_EQ(memo->CaretPos().Y, 7);
    EXPECT_GT(memo->SelLength(), 0);
    // A double click on the Han run of the long line selects it alone.
    memo->SetLeftPos(0);
    const int han = left + TextWidth(*memo->Font(), "C0001 华") + 2;
    SimulateDoubleClick(memo, han, top + row * lineHeight + 2);
    EXPECT_EQ(memo->SelText(), "华东区客户");
}

} // namespace
} // namespace std_test
