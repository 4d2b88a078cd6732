// A small form with Chinese captions (a label, an edit, a check box, two
// buttons, a page control with two pages, a report-style list view),
// rendered headless and compared with data/sample-form.png by the tolerant
// difference: hinting may move text edges by a pixel, a missing or
// misplaced control changes a block.
//
// Remake the reference after a deliberate change of the look:
//   KQXR_UPDATE_SNAPSHOTS=1 build/test_platform_window --gtest_filter='Snapshot.*'
// (the test writes data/sample-form.png and is skipped), then look at it.
#include "WindowTestSupport.h"

#include "platform/graphics/Canvas.h"
#include "platform/render/TextLayout.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/ListColumn.h"
#include "platform/stdctrls/ListColumns.h"
#include "platform/stdctrls/ListItem.h"
#include "platform/stdctrls/ListItems.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/PageControl.h"
#include "platform/stdctrls/RadioButton.h"
#include "platform/stdctrls/TabSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormCreation.h"
#include "platform/window/Snapshot.h"

#include <unistd.h>

#include <filesystem>
#include <memory>

using namespace vcl;

namespace {

// Renders one filled dialog without a display and compares whole pictures, with a stored reference
// or with another rendering of the same form. SetUp fixes the font, sizes, texts, active page,
// selected row and focus, since all of these can show in the pixels. The tests then change one
// thing and render again: another hinting must still match, while a hidden control must not and
// another page must change the page's area. The rest check the font behind the Chinese captions
// and the written PNG file.
class Snapshot : public windowtest::PaintTest {
protected:
    void SetUp() override {
        PaintTest::SetUp();
        form.reset(CreateForm<TForm>(nullptr));
        form->SetName("frmSample");
        form->SetCaption("客户应收账款查询");
        form->SetBorderStyle(bsDialog);
        form->SetBounds(0, 0, 420, 330);
        form->SetColor(clBtnFace);
        form->Font()->SetName("宋体");
        // A negative height asks for the size of the characters without the extra leading: 12
        // pixels here.
        form->Font()->SetHeight(-12);

        label = Make<TLabel>("lblCustomer", form.get(), 12, 16, 80, 14);
        // The & is not drawn; it makes the C after it the underlined access key.
        label->SetCaption("客户编号(&C):");
        edit = Make<TEdit>("edCustomer", form.get(), 96, 12, 150, 21);
        edit->SetText("C0001 华东公司");
        check = Make<TCheckBox>("chkNotify", form.get(), 264, 14, 130, 17);
        check->SetCaption("完成后通知");
        check->SetChecked(true);

        pages = Make<TPageControl>("pgMain", form.get(), 8, 44, 398, 210);
        // A width of 0 makes Make leave the bounds alone, because the page control places its own
        // sheets.
        tsCondition = Make<TTabSheet>("tsCondition", pages, 0, 0, 0, 0);
        tsCondition->SetCaption("查询条件");
        tsOption = Make<TTabSheet>("tsOption", pages, 0, 0, 0, 0);
        tsOption->SetCaption("报表选项");
        // Lies on the page that is not active, so it is absent from the reference and appears when
        // the test of the other page switches to it.
        auto* direct = Make<TRadioButton>("rdoDirect", tsOption, 12, 12, 120, 17);
        direct->SetCaption("直接打印");

        list = Make<TListView>("lvCustomers", tsCondition, 6, 6, 374, 168);
        list->SetViewStyle(vsReport);
        list->SetRowSelect(true);
        // The edit holds the focus, not the list; without this the selected row would lose its
        // highlight in the picture.
        list->SetHideSelection(false);
        // The first column shows an item's caption and the later ones its subitems in order, so
        // the columns must match the order in which AddItem fills them.
        AddColumn("编号", 70, taLeftJustify);
        AddColumn("客户名称", 160, taLeftJustify);
        AddColumn("应收金额", 100, taRightJustify);
        AddItem("C0001", "华东公司", "12,500.00");
        AddItem("C0002", "华南贸易", "8,030.50");
        AddItem("C0003", "北方实业", "960.00");
        // Items count from 0: this selects C0002.
        list->Items()->Item(1)->SetSelected(true);
        pages->SetActivePage(tsCondition);

        ok = Make<TButton>("btnOk", form.get(), 246, 266, 75, 25);
        ok->SetCaption("确定");
        ok->SetDefault(true);
        cancel = Make<TButton>("btnCancel", form.get(), 330, 266, 75, 25);
        cancel->SetCaption("取消");
        form->Show();
        // Comes after Show, since a control can take the focus once its form is visible.
        edit->SetFocus();
    }
    void TearDown() override {
        form.reset();
        PaintTest::TearDown();
    }

    // The form owns the control whatever its parent, so releasing the form frees the whole tree. A
    // width of 0 or less means that the parent decides the bounds.
    template <class T> T* Make(const char* name, TWinControl* parent, int x, int y, int w, int h) {
        T* c = new T(form.get());
        c->SetName(name);
        c->SetParent(parent);
        if (w > 0) c->SetBounds(x, y, w, h);
        return c;
    }
    void AddColumn(const char* caption, int width, TAlignment alignment) {
        TListColumn* column = list->Columns()->Add();
        column->SetCaption(caption);
        column->SetWidth(width);
        column->SetAlignment(alignment);
    }
    // The code becomes the item's caption for the first column; name and amount follow as subitems
    // and must be added in this order.
    void AddItem(const char* code, const char* name, const char* amount) {
        TListItem* item = list->Items()->Add();
        item->SetCaption(code);
        item->SubItems()->Add(name);
        item->SubItems()->Add(amount);
    }

    std::unique_ptr<TForm> form;
    TLabel* label = nullptr;
    TEdit* edit = nullptr;
    TCheckBox* check = nullptr;
    TPageControl* pages = nullptr;
    TTabSheet *tsCondition = nullptr, *tsOption = nullptr;
    TListView* list = nullptr;
    TButton *ok = nullptr, *cancel = nullptr;
};

TEST_F(Snapshot, SampleFormMatchesTheReference) {
    render::TPixmap picture = RenderForm(*form);
    // A wrong size ends the test here, before any pixels are compared.
    ASSERT_EQ(picture.Width(), 420);
    ASSERT_EQ(picture.Height(), 330);
    windowtest::ExpectMatchesReference(picture, "sample-form.png");
}

TEST_F(Snapshot, OtherHintingStillMatches) {
    render::TPixmap slight = RenderForm(*form);
    for (render::THinting hinting : {render::THinting::None, render::THinting::Full}) {
        // The pinned hinting stays in force after the loop. The check below is an EXPECT, so even
        // after a mismatch the test goes on to the closing PinFonts(), which puts the default back
        // for later tests.
        windowtest::PinFonts(hinting);
        render::TPixmap other = RenderForm(*form);
        std::string why;
        EXPECT_TRUE(windowtest::SnapshotsMatch(other, slight, &why)) << why;
    }
    windowtest::PinFonts();
}

TEST_F(Snapshot, AMissingControlDoesNotMatch) {
    render::TPixmap reference = RenderForm(*form);
    // One control is hidden at a time and shown again before the next, so it is the sole
    // difference from the reference.
    for (TControl* control : std::initializer_list<TControl*>{check, cancel, label}) {
        control->SetVisible(false);
        std::string why;
        EXPECT_FALSE(windowtest::SnapshotsMatch(RenderForm(*form), reference, &why))
            << control->Name() << " hidden: " << why;
        control->SetVisible(true);
    }
    std::string why;
    // With everything visible again the picture must match, which shows that the mismatches came
    // from the hiding and that it left no trace.
    EXPECT_TRUE(windowtest::SnapshotsMatch(RenderForm(*form), reference, &why)) << why;
}

TEST_F(Snapshot, TheOtherPageShowsWhenItIsActive) {
    render::TPixmap first = RenderForm(*form);
    pages->SetActivePage(tsOption);
    render::TPixmap second = RenderForm(*form);
    // The sheet's bounds count from the page control, whose own place counts from the client area.
    // The picture includes the frame, so border and caption are added as well.
    TRect page = tsCondition->BoundsRect().Offset(pages->Left() + form->Frame().Border,
                                                  pages->Top() + form->Frame().Border + form->Frame().Caption);
    render::TImageDifference d = render::CompareImages(second, first, 48, 1);
    // The list view alone covers 374 * 168 = 62,832 pixels, so a real change of page passes this
    // limit by far.
    EXPECT_GT(d.DifferingPixels, 1000) << "the list view went, the radio button came";
    EXPECT_FALSE(d.DifferingBounds.Intersect(page).IsEmpty());
}

TEST_F(Snapshot, CaptionsAreDrawnInAChineseFont) {
    // The fonts the captions are shaped with, as the form's font names them.
    render::TFontDesc font = FontDescOf(*label->Font());
    // The description keeps the name the form asked for; the layout below tells which family
    // really supplies the glyphs. The two differ on purpose, and the test needs that family
    // installed.
    EXPECT_EQ(font.Name, "宋体");
    render::TTextLayout layout(font, label->Caption());
    std::vector<std::string> families = layout.FontFamilies();
    ASSERT_FALSE(families.empty());
    EXPECT_EQ(families.front(), "Noto Sans CJK SC");
}

TEST_F(Snapshot, SnapshotPngWritesTheFormAtItsSize) {
    // The process id in the name keeps test runs at the same time from overwriting each other's
    // file.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("sample-form-" + std::to_string(getpid()) + ".png"))
                           .string();
    SnapshotPNG(*form, path);
    render::TPixmap written = render::LoadPng(path);
    // The picture is already in memory, so the file can go before the checks.
    std::filesystem::remove(path);
    EXPECT_EQ(written.Width(), form->Width());
    EXPECT_EQ(written.Height(), form->Height());
    EXPECT_TRUE(render::ImagesMatch(written, RenderForm(*form), {}));
    // The directory does not exist, so the file cannot be written, and the failure must reach the
    // caller as an exception.
    EXPECT_THROW(SnapshotPNG(*form, "/nonexistent/dir/form.png"), EInOutError);
}

} // namespace
