// Every standard control painted on one form, in its usual states (checked,
// disabled, selected, focused, pressed down, an open popup menu, a dropped
// combo box, the list view's styles), compared with data/controls.png by
// the tolerant difference: a control whose painting goes missing or changes
// its look fails here.
//
// Remake the reference after a deliberate change of the look:
//   KQXR_UPDATE_SNAPSHOTS=1 build/test_platform_window --gtest_filter='Gallery.*'
// and look at it.
#include "WindowTestSupport.h"

#include "platform/stdctrls/BitBtn.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/GroupBox.h"
#include "platform/stdctrls/ImageList.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/ListBox.h"
#include "platform/stdctrls/ListColumn.h"
#include "platform/stdctrls/ListColumns.h"
#include "platform/stdctrls/ListItem.h"
#include "platform/stdctrls/ListItems.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/Memo.h"
#include "platform/stdctrls/MenuItem.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/PopupMenu.h"
#include "platform/stdctrls/RadioButton.h"
#include "platform/stdctrls/RadioGroup.h"
#include "platform/stdctrls/SpeedButton.h"
#include "platform/stdctrls/SpinEdit.h"
#include "platform/stdctrls/StatusBar.h"
#include "platform/stdctrls/StatusPanel.h"
#include "platform/stdctrls/StatusPanels.h"
#include "platform/stdctrls/StringGrid.h"
#include "platform/stdctrls/ToolBar.h"
#include "platform/stdctrls/ToolButton.h"
#include "platform/stdctrls/TreeNode.h"
#include "platform/stdctrls/TreeNodes.h"
#include "platform/stdctrls/TreeView.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormCreation.h"
#include "platform/window/Snapshot.h"

#include <memory>

using namespace vcl;

namespace {

// A 16 x 16 glyph on fuchsia: a framed square of colour with a dark mark.
render::TPixmap Glyph(TColor color) {
    // The fills go from large to small because each covers part of the one before: the colour,
    // laid one pixel inside the black, leaves a black frame one pixel wide, and the navy lands in
    // the middle. The outer two pixels stay fuchsia.
    render::TPixmap p(16, 16, clFuchsia);
    p.FillRect({2, 2, 14, 14}, clBlack);
    p.FillRect({3, 3, 13, 13}, color);
    p.FillRect({6, 6, 10, 10}, clNavy);
    return p;
}

// Each test gets a form of its own, fully built and shown with the menu open, because SetUp calls
// Build and TearDown frees the form.
class Gallery : public windowtest::PaintTest {
protected:
    // The form is the owner of each control whatever its parent, so the returned pointers are
    // borrowed and end with the form. The position counts from the parent's corner: the 10, 20 of
    // the first radio button lies inside its group box.
    template <class T> T* Make(TWinControl* parent, int x, int y, int w, int h) {
        T* c = new T(form.get());
        c->SetParent(parent);
        c->SetBounds(x, y, w, h);
        return c;
    }

    // The controls and their states come first; showing the form, giving the focus and opening the
    // menu come last, in that order. Moving a control or changing its state here can make the
    // comparison with the reference picture fail.
    void Build() {
        form.reset(CreateForm<TForm>(nullptr));
        form->SetName("frmGallery");
        form->SetCaption("控件一览");
        form->SetBorderStyle(bsSingle);
        form->SetBounds(0, 0, 640, 520);
        form->Font()->SetName("宋体");
        form->Font()->SetHeight(-12);
        TForm* f = form.get();

        // One list serves the tool bar, the list views and the menu. Its indices follow the order
        // of the Add calls: 0 lime, 1 yellow, 2 aqua.
        auto* images = new TImageList(f);
        images->Add(Glyph(clLime));
        images->Add(Glyph(clYellow));
        images->Add(Glyph(clAqua));

        // Tool bar along the top.
        auto* bar = Make<TToolBar>(f, 0, 0, 640, 26);
        bar->SetAlign(alTop);
        bar->SetFlat(true);
        bar->SetImages(images);
        for (int i = 0; i < 4; ++i) {
            auto* b = new TToolButton(f);
            b->SetParent(bar);
            if (i == 2) {
                b->SetStyle(tbsSeparator);
                b->SetWidth(8);
                continue;
            }
            // The separator at 2 has no image, so button 3 takes image 2; the list ends there and
            // i itself would be out of range.
            b->SetImageIndex(i == 3 ? 2 : i);
            if (i == 1) {
                b->SetStyle(tbsCheck);
                b->SetDown(true);
            }
            if (i == 3) b->SetEnabled(false);
        }

        // Labels and edits.
        Make<TLabel>(f, 10, 36, 60, 14)->SetCaption("编号(&N):");
        auto* dim = Make<TLabel>(f, 10, 60, 60, 14);
        dim->SetCaption("不可用");
        dim->SetEnabled(false);
        auto* edit = Make<TEdit>(f, 76, 32, 120, 21);
        edit->SetText("C0001");
        auto* off = Make<TEdit>(f, 76, 56, 120, 21);
        off->SetText("已停用");
        off->SetEnabled(false);
        auto* mask = Make<TMaskEdit>(f, 206, 32, 100, 21);
        // The 1 in the second field makes the slashes part of the text, so the text set on the
        // next line includes them.
        mask->SetEditMask("9999/99/99;1;_");
        mask->SetText("2024/01/31");
        auto* spin = Make<TSpinEdit>(f, 206, 56, 100, 21);
        spin->SetMaxValue(99);
        spin->SetValue(5);

        // Combo boxes and lists.
        auto* combo = Make<TComboBox>(f, 316, 32, 140, 21);
        combo->SetStyle(csDropDownList);
        combo->Items()->Add("人民币");
        combo->Items()->Add("美元");
        combo->Items()->Add("港币");
        combo->SetItemIndex(0);
        auto* dropped = Make<TComboBox>(f, 466, 32, 160, 21);
        dropped->Items()->Add("日报表");
        dropped->Items()->Add("月报表");
        dropped->Items()->Add("年报表");
        dropped->SetItemIndex(1);
        // The space below this box, down to the buttons at y 140, holds no other control and
        // leaves room for the open list.
        dropped->SetDroppedDown(true);
        auto* list = Make<TListBox>(f, 316, 60, 140, 70);
        list->Items()->Add("华东区");
        list->Items()->Add("华南区");
        list->Items()->Add("华北区");
        list->SetItemIndex(1);
        auto* memo = Make<TMemo>(f, 10, 84, 296, 46);
        memo->SetScrollBars(ssVertical);
        memo->SetText("第一行备注\r\n第二行 notes");

        // Marks.
        auto* c1 = Make<TCheckBox>(f, 10, 140, 100, 17);
        c1->SetCaption("已审核");
        c1->SetChecked(true);
        Make<TCheckBox>(f, 10, 160, 100, 17)->SetCaption("未审核");
        auto* c3 = Make<TCheckBox>(f, 10, 180, 100, 17);
        c3->SetAllowGrayed(true);
        c3->SetState(cbGrayed);
        c3->SetCaption("部分");
        auto* c4 = Make<TCheckBox>(f, 10, 200, 100, 17);
        c4->SetCaption("不可用");
        c4->SetChecked(true);
        c4->SetEnabled(false);
        auto* group = Make<TGroupBox>(f, 120, 136, 140, 84);
        group->SetCaption("打印方式");
        auto* r1 = Make<TRadioButton>(group, 10, 20, 110, 17);
        r1->SetCaption("直接打印");
        r1->SetChecked(true);
        Make<TRadioButton>(group, 10, 40, 110, 17)->SetCaption("预览");
        auto* r3 = Make<TRadioButton>(group, 10, 60, 110, 17);
        r3->SetCaption("传真");
        r3->SetEnabled(false);
        auto* radios = Make<TRadioGroup>(f, 270, 136, 186, 84);
        radios->SetCaption("日期格式");
        radios->Items()->Add("YYYY/MM/DD");
        radios->Items()->Add("MM/DD/YYYY");
        radios->SetItemIndex(0);

        // Buttons and panels.
        auto* ok = Make<TBitBtn>(f, 466, 140, 80, 25);
        ok->SetCaption("确定");
        ok->SetGlyph(Glyph(clLime));
        ok->SetDefault(true);
        auto* no = Make<TBitBtn>(f, 552, 140, 80, 25);
        no->SetCaption("取消");
        no->SetGlyph(Glyph(clRed));
        no->SetEnabled(false);
        auto* flat = Make<TSpeedButton>(f, 466, 172, 23, 23);
        flat->SetFlat(true);
        flat->SetGlyph(Glyph(clYellow));
        auto* down = Make<TSpeedButton>(f, 494, 172, 23, 23);
        // A speed button can stay down only as a member of a group, so the non-zero group index
        // has to precede SetDown.
        down->SetGroupIndex(1);
        down->SetGlyph(Glyph(clAqua));
        down->SetDown(true);
        auto* number = Make<TSpeedButton>(f, 522, 172, 23, 23);
        number->SetCaption("8");
        auto* raised = Make<TPanel>(f, 552, 172, 80, 23);
        raised->SetCaption("面板");
        auto* lowered = Make<TPanel>(f, 466, 200, 166, 20);
        lowered->SetBevelOuter(bvLowered);
        lowered->SetCaption("凹面板");

        // List view styles, a grid and a tree.
        auto* report = Make<TListView>(f, 10, 228, 300, 90);
        report->SetViewStyle(vsReport);
        report->SetSmallImages(images);
        report->SetGridLines(true);
        report->SetCheckboxes(true);
        // The first column shows an item's caption and the second its first sub-item, so two
        // columns match the single SubItems entry of each item below.
        for (const char* caption : {"编号", "名称"}) {
            TListColumn* col = report->Columns()->Add();
            col->SetCaption(caption);
            col->SetWidth(120);
        }
        for (int i = 0; i < 3; ++i) {
            TListItem* item = report->Items()->Add();
            item->SetCaption("D0" + std::to_string(i + 1));
            item->SubItems()->Add(i == 0 ? "业务部" : i == 1 ? "财务部" : "仓储部");
            item->SetImageIndex(i);
            item->SetChecked(i == 0);
        }
        report->Items()->Item(0)->SetSelected(true);
        auto* icons = Make<TListView>(f, 320, 228, 150, 90);
        icons->SetViewStyle(vsIcon);
        // The icon style draws from the large images and the small icon style from the small ones;
        // here both are the same 16 x 16 list.
        icons->SetLargeImages(images);
        for (const char* caption : {"方案一", "方案二"}) {
            TListItem* item = icons->Items()->Add();
            item->SetCaption(caption);
            item->SetImageIndex(0);
        }
        auto* small = Make<TListView>(f, 480, 228, 150, 90);
        small->SetViewStyle(vsSmallIcon);
        small->SetSmallImages(images);
        for (const char* caption : {"客户", "部门", "业务员"}) {
            TListItem* item = small->Items()->Add();
            item->SetCaption(caption);
            item->SetImageIndex(1);
        }
        auto* grid = Make<TStringGrid>(f, 10, 326, 300, 100);
        // Three columns of 90 and four rows of 22 take 270 x 88, inside the 300 x 100 bounds.
        // Cells are addressed column first, then row; row 0 holds the headings, and the last row
        // stays empty.
        grid->SetColCount(3);
        grid->SetRowCount(4);
        grid->SetDefaultColWidth(90);
        grid->SetDefaultRowHeight(22);
        grid->SetCells(0, 0, "收件人");
        grid->SetCells(1, 0, "手机");
        grid->SetCells(2, 0, "邮件");
        grid->SetCells(0, 1, "张三");
        grid->SetCells(1, 1, "13800000000");
        grid->SetCells(0, 2, "李四");
        auto* tree = Make<TTreeView>(f, 320, 326, 150, 100);
        TTreeNode* root = tree->Items()->Add(nullptr, "全部客户");
        tree->Items()->AddChild(root, "华东区");
        tree->Items()->AddChild(root, "华南区");
        root->SetExpanded(true);
        tree->SetSelected(root);

        // The popup menu, open at a point of the form.
        menu = new TPopupMenu(f);
        menu->SetImages(images);
        // The dash becomes a separator and still takes index 2, so the disabled item is number 3
        // and the one that gets a submenu is number 4.
        for (const char* caption : {"确认并退出(&X)", "确认不退出(&N)", "-", "清除(&C)", "打印方式"}) {
            auto* item = new TMenuItem(f);
            item->SetCaption(caption);
            menu->Items()->Add(item);
        }
        menu->Items()->Items(0)->SetImageIndex(0);
        menu->Items()->Items(1)->SetChecked(true);
        menu->Items()->Items(3)->SetEnabled(false);
        menu->Items()->Items(3)->SetShortCut(ShortCut(VK_DELETE, {ssCtrl}));
        auto* sub = new TMenuItem(f);
        sub->SetCaption("直接打印");
        menu->Items()->Items(4)->Add(sub);

        auto* status = Make<TStatusBar>(f, 0, 0, 640, 20);
        status->SetAlign(alBottom);
        for (const char* text : {"就绪", "用户: admin"}) {
            TStatusPanel* panel = status->Panels()->Add();
            panel->SetText(text);
            panel->SetWidth(160);
        }
        // Show comes before SetFocus, since a control on a hidden form can't take the focus, and
        // before Popup, whose point is worked out from where the form stands.
        form->Show();
        edit->SetFocus();
        TPoint origin = form->ClientOrigin();
        // Popup takes screen coordinates, so the client origin is added. From x 484 at most 156
        // pixels remain to the right edge, fewer than the menu needs; the closed-menu test relies
        // on its being pushed left.
        menu->Popup(origin.X + 484, origin.Y + 330);
    }

    void SetUp() override {
        PaintTest::SetUp();
        Build();
    }
    void TearDown() override {
        // The form goes before the base class tears down, the reverse of SetUp, so its controls
        // are freed while the base fixture's set-up still stands.
        form.reset();
        PaintTest::TearDown();
    }

    std::unique_ptr<TForm> form;
    // Borrowed: the form owns the menu, and the pointer is dead after form.reset().
    TPopupMenu* menu = nullptr;
};

TEST_F(Gallery, EveryControlPaintsAsTheReference) {
    render::TPixmap picture = RenderForm(*form);
    ASSERT_EQ(picture.Width(), 640);
    windowtest::ExpectMatchesReference(picture, "controls.png");
}

TEST_F(Gallery, AClosedMenuLeavesNothingBehind) {
    // The picture with the menu has to be taken first, as nothing opens the menu again after
    // CloseMenu.
    render::TPixmap open = RenderClient(*form);
    menu->CloseMenu();
    render::TPixmap closed = RenderClient(*form);
    render::TImageDifference d = render::CompareImages(closed, open, 48, 0);
    TRect box = d.DifferingBounds;
    // Without this a menu that was never painted, or never went, would leave two equal pictures,
    // and the bounds checked below would mean nothing.
    EXPECT_GT(d.DifferingPixels, 500) << "the menu went";
    TPoint origin = form->ClientOrigin();
    // The popup point is in screen coordinates and the pictures in client ones, so the origin is
    // taken off, which leaves 330. A difference anywhere above the menu would raise the top of the
    // box and fail here.
    EXPECT_EQ(box.Top, menu->PopupPoint().Y - origin.Y);
    // Too wide to open at its point, it was moved back inside the form.
    EXPECT_LT(box.Left, menu->PopupPoint().X - origin.X);
    // The right edge of the box is one past its last pixel, so equality means the menu ends flush
    // with the client area.
    EXPECT_EQ(box.Right, form->ClientWidth());
}

} // namespace
