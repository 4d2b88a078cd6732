// String grids: the current cell moved by code and by the user and refused
// by OnSelectCell, cells edited in place (typing, Escape, OnSetEditText),
// the size changing under the texts, and the errors.
#include "platform/stdctrls/StringGrid.h"
#include "tests/platform/stdctrls/StdTestSupport.h"

namespace std_test {
namespace {

class GridTest : public StdCtrlsTest {
protected:
    void SetUp() override {
        StdCtrlsTest::SetUp();
        grid = Make<TStringGrid>("sg");
        grid->SetColCount(3);
        grid->SetRowCount(3);
        grid->OnSelectCell = MakeEvent<&TEventLog::SelectCell>(log);
        grid->OnSetEditText = MakeEvent<&TEventLog::SetEditText>(log);
        form->Show();
        grid->SetFocus();
    }
    TStringGrid* grid = nullptr;
};

TEST_F(GridTest, MovesAreAskedAndCanBeRefused) {
    struct Case {
        const char* Name;
        bool Allow;
        int Col, Row;
    };
    const Case cases[] = {{"allowed", true, 2, 1}, {"refused", false, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        log->Allow = true;
        grid->FocusCell(1, 1);
        log->Log.clear();
        log->Allow = c.Allow;
        SimulateKeyStroke(VK_RIGHT);
        EXPECT_EQ(grid->Col(), c.Col);
        EXPECT_EQ(grid->Row(), c.Row);
        EXPECT_EQ(log->Log, (std::vector<std::string>{"selectcell:sg:2,1"}));
    }
    log->Allow = true;
    TRect cell = grid->CellRect(2, 2);
    SimulateClick(grid, cell.Left + 2, cell.Top + 2);
    EXPECT_EQ(grid->Row(), 2);
    // Fixed cells and cells outside cannot be current.
    EXPECT_THROW(grid->SetCol(0), EInvalidGridOperation);
    EXPECT_THROW(grid->SetRow(3), EInvalidGridOperation);
    EXPECT_THROW(grid->SetFixedCols(3), EInvalidGridOperation);
    EXPECT_THROW(grid->Cells(5, 0), EInvalidGridOperation);
}

TEST_F(GridTest, CellsAreEditedInPlace) {
    grid->SetCells(1, 1, "old");
    grid->FocusCell(1, 1);
    SimulateText("ab"); // without goEditing: nothing
    EXPECT_FALSE(grid->EditorMode());

    grid->SetOptions(grid->Options() + TGridOptions{goEditing});
    log->Log.clear();
    SimulateText("ab"); // the first character replaces the text
    EXPECT_TRUE(grid->EditorMode());
    EXPECT_EQ(grid->Cells(1, 1), "ab");
    EXPECT_EQ(log->Log, (std::vector<std::string>{"setedit:sg:1,1=a", "setedit:sg:1,1=ab"}));
    SimulateKeyStroke(VK_ESCAPE); // back to the text before
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(grid->Cells(1, 1), "old");

    SimulateKeyStroke(VK_F2); // opens on the text, caret at its end
    SimulateText("er");
    SimulateKeyStroke(VK_DOWN); // moving closes the editor and keeps the text
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(grid->Cells(1, 1), "older");
    EXPECT_EQ(grid->Row(), 2);
    // Row selection forbids editing.
    grid->SetOptions(grid->Options() + TGridOptions{goRowSelect});
    grid->SetEditorMode(true);
    EXPECT_FALSE(grid->EditorMode());
}

// A cell written by code while its editor is open (a lookup writing the
// picked value): the editor shows the new text, typing goes on from it and
// Escape keeps it. Another cell's write leaves the editor alone.
TEST_F(GridTest, WritingTheEditedCellUpdatesTheOpenEditor) {
    grid->SetOptions(grid->Options() + TGridOptions{goEditing});
    grid->SetCells(1, 1, "C01");
    grid->FocusCell(1, 1);
    SimulateKeyStroke(VK_F2);
    ASSERT_TRUE(grid->EditorMode());
    grid->SetCells(2, 1, "other");
    EXPECT_EQ(grid->EditorText(), "C01");
    grid->SetCells(1, 1, "P99");
    EXPECT_EQ(grid->EditorText(), "P99");
    SimulateKeyStroke(VK_END);
    SimulateText("7");
    EXPECT_EQ(grid->Cells(1, 1), "P997");
    SimulateKeyStroke(VK_ESCAPE);
    EXPECT_EQ(grid->Cells(1, 1), "P99");
}

// FixedCols 0 (as a form file sets it) starts the current cell and the
// first visible column at column 0; so does FixedRows for the rows.
TEST_F(GridTest, ANewFixedCountStartsAtTheFirstNonFixedCell) {
    struct Case {
        int FixedCols, FixedRows;
    };
    const Case cases[] = {{0, 1}, {1, 0}, {0, 0}, {2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.FixedCols << "," << c.FixedRows);
        grid->SetFixedCols(1);
        grid->SetFixedRows(1);
        grid->SetFixedCols(c.FixedCols);
        grid->SetFixedRows(c.FixedRows);
        EXPECT_EQ(grid->Col(), c.FixedCols);
        EXPECT_EQ(grid->LeftCol(), c.FixedCols);
        EXPECT_EQ(grid->Row(), c.FixedRows);
        EXPECT_EQ(grid->TopRow(), c.FixedRows);
        EXPECT_EQ(grid->CellRect(c.FixedCols, c.FixedRows).Left, c.FixedCols == 0 ? 0 : 65 * c.FixedCols);
    }
}

TEST_F(GridTest, TabMovesThroughTheCellsWithGoTabs) {
    grid->SetOptions(grid->Options() + TGridOptions{goTabs});
    grid->FocusCell(2, 1);
    SimulateKeyStroke(VK_TAB);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Row(), 2);
    SimulateKeyStroke(VK_TAB, {ssShift});
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 1);
}

TEST_F(GridTest, TextsFollowTheSize) {
    grid->SetCells(2, 2, "corner");
    grid->SetCells(0, 1, "head");
    grid->SetRowCount(4); // the module appends rows at the end
    EXPECT_EQ(grid->Cells(2, 2), "corner");
    EXPECT_EQ(grid->Cells(2, 3), "");
    grid->SetColCount(2);
    EXPECT_EQ(grid->Cells(0, 1), "head");
    EXPECT_THROW(grid->Cells(2, 2), EInvalidGridOperation);
    grid->SetColCount(1); // fewer columns than fixed ones lower FixedCols
    EXPECT_EQ(grid->FixedCols(), 0);
}

} // namespace
} // namespace std_test
