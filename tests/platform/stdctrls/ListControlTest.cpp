// Combo boxes and list boxes: the five combo styles and what Text means in
// each, ItemIndex kept inside the items and following its item, the user's
// choice and its events; a list box's single and multiple selection.
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/ListBox.h"
#include "tests/platform/stdctrls/StdTestSupport.h"

namespace std_test {
namespace {

class ListControlTest : public StdCtrlsTest {
protected:
    void SetUp() override {
        StdCtrlsTest::SetUp();
        combo = Make<TComboBox>("cbo");
        combo->Items()->SetCommaText("one,two,three");
        list = Make<TListBox>("lst");
        list->Items()->SetCommaText("a,b,c,d");
        form->Show();
    }
    TComboBox* combo = nullptr;
    TListBox* list = nullptr;
};

TEST_F(ListControlTest, TextFollowsTheStyle) {
    struct Case {
        TComboBoxStyle Style;
        bool HasEdit;
        const char* TextAfterSet; // Text = "free" when nothing matches
        int IndexAfterSet;
    };
    const Case cases[] = {
        {csDropDown, true, "free", -1},
        {csSimple, true, "free", -1},
        {csDropDownList, false, "", -1},
        {csOwnerDrawFixed, false, "", -1},
        {csOwnerDrawVariable, false, "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(GetEnumName(c.Style));
        combo->SetItemIndex(-1);
        combo->SetStyle(c.Style);
        EXPECT_EQ(combo->HasEdit(), c.HasEdit);
        combo->SetItemIndex(1);
        EXPECT_EQ(combo->Text(), "two");
        combo->SetText("THREE"); // an item, ignoring case
        EXPECT_EQ(combo->ItemIndex(), 2);
        combo->SetText("free");
        EXPECT_EQ(combo->Text(), c.TextAfterSet);
        EXPECT_EQ(combo->ItemIndex(), c.IndexAfterSet);
    }
}

TEST_F(ListControlTest, ItemIndexIsClampedAndFollowsItsItem) {
    struct Case {
        int Set;
        int Expected;
    };
    for (const Case& c : {Case{1, 1}, Case{7, 2}, Case{-5, -1}, Case{0, 0}}) {
        combo->SetItemIndex(c.Set);
        EXPECT_EQ(combo->ItemIndex(), c.Expected) << c.Set;
    }
    combo->SetItemIndex(1);
    combo->Items()->Insert(0, "zero");
    EXPECT_EQ(combo->ItemIndex(), 2);
    combo->SetSorted(true); // one, three, two, zero
    EXPECT_EQ(combo->Items()->Strings(combo->ItemIndex()), "two");
    combo->Items()->Delete(combo->ItemIndex());
    EXPECT_EQ(combo->ItemIndex(), -1);
    combo->SetItemIndex(0);
    combo->Items()->SetText("x\ny"); // replacing the items clears the choice
    EXPECT_EQ(combo->ItemIndex(), -1);
}

TEST_F(ListControlTest, TheUsersChoiceRunsTheEvents) {
    combo->SetStyle(csDropDownList);
    combo->OnClick = MakeEvent<&TEventLog::Click>(log);
    combo->OnChange = MakeEvent<&TEventLog::Change>(log);
    combo->OnDropDown = MakeEvent<&TEventLog::Show>(log);
    combo->OnCloseUp = MakeEvent<&TEventLog::Hide>(log);
    combo->SetItemIndex(0); // code: nothing
    combo->SetFocus();
    SimulateKeyStroke(VK_DOWN);
    EXPECT_EQ(combo->ItemIndex(), 1);
    SimulateText("o"); // the next item starting with it
    EXPECT_EQ(combo->ItemIndex(), 0);
    SimulateKeyStroke(VK_F4);
    EXPECT_TRUE(combo->DroppedDown());
    combo->PickItem(2);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(log->Log, (std::vector<std::string>{"click:cbo", "change:cbo", "click:cbo", "change:cbo",
                                                  "show:cbo", "hide:cbo", "click:cbo", "change:cbo"}));
    // With OnSelect assigned it takes the place of OnChange.
    log->Log.clear();
    combo->OnSelect = MakeEvent<&TEventLog::Select>(log);
    SimulateKeyStroke(VK_UP);
    EXPECT_EQ(log->Log, (std::vector<std::string>{"click:cbo", "select:cbo"}));
    // Typing in an edit style runs OnChange and finds the item it equals.
    log->Log.clear();
    combo->SetStyle(csDropDown);
    combo->SelectAll();
    SimulateText("on");
    EXPECT_EQ(combo->ItemIndex(), -1);
    SimulateText("e");
    EXPECT_EQ(combo->ItemIndex(), 0);
    EXPECT_EQ(log->Log, (std::vector<std::string>{"change:cbo", "change:cbo", "change:cbo"}));
}

TEST_F(ListControlTest, ListBoxSelection) {
    list->OnClick = MakeEvent<&TEventLog::Click>(log);
    list->SetFocus();
    SimulateClick(list, 5, list->ItemHeight() * 2 + 2);
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_TRUE(list->Selected(2));
    SimulateKeyStroke(VK_DOWN);
    EXPECT_EQ(list->ItemIndex(), 3);
    EXPECT_EQ(log->Log.size(), 2u);

    list->SetMultiSelect(true);
    list->ClickItem(0);
    list->ClickItem(2, {ssShift});
    EXPECT_EQ(list->SelCount(), 3);
    list->ClickItem(1, {ssCtrl});
    EXPECT_FALSE(list->Selected(1));
    list->Items()->Delete(0); // the marks move with their items
    EXPECT_TRUE(list->Selected(1));
    EXPECT_FALSE(list->Selected(0));
    EXPECT_THROW(list->Selected(9), EListError);
}

} // namespace
} // namespace std_test
