// Open popups over a form (headless, painting started): a popup menu takes
// the keys and the mouse while open — Down and Enter choose, Escape and a
// press outside close — and a dropped combo box's list picks a row.
#include "WindowTestSupport.h"

#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/MenuItem.h"
#include "platform/stdctrls/MenuPaint.h"
#include "platform/stdctrls/PopupMenu.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormCreation.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/window/FormPainter.h"
#include "platform/window/PopupLayer.h"

#include <memory>

using namespace vcl;

namespace {

// Opens a popup menu or a combo box's list over a shown form and drives it by handing keys and
// mouse points straight to a popup layer. The layer is given the form and finds the open popup
// itself; its answer tells whether the popup took the input or the form may have it. A menu choice
// comes back through the items' click handler, which logs the caption, and a list choice through
// the combo box's item index.
struct TChoices : TComponent {
    using TComponent::TComponent;
    std::vector<std::string> Log;
    // The cast is unchecked, so this handler may be attached to menu items alone.
    void Chosen(TObject* sender) { Log.push_back(static_cast<TMenuItem*>(sender)->Caption()); }
};

class PopupLayerTest : public windowtest::PaintTest {
protected:
    void SetUp() override {
        PaintTest::SetUp();
        form.reset(CreateForm<TForm>(nullptr));
        form->SetBorderStyle(bsNone);
        form->SetBounds(0, 0, 300, 200);
        choices = new TChoices(form.get());
        menu = new TPopupMenu(form.get());
        // The "-" becomes a separating line but still counts as an item: the indexes are 0 新增, 1
        // the line, 2 删除, 3 修改.
        for (const char* caption : {"新增", "-", "删除", "修改"}) {
            auto* item = new TMenuItem(form.get());
            item->SetCaption(caption);
            item->OnClick = MakeEvent<&TChoices::Chosen>(choices);
            menu->Items()->Add(item);
        }
        // Disables 删除, so the keyboard test has an item that can be highlighted but not chosen.
        menu->Items()->Items(2)->SetEnabled(false);
        combo = new TComboBox(form.get());
        combo->SetParent(form.get());
        combo->SetBounds(10, 150, 120, 21);
        combo->SetStyle(csDropDownList);
        for (const char* text : {"甲", "乙", "丙"}) combo->Items()->Add(text);
        form->Show();
        painter = TPaintManager::Instance().PainterFor(*form, true);
    }
    void TearDown() override {
        form.reset();
        PaintTest::TearDown();
    }

    // A point of the menu's item, in the form's client pixels.
    TPoint ItemPoint(int index) {
        // Lays the menu out again from the same items and font to learn where a row lies. The
        // row's bounds count from the menu's corner and the popup point is in screen pixels, so
        // the form's client origin is taken off; 5 and 3 pixels more land inside the row.
        TMenuBox box = LayoutMenuBox(*menu->Items(), *Screen->MenuFont(), nullptr);
        TRect r = box.BoundsOf(menu->Items()->Items(index));
        TPoint o = form->ClientOrigin();
        return {menu->PopupPoint().X - o.X + r.Left + 5, menu->PopupPoint().Y - o.Y + r.Top + 3};
    }
    // Popup takes screen pixels; adding the client origin puts the menu's corner at 20,20 of the
    // form.
    void OpenMenu() {
        TPoint o = form->ClientOrigin();
        menu->Popup(o.X + 20, o.Y + 20);
    }

    std::unique_ptr<TForm> form;
    TChoices* choices = nullptr;
    TPopupMenu* menu = nullptr;
    TComboBox* combo = nullptr;
    TFormPainter* painter = nullptr;
    TPopupLayer layer;
};

TEST_F(PopupLayerTest, KeysMoveOverEnabledItemsAndChoose) {
    EXPECT_FALSE(layer.Key(*form, VK_DOWN)) << "nothing open: the key is the form's";
    OpenMenu();
    ASSERT_TRUE(layer.HasPopup(*form));
    EXPECT_TRUE(layer.Key(*form, VK_DOWN));  // 新增
    EXPECT_TRUE(layer.Key(*form, VK_DOWN));  // the line is skipped: 删除
    // The key is still taken and the menu stays open, which is why the next Down can move on from
    // here.
    EXPECT_TRUE(layer.Key(*form, VK_RETURN)); // disabled: nothing
    EXPECT_TRUE(choices->Log.empty());
    EXPECT_TRUE(layer.Key(*form, VK_DOWN)); // 修改
    EXPECT_TRUE(layer.Key(*form, VK_RETURN));
    EXPECT_EQ(choices->Log, (std::vector<std::string>{"修改"}));
    EXPECT_FALSE(menu->IsOpen());
    OpenMenu();
    EXPECT_TRUE(layer.Key(*form, VK_ESCAPE));
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_TRUE(choices->Log.size() == 1);
}

TEST_F(PopupLayerTest, TheMouseHighlightsChoosesAndClosesOutside) {
    OpenMenu();
    layer.Draw(*painter);
    EXPECT_TRUE(layer.Mouse(*form, ItemPoint(0), WM_MOUSEMOVE));
    EXPECT_TRUE(painter->Dirty()) << "the highlight is repainted";
    EXPECT_TRUE(layer.Mouse(*form, ItemPoint(0), WM_LBUTTONDOWN));
    EXPECT_TRUE(layer.Mouse(*form, ItemPoint(0), WM_LBUTTONUP));
    EXPECT_EQ(choices->Log, (std::vector<std::string>{"新增"}));
    OpenMenu();
    // Close to the form's lower right corner, far from the menu opened at 20,20. The same press is
    // repeated once the menu is closed and must then be refused.
    EXPECT_TRUE(layer.Mouse(*form, TPoint{290, 190}, WM_LBUTTONDOWN)) << "the press outside is taken";
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_EQ(choices->Log.size(), 1u);
    EXPECT_FALSE(layer.Mouse(*form, TPoint{290, 190}, WM_LBUTTONDOWN)) << "closed: the form's again";
}

TEST_F(PopupLayerTest, ADroppedComboListPicksARow) {
    // The combo box ends at 150 + 21 = 171, which leaves 29 pixels of the form below it.
    combo->SetDroppedDown(true);
    TRect covered = layer.Draw(*painter);
    // The form is 200 high: the list does not fit below and opens above.
    EXPECT_EQ(covered.Bottom, combo->Top());
    // Nothing is selected yet, so the first Down goes to row 0 and the second to row 1, which
    // Enter takes.
    EXPECT_TRUE(layer.Key(*form, VK_DOWN));
    EXPECT_TRUE(layer.Key(*form, VK_DOWN));
    EXPECT_TRUE(layer.Key(*form, VK_RETURN));
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_FALSE(combo->DroppedDown());
    combo->SetDroppedDown(true);
    covered = layer.Draw(*painter);
    // The list has a one-pixel edge and three equal rows. With a height of 50, the third row
    // starts at 1 + 2 * 48 / 3 = 33, and 2 more pixels give 35, safely inside it.
    TPoint third{covered.Left + 10, covered.Top + 1 + 2 * (covered.Height() - 2) / 3 + 2};
    // The release alone picks the row; no press has to come before it.
    EXPECT_TRUE(layer.Mouse(*form, third, WM_LBUTTONUP));
    EXPECT_EQ(combo->ItemIndex(), 2);
}

// A list longer than DropDownCount scrolls: the keys keep the highlighted
// row in view, the wheel and the scroll bar move it, and a click picks the
// row under the pointer in the scrolled list.
TEST_F(PopupLayerTest, ALongComboListScrolls) {
    combo->SetBounds(10, 10, 120, 21);
    combo->Items()->Clear();
    for (int i = 0; i < 20; ++i) combo->Items()->Add("row " + std::to_string(i));
    combo->SetDropDownCount(5);
    combo->SetItemIndex(12);
    combo->SetDroppedDown(true);
    TRect covered = layer.Draw(*painter);
    const int rowHeight = (covered.Height() - 2) / 5;
    auto rowAt = [&](int visibleRow) {
        return TPoint{covered.Left + 10, covered.Top + 1 + visibleRow * rowHeight + rowHeight / 2};
    };
    // Opened on its choice: row 12 is in view, so the first row shown is 8.
    EXPECT_TRUE(layer.Mouse(*form, rowAt(0), WM_LBUTTONUP));
    EXPECT_EQ(combo->ItemIndex(), 8);
    combo->SetDroppedDown(true);
    covered = layer.Draw(*painter);
    EXPECT_TRUE(layer.Key(*form, VK_END));
    EXPECT_TRUE(layer.Wheel(*form, rowAt(0), 1)); // three rows up: 12..16 shown
    EXPECT_TRUE(layer.Key(*form, VK_HOME));       // back to the top
    EXPECT_TRUE(layer.Key(*form, VK_NEXT));       // row 5, the last in view: 1..5
    EXPECT_TRUE(layer.Mouse(*form, rowAt(0), WM_LBUTTONUP));
    EXPECT_EQ(combo->ItemIndex(), 1);
    // The scroll bar's down arrow, then the first row.
    combo->SetDroppedDown(true);
    covered = layer.Draw(*painter);
    combo->SetItemIndex(0);
    TPoint down{covered.Right - 1 - ScrollBarWidth / 2, covered.Bottom - 4};
    EXPECT_TRUE(layer.Mouse(*form, down, WM_LBUTTONDOWN));
    EXPECT_TRUE(combo->DroppedDown()) << "a press on the bar keeps the list open";
    EXPECT_TRUE(layer.Mouse(*form, rowAt(0), WM_LBUTTONUP));
    EXPECT_EQ(combo->ItemIndex(), 2) << "the list opened at 0 and scrolled one row";
    EXPECT_FALSE(layer.Wheel(*form, rowAt(0), 1)) << "closed: the wheel is the form's";
}

TEST(MenuText, ShortCutsReadAsThePlatformWritesThem) {
    EXPECT_EQ(ShortCutToText(ShortCut(VK_S, {ssCtrl})), "Ctrl+S");
    EXPECT_EQ(ShortCutToText(ShortCut(VK_F2, {})), "F2");
    // The modifiers are a set without an order, so it is the text function that puts Shift before
    // Ctrl.
    EXPECT_EQ(ShortCutToText(ShortCut(VK_DELETE, {ssShift, ssCtrl})), "Shift+Ctrl+Del");
    EXPECT_EQ(ShortCutToText(scNone), "");
}

} // namespace
