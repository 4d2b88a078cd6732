// The sideways scroll of the lines being edited and the list laid out in
// columns, rendered headless with the real fonts: a memo whose lines do not
// wrap scrolled to its caret with both bars, an editable combo box and a
// grid's in-place editor scrolled to the end of a Chinese text, a vsList
// view in columns with its horizontal bar, and small icons arranged at the
// top in rows. Compared with data/sideways-edits.png and, with the grid's
// editor open, data/sideways-grid-editor.png; remake them after a
// deliberate change of the look:
//   KQXR_UPDATE_SNAPSHOTS=1 build/test_platform_window --gtest_filter='SidewaysEditSnapshot.*'
#include "WindowTestSupport.h"

#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/IconOptions.h"
#include "platform/stdctrls/ListItem.h"
#include "platform/stdctrls/ListItems.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/Memo.h"
#include "platform/stdctrls/StringGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormCreation.h"
#include "platform/ui/Input.h"
#include "platform/ui/Keyboard.h"
#include "platform/window/Snapshot.h"

#include <memory>

using namespace vcl;

namespace {

class SidewaysEditSnapshot : public windowtest::FormPaintTest {
protected:
    void SetUp() override {
        PaintTest::SetUp();
        form.reset(CreateForm<TForm>(nullptr));
        form->SetName("frmSideways");
        form->SetCaption("横向滚动");
        form->SetBorderStyle(bsDialog);
        form->SetBounds(0, 0, 520, 330);
        form->SetColor(clBtnFace);
        form->Font()->SetName("宋体");
        form->Font()->SetHeight(-12);

        memo = Make<TMemo>("mmNote", 8, 8, 240, 110);
        memo->SetScrollBars(ssBoth);
        memo->SetWordWrap(false);
        std::vector<std::string> lines;
        for (int i = 0; i < 9; ++i)
            lines.push_back("第" + std::to_string(i + 1) + "行 C000" + std::to_string(i) +
                            " 华东电子有限公司应收账款明细表（二〇二六年度）");
        memo->SetTextLines(lines);

        combo = Make<TComboBox>("cbCustomer", 260, 8, 240, 21);
        combo->Items()->Add("华东电子有限公司");

        grid = Make<TStringGrid>("sgAmounts", 260, 40, 240, 78);
        grid->SetColCount(3);
        grid->SetRowCount(3);
        grid->SetDefaultColWidth(100);
        grid->SetOptions(grid->Options() + TGridOptions{goEditing});
        grid->SetCells(1, 1, "北方实业集团应收账款（含税）合计");

        list = Make<TListView>("lvSchemes", 8, 130, 240, 110);
        list->SetViewStyle(vsList);
        for (int i = 0; i < 24; ++i) list->Items()->Add()->SetCaption("方案" + std::to_string(i));
        list->SetHideSelection(false);

        smallTop = Make<TListView>("lvDepartments", 260, 130, 240, 110);
        smallTop->SetViewStyle(vsSmallIcon);
        smallTop->IconOptions()->SetArrangement(iaTop);
        for (int i = 0; i < 30; ++i) smallTop->Items()->Add()->SetCaption("部门" + std::to_string(i));

        form->Show();
        // The list's chosen item is kept in view: the columns scroll.
        list->SetFocus();
        for (int i = 0; i < 4; ++i) SimulateKeyStroke(VK_RIGHT);
        // The memo keeps its scroll when the combo box takes the focus.
        memo->SetFocus();
        memo->SetCaretPos(TPoint{0, 3});
        SimulateKeyStroke(VK_END);
        combo->SetFocus();
        SimulateText("华东电子有限公司应收账款明细表（二〇二六年度）");
    }
    TMemo* memo = nullptr;
    TComboBox* combo = nullptr;
    TStringGrid* grid = nullptr;
    TListView *list = nullptr, *smallTop = nullptr;
};

TEST_F(SidewaysEditSnapshot, TheScrolledLinesMatchTheReference) {
    ASSERT_GT(memo->LeftPos(), 0);
    ASSERT_TRUE(combo->Focused());
    ASSERT_GT(combo->ScrollX(), 0);
    ASSERT_GT(list->LeftPos(), 0);
    ASSERT_FALSE(list->HorizontalScrollBarRect().IsEmpty());
    ASSERT_FALSE(smallTop->ScrollBarRect().IsEmpty());
    windowtest::ExpectMatchesReference(RenderForm(*form), "sideways-edits.png");
    // The grid's editor opened on a long cell, its end shown; the combo box
    // that lost the focus shows its start.
    grid->SetFocus();
    grid->FocusCell(1, 1);
    SimulateKeyStroke(VK_F2);
    ASSERT_TRUE(grid->EditorMode());
    ASSERT_GT(grid->EditorScrollX(), 0);
    ASSERT_EQ(combo->ScrollX(), 0);
    windowtest::ExpectMatchesReference(RenderForm(*form), "sideways-grid-editor.png");
}

} // namespace
