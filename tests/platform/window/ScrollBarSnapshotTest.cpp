// The scroll bars as drawn, rendered headless with the real fonts: a report
// list view wider than its columns scrolled sideways (both bars, the header
// moved with the rows), a string grid with both bars and its fixed row and
// column in place, icons and small icons arranged at the left with a
// horizontal bar, and a
// Chinese text wider than its edit scrolled to the caret. Compared with
// data/scroll-bars.png; remake it after a deliberate change of the look:
//   KQXR_UPDATE_SNAPSHOTS=1 build/test_platform_window --gtest_filter='ScrollBarSnapshot.*'
#include "WindowTestSupport.h"

#include "platform/graphics/Canvas.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/IconOptions.h"
#include "platform/stdctrls/ListColumn.h"
#include "platform/stdctrls/ListColumns.h"
#include "platform/stdctrls/ListItem.h"
#include "platform/stdctrls/ListItems.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/StringGrid.h"
#include "platform/stdctrls/TextMeasure.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormCreation.h"
#include "platform/ui/Input.h"
#include "platform/ui/Keyboard.h"
#include "platform/window/Snapshot.h"

#include <memory>

using namespace vcl;

namespace {

class ScrollBarSnapshot : public windowtest::FormPaintTest {
protected:
    void SetUp() override {
        PaintTest::SetUp();
        form.reset(CreateForm<TForm>(nullptr));
        form->SetName("frmScroll");
        form->SetCaption("滚动条");
        form->SetBorderStyle(bsDialog);
        form->SetBounds(0, 0, 520, 345);
        form->SetColor(clBtnFace);
        form->Font()->SetName("宋体");
        form->Font()->SetHeight(-12);

        report = Make<TListView>("lvReport", 8, 8, 240, 120);
        report->SetViewStyle(vsReport);
        report->SetRowSelect(true);
        report->SetHideSelection(false);
        const char* captions[] = {"客户编号", "客户名称", "部门", "业务员", "应收金额"};
        for (const char* caption : captions) {
            TListColumn* column = report->Columns()->Add();
            column->SetCaption(caption);
            column->SetWidth(90);
        }
        for (int i = 0; i < 12; ++i) {
            TListItem* item = report->Items()->Add();
            item->SetCaption("C000" + std::to_string(i));
            item->SubItems()->Add(i % 2 == 0 ? "华东电子有限公司" : "北方实业集团");
            item->SubItems()->Add("销售一部");
            item->SubItems()->Add("张三");
            item->SubItems()->Add(std::to_string(1000 + i * 37) + ".00");
        }
        report->Items()->Item(4)->SetSelected(true);
        report->SetLeftPos(100);
        report->SetTopIndex(2);

        grid = Make<TStringGrid>("sgGrid", 260, 8, 240, 120);
        grid->SetColCount(8);
        grid->SetRowCount(12);
        grid->SetDefaultRowHeight(18);
        grid->SetScrollBars(ssBoth);
        for (int c = 0; c < 8; ++c) grid->SetCells(c, 0, "列" + std::to_string(c));
        for (int r = 1; r < 12; ++r) grid->SetCells(0, r, std::to_string(r));
        for (int r = 1; r < 12; ++r)
            for (int c = 1; c < 8; ++c) grid->SetCells(c, r, std::to_string(r * 10 + c));
        grid->FocusCell(6, 9);

        icons = Make<TListView>("lvIcons", 8, 140, 240, 160);
        icons->SetViewStyle(vsIcon);
        icons->IconOptions()->SetArrangement(iaLeft);
        for (int i = 0; i < 14; ++i) icons->Items()->Add()->SetCaption("项目" + std::to_string(i));
        icons->SetLeftPos(1);

        smallIcons = Make<TListView>("lvSmall", 260, 205, 240, 95);
        smallIcons->SetViewStyle(vsSmallIcon);
        smallIcons->IconOptions()->SetArrangement(iaLeft);
        for (int i = 0; i < 14; ++i) smallIcons->Items()->Add()->SetCaption("部门" + std::to_string(i));

        edit = Make<TEdit>("edName", 260, 140, 150, 21);
        edit->SetText("华东电子有限公司应收账款明细表（二〇二六年度）");
        shortEdit = Make<TEdit>("edCode", 260, 172, 150, 21);
        shortEdit->SetText("华东电子有限公司应收账款明细表（二〇二六年度）");
        form->Show();
        edit->SetFocus();
        SimulateKeyStroke(VK_END);
    }
    TListView *report = nullptr, *icons = nullptr, *smallIcons = nullptr;
    TStringGrid* grid = nullptr;
    TEdit *edit = nullptr, *shortEdit = nullptr;
};

TEST_F(ScrollBarSnapshot, BarsMatchTheReference) {
    ASSERT_FALSE(report->HorizontalScrollBarRect().IsEmpty());
    ASSERT_FALSE(report->ScrollBarRect().IsEmpty());
    ASSERT_FALSE(grid->HorizontalScrollBarRect().IsEmpty());
    ASSERT_FALSE(icons->HorizontalScrollBarRect().IsEmpty());
    ASSERT_FALSE(smallIcons->HorizontalScrollBarRect().IsEmpty());
    windowtest::ExpectMatchesReference(RenderForm(*form), "scroll-bars.png");
}

// With the rendering layer running, the edit measures the Chinese text with
// the real font: the end shown is where the canvas puts it, and the edit
// that lost the focus shows the start.
TEST_F(ScrollBarSnapshot, TheEditScrollsByTheRealFont) {
    render::TPixmap picture(10, 10);
    TCanvas canvas(picture);
    canvas.Font()->Assign(edit->Font());
    const int drawn = canvas.TextWidth(edit->Text());
    EXPECT_EQ(TextWidth(*edit->Font(), edit->Text()), drawn);
    EXPECT_EQ(edit->ScrollX(), drawn + 1 - edit->LineArea().Width());
    EXPECT_EQ(shortEdit->ScrollX(), 0);
    shortEdit->SetFocus();
    EXPECT_EQ(edit->ScrollX(), 0) << "the start again on leaving";
}

} // namespace
