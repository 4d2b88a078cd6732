// Scrolling sideways and with two bars: the horizontal bar's geometry,
// report views wider than their columns, icons arranged at the left, grids
// with the bars their ScrollBars ask for, and one-line edits whose text is
// wider than they are. After each key the current item (cell, caret) is in
// view; the bars' ranges follow a resize; the mouse works the bars.
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/IconOptions.h"
#include "platform/stdctrls/ListColumn.h"
#include "platform/stdctrls/ListItem.h"
#include "platform/stdctrls/ListItems.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/ScrollBar.h"
#include "platform/stdctrls/StringGrid.h"
#include "platform/stdctrls/TextMeasure.h"
#include "tests/platform/stdctrls/StdTestSupport.h"

namespace std_test {
namespace {

WPARAM WheelParam(int notches, WPARAM flags = 0) {
    return (static_cast<WPARAM>(static_cast<Word>(static_cast<short>(notches * 120))) << 16) | flags;
}

// The horizontal bar is the vertical one on its side: the same parts and
// answers for the same points with x and y swapped.
TEST(HorizontalScrollBarTest, IsTheVerticalBarTurned) {
    const TRect vertical{0, 0, 16, 116}, horizontal{0, 0, 116, 16};
    const TScrollRange ranges[] = {{100, 10, 0}, {100, 10, 50}, {100, 10, 90}, {5, 10, 0}, {400, 100, 37, 8}};
    for (const TScrollRange& range : ranges) {
        TScrollBarParts v = ScrollBarParts(vertical, range), h = ScrollBarParts(horizontal, range, sbHorizontal);
        EXPECT_EQ(h.Up, (TRect{v.Up.Top, v.Up.Left, v.Up.Bottom, v.Up.Right})) << range.Pos;
        EXPECT_EQ(h.Thumb, (TRect{v.Thumb.Top, v.Thumb.Left, v.Thumb.Bottom, v.Thumb.Right})) << range.Pos;
        for (int along : {4, 20, 60, 80, 110}) {
            TScrollHit hv = HitScrollBar(vertical, range, TPoint{8, along});
            EXPECT_EQ(HitScrollBar(horizontal, range, TPoint{along, 8}, sbHorizontal), hv) << along;
        }
        if (!v.Thumb.IsEmpty()) {
            EXPECT_EQ(ScrollForThumbAt(horizontal, range, v.Thumb.Top + 30, sbHorizontal),
                      ScrollForThumbAt(vertical, range, v.Thumb.Top + 30));
        }
    }
    // An arrow moves a line of Line pixels.
    EXPECT_EQ(ScrollAfterHit(TScrollHit::LineDown, TScrollRange{400, 100, 37, 8}), 45);
    EXPECT_EQ(ScrollAfterHit(TScrollHit::LineUp, TScrollRange{400, 100, 5, 8}), 0);
    // The thumb of a horizontal bar follows the pointer's x.
    TScrollBarMouse mouse(sbHorizontal);
    int pos = -1;
    TRect bar = horizontal.Offset(10, 50);
    TScrollRange range{100, 10, 0};
    TRect thumb = ScrollBarParts(bar, range, sbHorizontal).Thumb;
    ASSERT_TRUE(mouse.Press(bar, range, TPoint{thumb.Left + 2, 58}, pos));
    EXPECT_TRUE(mouse.Holding());
    ASSERT_TRUE(mouse.Move(bar, range, TPoint{bar.Right + 20, 90}, pos));
    EXPECT_EQ(pos, 90);
}

class TColumnClicks : public TEventLog {
public:
    using TEventLog::TEventLog;
    void Column(TObject* sender, TListColumn* column) { Add("column", sender, column->Caption()); }
};

class SidewaysTest : public StdCtrlsTest {
protected:
    void SetUp() override {
        StdCtrlsTest::SetUp();
        form->Show();
    }
    // A report view 200 x 120 with three 120-pixel columns and rows rows.
    TListView* MakeReport(int rows) {
        auto* view = Make<TListView>("lv");
        view->SetViewStyle(vsReport);
        view->SetBounds(0, 0, 200, 120);
        for (const char* caption : {"Code", "Name", "Amount"}) {
            TListColumn* column = view->Columns()->Add();
            column->SetCaption(caption);
            column->SetWidth(120);
        }
        for (int i = 0; i < rows; ++i) {
            TListItem* item = view->Items()->Add();
            item->SetCaption("C" + std::to_string(i));
            item->SubItems()->Add("name " + std::to_string(i));
            item->SubItems()->Add(std::to_string(i * 10));
        }
        return view;
    }
};

TEST_F(SidewaysTest, AReportWiderThanTheViewScrollsWithItsHeader) {
    TListView* view = MakeReport(3);
    view->SetFocus();
    TScrollRange range = view->HorizontalRange();
    EXPECT_EQ(range.Count, 360);
    EXPECT_EQ(range.Page, 196) << "the view less its border; three rows need no vertical bar";
    EXPECT_TRUE(view->ScrollBarRect().IsEmpty());
    EXPECT_EQ(view->HorizontalScrollBarRect(), (TRect{0, 100, 196, 116}));
    const int line = range.Line;
    ASSERT_GT(line, 1);
    struct Step {
        const char* Name;
        Word Key;
        int Left;
    };
    const Step steps[] = {
        {"Right scrolls a character", VK_RIGHT, line},
        {"again", VK_RIGHT, 2 * line},
        {"Left back", VK_LEFT, line},
        {"Left back to the start", VK_LEFT, 0},
        {"never before the start", VK_LEFT, 0},
    };
    for (const Step& s : steps) {
        SimulateKeyStroke(s.Key);
        EXPECT_EQ(view->LeftPos(), s.Left) << s.Name;
    }
    EXPECT_EQ(view->ItemFocused(), nullptr) << "Left and Right move no item in a report";
    // Shift+wheel and the horizontal wheel scroll sideways, three lines a notch.
    view->Perform(WM_MOUSEWHEEL, WheelParam(-1, MK_SHIFT), 0);
    EXPECT_EQ(view->LeftPos(), 3 * line);
    view->Perform(WM_MOUSEHWHEEL, WheelParam(-1), 0);
    EXPECT_EQ(view->LeftPos(), 0);
    view->Perform(WM_MOUSEHWHEEL, WheelParam(100), 0);
    EXPECT_EQ(view->LeftPos(), 360 - 196) << "never past the last column's end";
    EXPECT_EQ(view->TopIndex(), 0);
    // The header and the rows scrolled together: x 10 inside the view is
    // now the second column, and the rows' rectangles moved as far.
    EXPECT_EQ(view->ItemRect(0).Left, -(360 - 196));
    auto* clicks = new TColumnClicks(form.get());
    view->OnColumnClick = MakeEvent<&TColumnClicks::Column>(clicks);
    SimulateClick(view, 2 + 10, 2 + 4);
    EXPECT_EQ(clicks->Log, (std::vector<std::string>{"column:lv:Name"}));
    // A wider view shows everything: the bar goes and the rows come back.
    view->SetBounds(0, 0, 400, 120);
    EXPECT_TRUE(view->HorizontalScrollBarRect().IsEmpty());
    EXPECT_EQ(view->LeftPos(), 0);
    EXPECT_EQ(view->ItemRect(0).Left, 0);
}

TEST_F(SidewaysTest, TheMouseWorksTheHorizontalBarOfAReport) {
    TListView* view = MakeReport(3);
    TRect bar = view->HorizontalScrollBarRect().Offset(2, 2); // control coordinates
    const int y = bar.Top + 8, line = view->HorizontalRange().Line;
    SimulateClick(view, bar.Right - 4, y); // the right arrow
    EXPECT_EQ(view->LeftPos(), line);
    SimulateClick(view, bar.Left + 4, y); // the left arrow
    EXPECT_EQ(view->LeftPos(), 0);
    SimulateClick(view, bar.Right - 20, y); // the track right of the thumb: a page, here to the end
    EXPECT_EQ(view->LeftPos(), 360 - 196);
    SimulateClick(view, bar.Left + 20, y); // and left of it a page back
    EXPECT_EQ(view->LeftPos(), 0);
    view->SetLeftPos(0);
    TRect thumb = ScrollBarParts(view->HorizontalScrollBarRect(), view->HorizontalRange(), sbHorizontal).Thumb;
    PostMouseDown(view, mbLeft, thumb.Left + 2 + 2, y);
    PostMessage(view->Handle(), WM_MOUSEMOVE, MK_LBUTTON, MakeMousePos(bar.Right + 50, y));
    PostMouseUp(view, mbLeft, bar.Right + 50, y);
    Application->ProcessMessages();
    EXPECT_EQ(view->LeftPos(), 360 - 196) << "the thumb dragged to the end";
    EXPECT_EQ(view->Selected(), nullptr) << "a click on the bar chooses no row";
    // With both bars, the corner between them chooses no row either.
    for (int i = 0; i < 20; ++i) view->Items()->Add()->SetCaption("more " + std::to_string(i));
    view->SetRowSelect(true);
    TRect vbar = view->ScrollBarRect().Offset(2, 2);
    ASSERT_FALSE(vbar.IsEmpty());
    SimulateClick(view, vbar.Left + 8, vbar.Bottom + 8);
    EXPECT_EQ(view->Selected(), nullptr);
}

// Rows that fit only without the horizontal bar: the bar takes a row's
// room, so the vertical bar comes too and each leaves room for the other.
TEST_F(SidewaysTest, BothBarsOfAReportLeaveRoomForEachOther) {
    TListView* view = MakeReport(0);
    const int rowsWithoutBar = (116 - view->HeaderHeight()) / view->RowHeight();
    for (int i = 0; i < rowsWithoutBar; ++i) view->Items()->Add()->SetCaption("r" + std::to_string(i));
    ASSERT_FALSE(view->ScrollBarRect().IsEmpty());
    EXPECT_EQ(view->VisibleRowCount(), (116 - 16 - view->HeaderHeight()) / view->RowHeight());
    EXPECT_EQ(view->ScrollBarRect(), (TRect{180, 0, 196, 100}));
    EXPECT_EQ(view->HorizontalScrollBarRect(), (TRect{0, 100, 180, 116}));
    EXPECT_EQ(view->HorizontalRange().Page, 180);
    // End shows the last row above the horizontal bar.
    view->SetFocus();
    SimulateKeyStroke(VK_END);
    TRect last = view->ItemRect(view->Items()->Count() - 1);
    EXPECT_LE(last.Bottom, 100);
    EXPECT_GE(last.Top, view->HeaderHeight());
}

TEST_F(SidewaysTest, IconsKeepTheSelectedItemInViewEitherWay) {
    struct Case {
        const char* Name;
        TViewStyle Style;
        TIconArrangement Arrangement;
        bool Columns; // one column after another, flowing right
        std::vector<Word> Keys;
    };
    const std::vector<Word> acrossAndDown = {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_DOWN,
                                             VK_NEXT,  VK_END,   VK_LEFT,  VK_HOME,  VK_NEXT};
    const std::vector<Word> downAndAcross = {VK_DOWN, VK_DOWN, VK_RIGHT, VK_NEXT, VK_END, VK_UP, VK_PRIOR, VK_HOME};
    const Case cases[] = {
        {"icons left", vsIcon, iaLeft, true, acrossAndDown},
        {"small icons left", vsSmallIcon, iaLeft, true, acrossAndDown},
        {"list", vsList, iaTop, true, acrossAndDown},
        {"icons top", vsIcon, iaTop, false, downAndAcross},
        {"small icons top", vsSmallIcon, iaTop, false, downAndAcross},
    };
    for (const Case& c : cases) {
        auto* view = Make<TListView>("lvIcons");
        view->SetViewStyle(c.Style);
        view->IconOptions()->SetArrangement(c.Arrangement);
        view->SetBounds(0, 0, 240, 200);
        for (int i = 0; i < 40; ++i) view->Items()->Add()->SetCaption("icon " + std::to_string(i));
        view->SetSelected(view->Items()->Item(0));
        view->SetFocus();
        const bool left = c.Columns;
        // Columns scroll sideways only, rows of cells downwards only.
        EXPECT_EQ(view->HorizontalScrollBarRect().IsEmpty(), !left);
        EXPECT_EQ(view->ScrollBarRect().IsEmpty(), left);
        for (std::size_t i = 0; i < c.Keys.size(); ++i) {
            SimulateKeyStroke(c.Keys[i]);
            TListItem* focused = view->ItemFocused();
            ASSERT_NE(focused, nullptr);
            TRect cell = view->ItemRect(focused->Index());
            SCOPED_TRACE(std::string(c.Name) + ", step " + std::to_string(i));
            EXPECT_GE(cell.Left, 0);
            EXPECT_GE(cell.Top, 0);
            EXPECT_LE(cell.Right, 236);
            EXPECT_LE(cell.Bottom, 196);
            // GetItemAt finds it where it is drawn.
            EXPECT_EQ(view->GetItemAt(cell.Left + 5, cell.Top + 5), focused);
        }
        // The arrows move by a cell across and by a row (column) of cells the other way.
        SCOPED_TRACE(c.Name);
        view->SetSelected(view->Items()->Item(0));
        SimulateKeyStroke(VK_DOWN);
        int down = view->ItemFocused()->Index();
        SimulateKeyStroke(VK_RIGHT);
        int across = view->ItemFocused()->Index() - down;
        if (left) {
            EXPECT_EQ(down, 1);
            EXPECT_GT(across, 1);
        } else {
            EXPECT_GT(down, 1);
            EXPECT_EQ(across, 1);
        }
        SimulateKeyStroke(VK_END);
        if (left) {
            EXPECT_EQ(view->LeftPos(), view->HorizontalRange().MaxPos());
            EXPECT_GT(view->LeftPos(), 0);
            // Right in the last column stays on the last item.
            SimulateKeyStroke(VK_RIGHT);
            EXPECT_EQ(view->ItemFocused()->Index(), 39);
        } else {
            EXPECT_EQ(view->TopIndex(), view->VerticalRange().MaxPos());
        }
        delete view;
    }
}

class GridScrollTest : public StdCtrlsTest {
protected:
    void SetUp() override {
        StdCtrlsTest::SetUp();
        grid = Make<TStringGrid>("sg");
        grid->SetColCount(10);
        grid->SetRowCount(20);
        grid->SetBounds(0, 0, 200, 150); // inside the border 196 x 146
        form->Show();
        grid->SetFocus();
    }
    static bool Shown(const TRect& r) { return !r.IsEmpty(); }
    TStringGrid* grid = nullptr;
};

TEST_F(GridScrollTest, ScrollBarsSaysWhichBarsShow) {
    struct Case {
        TScrollStyle Style;
        const char* Name;
        bool Vertical, Horizontal;
    };
    const Case cases[] = {{ssNone, "ssNone", false, false},
                          {ssHorizontal, "ssHorizontal", false, true},
                          {ssVertical, "ssVertical", true, false},
                          {ssBoth, "ssBoth", true, true}};
    for (const Case& c : cases) {
        grid->SetScrollBars(c.Style);
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Shown(grid->VerticalScrollBarRect()), c.Vertical);
        EXPECT_EQ(Shown(grid->HorizontalScrollBarRect()), c.Horizontal);
        // The rows shown end above a horizontal bar, the columns left of a vertical one.
        int bottom = grid->CellRect(1, grid->LastVisibleRow()).Bottom;
        int right = grid->CellRect(grid->LastVisibleCol(), 1).Right;
        EXPECT_LE(bottom, 146 - (c.Horizontal ? ScrollBarWidth : 0));
        EXPECT_LE(right, 196 - (c.Vertical ? ScrollBarWidth : 0));
    }
    // Both: they meet in a corner, neither over the other.
    grid->SetScrollBars(ssBoth);
    EXPECT_EQ(grid->VerticalScrollBarRect(), (TRect{180, 0, 196, 130}));
    EXPECT_EQ(grid->HorizontalScrollBarRect(), (TRect{0, 130, 180, 146}));
    // Big enough for every cell: no bar, whatever ScrollBars says.
    grid->SetBounds(0, 0, 700, 520);
    EXPECT_FALSE(Shown(grid->VerticalScrollBarRect()));
    EXPECT_FALSE(Shown(grid->HorizontalScrollBarRect()));
}

TEST_F(GridScrollTest, TheCurrentCellStaysInViewAndTheFixedCellsStayPut) {
    const TRect corner = grid->CellRect(0, 0);
    struct Step {
        Word Key;
        TShiftState Shift;
    };
    const Step steps[] = {{VK_RIGHT, {}}, {VK_RIGHT, {}}, {VK_RIGHT, {}}, {VK_RIGHT, {}}, {VK_DOWN, {}},
                          {VK_NEXT, {}},  {VK_END, {}},   {VK_END, {ssCtrl}}, {VK_LEFT, {}}, {VK_HOME, {}},
                          {VK_HOME, {ssCtrl}}, {VK_END, {ssCtrl}}};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SimulateKeyStroke(steps[i].Key, steps[i].Shift);
        SCOPED_TRACE("step " + std::to_string(i));
        EXPECT_GE(grid->Col(), grid->LeftCol());
        EXPECT_LE(grid->Col(), grid->LastVisibleCol());
        EXPECT_GE(grid->Row(), grid->TopRow());
        EXPECT_LE(grid->Row(), grid->LastVisibleRow());
        EXPECT_EQ(grid->CellRect(0, 0), corner) << "the fixed corner";
        EXPECT_EQ(grid->CellRect(0, grid->Row()).Left, 0) << "the fixed column";
        EXPECT_EQ(grid->CellRect(grid->Col(), 0).Top, 0) << "the fixed row";
    }
    // A jump across the grid scrolls once each way, not a row at a time.
    SimulateKeyStroke(VK_HOME, {ssCtrl});
    grid->OnTopLeftChanged = MakeEvent<&TEventLog::Change>(log);
    log->Log.clear();
    SimulateKeyStroke(VK_END, {ssCtrl});
    EXPECT_EQ(log->Log, (std::vector<std::string>{"change:sg", "change:sg"}));
    // At the last cell the bars stand at their ends.
    TScrollRange v = grid->VerticalRange(), h = grid->HorizontalRange();
    EXPECT_EQ(v.Pos, v.MaxPos());
    EXPECT_EQ(h.Pos, h.MaxPos());
    EXPECT_EQ(grid->LastVisibleRow(), 19);
    EXPECT_EQ(grid->LastVisibleCol(), 9);
}

TEST_F(GridScrollTest, TheMouseWheelAndAResizeWorkTheBars) {
    const TRect vbar = grid->VerticalScrollBarRect().Offset(2, 2), hbar = grid->HorizontalScrollBarRect().Offset(2, 2);
    SimulateClick(grid, vbar.Left + 8, vbar.Bottom - 4); // down arrow
    EXPECT_EQ(grid->TopRow(), 2);
    SimulateClick(grid, hbar.Right - 4, hbar.Top + 8); // right arrow
    EXPECT_EQ(grid->LeftCol(), 2);
    EXPECT_EQ(grid->Col(), 1) << "the bars move no cell";
    SimulateClick(grid, vbar.Left + 8, hbar.Top + 8); // the corner between them
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Row(), 1);
    SimulateClick(grid, vbar.Left + 8, vbar.Top + 4); // up arrow
    EXPECT_EQ(grid->TopRow(), 1);
    TRect thumb = ScrollBarParts(grid->VerticalScrollBarRect(), grid->VerticalRange()).Thumb;
    PostMouseDown(grid, mbLeft, vbar.Left + 8, thumb.Top + 2 + 2);
    PostMessage(grid->Handle(), WM_MOUSEMOVE, MK_LBUTTON, MakeMousePos(vbar.Left + 8, vbar.Bottom + 60));
    PostMouseUp(grid, mbLeft, vbar.Left + 8, vbar.Bottom + 60);
    Application->ProcessMessages();
    EXPECT_EQ(grid->LastVisibleRow(), 19) << "the thumb at the bottom shows the last row";
    EXPECT_EQ(grid->Row(), 1);
    // Shift+wheel and the horizontal wheel scroll the columns.
    grid->SetLeftCol(1);
    grid->Perform(WM_MOUSEWHEEL, WheelParam(-1, MK_SHIFT), 0);
    EXPECT_EQ(grid->LeftCol(), 4);
    grid->Perform(WM_MOUSEHWHEEL, WheelParam(-1), 0);
    EXPECT_EQ(grid->LeftCol(), 1);
    grid->Perform(WM_MOUSEHWHEEL, WheelParam(10), 0);
    EXPECT_EQ(grid->LastVisibleCol(), 9) << "never past the last page";
    // The range follows a resize: a taller grid shows more rows at once.
    grid->SetTopRow(1);
    TScrollRange before = grid->VerticalRange();
    grid->SetBounds(0, 0, 200, 300);
    TScrollRange after = grid->VerticalRange();
    EXPECT_GT(after.Page, before.Page);
    EXPECT_LT(after.MaxPos(), before.MaxPos());
    EXPECT_EQ(after.Count - after.Page, after.MaxPos());
}

class EditScrollTest : public StdCtrlsTest {
protected:
    void SetUp() override {
        StdCtrlsTest::SetUp();
        edit = Make<TEdit>("ed");
        edit->SetBounds(0, 0, 80, 21);
        other = Make<TEdit>("edOther");
        other->SetBounds(0, 40, 80, 21);
        form->Show();
    }
    int Room() const { return edit->LineArea().Width(); }
    // The caret's column lies in the part shown.
    void ExpectCaretShown(TCustomEdit* e, int caret, const std::string& what) {
        std::u32string chars = Utf8ToChars(e->Text());
        int x = TextWidth(*e->Font(), CharsToUtf8(chars.substr(0, static_cast<std::size_t>(caret))));
        EXPECT_GE(x - e->ScrollX(), 0) << what;
        EXPECT_LT(x - e->ScrollX(), e->LineArea().Width()) << what;
    }
    TEdit* edit = nullptr;
    TEdit* other = nullptr;
};

TEST_F(EditScrollTest, TheCaretStaysInViewAfterEveryKey) {
    const std::string text = "C0001-华东区客户应收账款明细-2026";
    const int length = static_cast<int>(Utf8ToChars(text).size());
    const int full = TextWidth(*edit->Font(), text);
    ASSERT_GT(full, 2 * Room());
    edit->SetFocus();
    edit->SetText("");
    // Typing past the right edge scrolls so the caret stays visible.
    SimulateText(text);
    EXPECT_EQ(edit->SelStart(), length);
    EXPECT_EQ(edit->ScrollX(), full + 1 - Room()) << "the end shown, no blank after it";
    struct Step {
        const char* Name;
        Word Key;
        TShiftState Shift;
        int Caret;
        int Scroll; // -1: only "in view" is checked
    };
    const Step steps[] = {
        {"Home shows the start", VK_HOME, {}, 0, 0},
        {"Right inside the view does not scroll", VK_RIGHT, {}, 1, 0},
        {"End shows the end", VK_END, {}, length, full + 1 - Room()},
        {"Left inside the view does not scroll", VK_LEFT, {}, length - 1, full + 1 - Room()},
        {"Shift+Home selects to the start and shows it", VK_HOME, {ssShift}, 0, 0},
        {"Right collapses to the selection's end", VK_RIGHT, {}, length - 1, -1},
    };
    for (const Step& s : steps) {
        SimulateKeyStroke(s.Key, s.Shift);
        int caret = s.Shift.Contains(ssShift) ? 0 : edit->SelStart();
        EXPECT_EQ(caret, s.Caret) << s.Name;
        if (s.Scroll >= 0) {
            EXPECT_EQ(edit->ScrollX(), s.Scroll) << s.Name;
        }
        ExpectCaretShown(edit, caret, s.Name);
    }
    // Walking left from the end scrolls when the caret reaches the left
    // edge, a quarter of the edit at once, and the caret stays shown.
    SimulateKeyStroke(VK_END);
    int scroll = edit->ScrollX();
    for (int caret = length - 1; caret >= 0; --caret) {
        SimulateKeyStroke(VK_LEFT);
        ExpectCaretShown(edit, caret, "walking left to " + std::to_string(caret));
        EXPECT_LE(edit->ScrollX(), scroll) << "the text only moves right";
        scroll = edit->ScrollX();
    }
    EXPECT_EQ(scroll, 0);
    // Deleting at the end brings hidden text back instead of a blank.
    SimulateKeyStroke(VK_END);
    for (int i = 0; i < 5; ++i) SimulateText("\b");
    int shorter = TextWidth(*edit->Font(), edit->Text());
    EXPECT_EQ(edit->ScrollX(), std::max(0, shorter + 1 - Room()));
    // Leaving the edit shows the text's start again.
    other->SetFocus();
    EXPECT_EQ(edit->ScrollX(), 0);
    // A text that fits never scrolls.
    edit->SetFocus();
    edit->SetText("C01");
    SimulateKeyStroke(VK_END);
    EXPECT_EQ(edit->ScrollX(), 0);
}

TEST_F(EditScrollTest, ClicksPlaceTheCaretAndDragsPastTheEdgeScroll) {
    edit->SetText("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    edit->SetFocus();
    SimulateKeyStroke(VK_HOME);
    const TRect area = edit->LineArea();
    const int w = TextWidth(*edit->Font(), "A");
    // A click lands on the nearest character boundary.
    struct Click {
        int X;
        int Caret;
    };
    for (const Click& c : {Click{area.Left, 0}, Click{area.Left + w / 2 + 1, 1}, Click{area.Left + 2 * w + 1, 2},
                           Click{area.Left + 3 * w - 1, 3}}) {
        SimulateClick(edit, c.X, 10);
        EXPECT_EQ(edit->SelStart(), c.Caret) << c.X;
        EXPECT_EQ(edit->SelLength(), 0) << c.X;
    }
    // A click that brings the focus puts the caret where the pointer is in
    // the text's start the unfocused edit showed, not in its scrolled end.
    other->SetFocus();
    ASSERT_EQ(edit->ScrollX(), 0);
    SimulateClick(edit, area.Left + 2 * w + 1, 10);
    ASSERT_TRUE(edit->Focused());
    EXPECT_EQ(edit->SelStart(), 2);
    EXPECT_EQ(edit->ScrollX(), 0);
    // Press at the start and drag past the right edge: each move beyond it
    // selects further and scrolls.
    PostMouseDown(edit, mbLeft, area.Left, 10);
    Application->ProcessMessages();
    int scroll = edit->ScrollX(), selected = 0;
    for (int i = 0; i < 6; ++i) {
        PostMessage(edit->Handle(), WM_MOUSEMOVE, MK_LBUTTON, MakeMousePos(area.Right + 10, 10));
        Application->ProcessMessages();
        EXPECT_GT(edit->SelLength(), selected) << i;
        EXPECT_GT(edit->ScrollX(), scroll) << i;
        ExpectCaretShown(edit, edit->SelLength(), "drag " + std::to_string(i));
        selected = edit->SelLength();
        scroll = edit->ScrollX();
    }
    EXPECT_EQ(edit->SelStart(), 0) << "the selection runs from the press";
    // Back past the left edge the selection shrinks and the text comes back.
    for (int i = 0; i < 40 && edit->SelLength() > 0; ++i) {
        PostMessage(edit->Handle(), WM_MOUSEMOVE, MK_LBUTTON, MakeMousePos(area.Left - 10, 10));
        Application->ProcessMessages();
    }
    PostMouseUp(edit, mbLeft, area.Left - 10, 10);
    Application->ProcessMessages();
    EXPECT_EQ(edit->ScrollX(), 0);
    EXPECT_EQ(edit->SelLength(), 0);
    // Moves after the release select nothing.
    PostMessage(edit->Handle(), WM_MOUSEMOVE, 0, MakeMousePos(area.Right + 10, 10));
    Application->ProcessMessages();
    EXPECT_EQ(edit->SelLength(), 0);
}

// Mask edits and password edits scroll by what they show.
TEST_F(EditScrollTest, MaskAndPasswordEditsScrollByWhatTheyShow) {
    auto* mask = Make<TMaskEdit>("me");
    mask->SetBounds(0, 80, 40, 21);
    mask->SetEditMask("9999/99/99;1; ");
    mask->SetFocus();
    SimulateText("20260131");
    ExpectCaretShown(mask, mask->SelStart(), "mask edit after typing");
    EXPECT_GT(mask->ScrollX(), 0);
    SimulateKeyStroke(VK_HOME);
    EXPECT_EQ(mask->ScrollX(), 0);

    edit->SetPasswordChar(u'*');
    edit->SetText("short");
    edit->SetFocus();
    SimulateKeyStroke(VK_END);
    // Five stars fit although the letters might not.
    EXPECT_EQ(edit->ScrollX(), std::max(0, TextWidth(*edit->Font(), "*****") + 1 - Room()));
}

} // namespace
} // namespace std_test
