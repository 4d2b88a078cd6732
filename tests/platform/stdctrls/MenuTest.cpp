// Menus: radio items of a group, the tree of items, a popup opened by a
// right click and closed by clicking an item, disabled items, short cuts.
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/MainMenu.h"
#include "platform/stdctrls/PopupMenu.h"
#include "tests/platform/stdctrls/StdTestSupport.h"

namespace std_test {
namespace {

class MenuTest : public StdCtrlsTest {
protected:
    // The form is the owner, so the item can be found there by name, while the menu becomes its
    // parent. This makes a top-level item; a sub-item needs another item as its parent component.
    TMenuItem* Item(TMenu* menu, const std::string& name, const std::string& caption) {
        auto* item = new TMenuItem(form.get());
        item->SetName(name);
        item->SetCaption(caption);
        item->SetParentComponent(menu); // as a form file nests it
        return item;
    }
};

TEST_F(MenuTest, CheckingARadioItemUnchecksItsGroup) {
    auto* menu = new TPopupMenu(form.get());
    std::vector<TMenuItem*> items;
    for (const char* name : {"N7", "N8", "N9", "N10"}) {
        TMenuItem* item = Item(menu, name, name);
        item->SetRadioItem(true);
        items.push_back(item);
    }
    // The other three keep the default group index, so they form one group and N10 stands alone in
    // group 1.
    items[3]->SetGroupIndex(1); // another group
    TMenuItem* plain = Item(menu, "N11", "plain");
    // Checked before the radio items, so a later check that wrongly cleared it would show.
    plain->SetChecked(true);
    items[0]->SetChecked(true);
    items[3]->SetChecked(true);
    // Takes the check from N7, which shares its group, while N10 keeps its own.
    items[1]->SetChecked(true);
    std::vector<bool> checked;
    for (TMenuItem* item : items) checked.push_back(item->Checked());
    EXPECT_EQ(checked, (std::vector<bool>{false, true, false, true}));
    EXPECT_TRUE(plain->Checked()); // not a radio item
    // AutoCheck: a click checks a radio item.
    items[2]->SetAutoCheck(true);
    items[2]->Click();
    EXPECT_TRUE(items[2]->Checked());
    EXPECT_FALSE(items[1]->Checked());
}

TEST_F(MenuTest, ItemsFormATreeUnderTheMenu) {
    auto* menu = new TMainMenu(form.get());
    TMenuItem* file = Item(menu, "mnFile", "&File");
    auto* open = new TMenuItem(form.get());
    open->SetName("mnOpen");
    open->SetCaption("&Open");
    open->SetParentComponent(file);
    // Only the top level is counted; "mnOpen" sits below "mnFile".
    EXPECT_EQ(menu->Items()->Count(), 1);
    EXPECT_EQ(open->Parent(), file);
    EXPECT_EQ(open->Menu(), menu);
    // A top-level item names the menu itself as its parent component, not an item.
    EXPECT_EQ(file->GetParentComponent(), menu);
    EXPECT_EQ(open->GetParentComponent(), file);
    // The search ignores the "&" that marks the access key in "&Open".
    EXPECT_EQ(file->Find("Open"), open);
    // The file item is already the parent of the open item, so adding it here would close a ring.
    EXPECT_THROW(open->Add(file), EInvalidOperation); // not under itself
    // A form is neither a menu nor a menu item, so it cannot hold one.
    EXPECT_THROW(open->SetParentComponent(form.get()), EInvalidOperation);
    // Freeing an item frees its sub-items.
    delete file;
    // The sub-item has left its owner as well, so the test must not delete it again.
    EXPECT_EQ(form->FindComponent("mnOpen"), nullptr);
    EXPECT_EQ(menu->Items()->Count(), 0);
}

TEST_F(MenuTest, ARightClickOpensThePopupAndAnItemClickClosesIt) {
    auto* menu = new TPopupMenu(form.get());
    menu->SetName("mnPop");
    menu->OnPopup = MakeEvent<&TEventLog::Show>(log);
    TMenuItem* open = Item(menu, "N2", "开启(&O)");
    TMenuItem* off = Item(menu, "N3", "删除(&D)");
    open->OnClick = MakeEvent<&TEventLog::Click>(log);
    off->OnClick = MakeEvent<&TEventLog::Click>(log);
    off->SetEnabled(false);
    TEdit* edit = Make<TEdit>("ed");
    edit->SetPopupMenu(menu);
    form->Show();
    // Posted messages wait in the queue until ProcessMessages runs, so the menu can be checked
    // only after that call.
    PostMouseDown(edit, mbRight, 5, 5);
    PostMouseUp(edit, mbRight, 5, 5);
    Application->ProcessMessages();
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_EQ(menu->PopupComponent(), edit);
    // The popup point is in screen coordinates, while the mouse message used the edit's own.
    EXPECT_EQ(menu->PopupPoint(), edit->ClientToScreen(TPoint{5, 5}));
    off->Click(); // disabled: nothing, the menu stays open
    EXPECT_TRUE(menu->IsOpen());
    open->Click();
    EXPECT_FALSE(menu->IsOpen());
    // There is no "click:N3": the disabled item never reached its handler.
    EXPECT_EQ(log->Log, (std::vector<std::string>{"show:mnPop", "click:N2"}));
    menu->SetAutoPopup(false);
    PostMouseUp(edit, mbRight, 5, 5);
    Application->ProcessMessages();
    // Still the one opening from before: with AutoPopup off the right button opens nothing.
    EXPECT_EQ(menu->PopupCount(), 1);
}

TEST_F(MenuTest, ShortCutsFindEnabledVisibleItems) {
    auto* menu = new TMainMenu(form.get());
    TMenuItem* save = Item(menu, "mnSave", "&Save");
    save->SetShortCut(ShortCut(VK_S, {ssCtrl}));
    save->OnClick = MakeEvent<&TEventLog::Click>(log);
    // More than a question: a match also clicks the item, which is where the log entry below comes
    // from.
    EXPECT_TRUE(menu->IsShortCut(VK_S, {ssCtrl}));
    EXPECT_FALSE(menu->IsShortCut(VK_S, {}));
    save->SetVisible(false);
    EXPECT_FALSE(menu->IsShortCut(VK_S, {ssCtrl}));
    // One click from three calls: the key without Ctrl and the hidden item ran nothing.
    EXPECT_EQ(log->Log, (std::vector<std::string>{"click:mnSave"}));
}

// Ctrl+S typed in any control of a form whose Menu has it clicks the item
// and goes no further; without the menu, or with another key, the control
// gets the key.
TEST_F(MenuTest, TheFormsMenuTakesItsShortCutsFromTheKeyboard) {
    auto* menu = new TMainMenu(form.get());
    TMenuItem* save = Item(menu, "mnSave", "&Save");
    save->SetShortCut(ShortCut(VK_S, {ssCtrl}));
    save->OnClick = MakeEvent<&TEventLog::Click>(log);
    auto* edit = Make<TEdit>("edA");
    form->Show();
    edit->SetFocus();
    SimulateKeyStroke(VK_S, {ssCtrl});
    EXPECT_EQ(log->Log, (std::vector<std::string>{})) << "no Menu set yet";
    form->SetMenu(menu);
    SimulateKeyStroke(VK_S, {ssCtrl});
    EXPECT_EQ(log->Log, (std::vector<std::string>{"click:mnSave"}));
    SimulateText("s");
    EXPECT_EQ(edit->Text(), "s") << "a plain key still types";
    save->SetEnabled(false);
    SimulateKeyStroke(VK_S, {ssCtrl});
    EXPECT_EQ(log->Log.size(), 1u);
}

} // namespace
} // namespace std_test
