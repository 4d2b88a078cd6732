// List views: sorting (by caption, by a compare event, by a function, kept
// sorted while captions change, deferred inside an update), in-place
// caption editing (refused, changed in OnEdited, cancelled), selection with
// its events, column clicks and automatic column widths.
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/TextMeasure.h"
#include "tests/platform/stdctrls/StdTestSupport.h"

namespace std_test {
namespace {

// Handlers of the list view's own events.
class TListLog : public TEventLog {
public:
    using TEventLog::TEventLog;
    // Follows the sign of std::string::compare, so a negative result puts a first. It reads
    // sub-item 0 of both items, so each item must have one before this handler runs.
    void Compare(TObject*, TListItem* a, TListItem* b, int data, int& result) {
        // By the first sub-item, descending when data is 1.
        result = a->SubItems()->Strings(0).compare(b->SubItems()->Strings(0));
        if (data == 1) result = -result;
    }
    // Logs before answering, so a refused attempt shows in the log too.
    void Editing(TObject*, TListItem* item, bool& allow) {
        Add("editing", item->ListView(), item->Caption());
        allow = AllowEdit;
    }
    // The item still has its old caption here, which is why the log can show "old->new". The line
    // is logged before the replacement, so it shows the typed text and not the one that is finally
    // stored.
    void Edited(TObject*, TListItem* item, std::string& text) {
        Add("edited", item->ListView(), item->Caption() + "->" + text);
        if (!Replacement.empty()) text = Replacement;
    }
    void SelectItem(TObject* sender, TListItem* item, bool selected) {
        Add("select", sender, item->Caption() + (selected ? "+" : "-"));
    }
    // Logs only caption changes, but AllowChange answers for every kind of change it is asked
    // about.
    void Changing(TObject* sender, TListItem* item, TItemChange change, bool& allow) {
        if (change == ctText) Add("changing", sender, item->Caption());
        allow = AllowChange;
    }
    void ColumnClick(TObject* sender, TListColumn* column) { Add("column", sender, column->Caption()); }

    bool AllowEdit = true;
    bool AllowChange = true;
    // Empty means that the typed text is kept.
    std::string Replacement;
};

class ListViewTest : public StdCtrlsTest {
protected:
    void SetUp() override {
        StdCtrlsTest::SetUp();
        events = new TListLog(form.get());
        view = Make<TListView>("lv");
        view->SetViewStyle(vsReport);
        view->SetBounds(0, 0, 300, 200);
        view->Columns()->Add()->SetCaption("Code");
        view->Columns()->Add()->SetCaption("Name");
        form->Show();
    }
    // The item joins the view before it has a caption or sub-item. In a sorted view SetCaption may
    // therefore move it at once, while its sub-item does not exist yet.
    TListItem* Add(const std::string& caption, const std::string& sub) {
        TListItem* item = view->Items()->Add();
        item->SetCaption(caption);
        item->SubItems()->Add(sub);
        return item;
    }
    // Joins the captions in view order, so one comparison checks both the order and the number of
    // items.
    std::string Captions() const {
        std::string s;
        for (int i = 0; i < view->Items()->Count(); ++i) s += (i ? "," : "") + view->Items()->Item(i)->Caption();
        return s;
    }
    TListLog* events = nullptr;
    TListView* view = nullptr;
};

TEST_F(ListViewTest, SortingOrdersTheItems) {
    // Sort set to stNone means that CustomSort is called with Data; otherwise setting the sort
    // type does the sorting and Data is not used.
    struct Case {
        const char* Name;
        TSortType Sort;
        bool WithEvent;
        int Data;
        const char* Expected;
    };
    // The sub-items give Gamma 1, alpha 2, delta 3 and Beta 4, so the event yields
    // Gamma,alpha,delta,Beta and data 1 reverses it. A case-sensitive caption sort would put Beta
    // and Gamma before alpha.
    const Case cases[] = {
        {"by caption, ignoring case", stText, false, 0, "alpha,Beta,delta,Gamma"},
        {"by the compare event", stText, true, 0, "Gamma,alpha,delta,Beta"},
        {"the event gets the sort's data", stNone, true, 1, "Beta,delta,alpha,Gamma"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Sorting and the event are switched off before the items are added. Left over from the
        // second case, they would run Compare on an item whose sub-item is not there yet.
        view->SetSortType(stNone);
        view->OnCompare = nullptr;
        view->Items()->Clear();
        Add("delta", "3");
        Add("Beta", "4");
        Add("alpha", "2");
        Add("Gamma", "1");
        // Set before the sort starts, so that the sort already uses it.
        if (c.WithEvent) view->OnCompare = MakeEvent<&TListLog::Compare>(events);
        if (c.Sort != stNone) view->SetSortType(c.Sort);
        else view->CustomSort(nullptr, c.Data);
        EXPECT_EQ(Captions(), c.Expected);
    }
}

TEST_F(ListViewTest, ASortedViewKeepsItsOrderAndSortsOnceAfterAnUpdate) {
    // Set while the view is empty, so the items added below must each find their place: b, c, a
    // becomes a,b,c.
    view->SetSortType(stText);
    Add("b", "");
    Add("c", "");
    Add("a", "");
    EXPECT_EQ(Captions(), "a,b,c");
    view->Items()->Item(0)->SetCaption("d"); // resorted at once
    EXPECT_EQ(Captions(), "b,c,d");
    view->Items()->BeginUpdate();
    Add("a", "");
    EXPECT_EQ(Captions(), "b,c,d,a"); // not while updating
    view->Items()->EndUpdate();
    EXPECT_EQ(Captions(), "a,b,c,d");
    // A function sorts as it says; equal items keep their order.
    view->SetSortType(stNone);
    // Captions below "c" count as 1 and the others as 0, so a against c gives 1 and a goes after
    // c. Against b it gives 0, and a,b,c,d becomes c,d,a,b with both pairs in their old order.
    view->CustomSort([](TListItem* x, TListItem* y, int) { return int(x->Caption() < "c") - int(y->Caption() < "c"); }, 0);
    EXPECT_EQ(Captions(), "c,d,a,b");
}

TEST_F(ListViewTest, InPlaceEditingAsksAndTheHandlerMayChangeTheText) {
    TListItem* item = Add("old", "x");
    view->OnEditing = MakeEvent<&TListLog::Editing>(events);
    view->OnEdited = MakeEvent<&TListLog::Edited>(events);

    events->AllowEdit = false;
    EXPECT_FALSE(item->EditCaption());
    EXPECT_FALSE(view->IsEditing());

    events->AllowEdit = true;
    // F2 goes to the focused control and edits its focused item, so both must be set first.
    view->SetFocus();
    view->SetItemFocused(item);
    SimulateKeyStroke(VK_F2);
    ASSERT_TRUE(view->IsEditing());
    // The result is "new" and not "oldnew": typing replaces the old caption.
    SimulateText("new");
    SimulateKeyStroke(VK_RETURN);
    EXPECT_EQ(item->Caption(), "new");

    // The same edit driven by code instead of keys. OnEdited gets "typed" and the handler puts
    // "forced" in its place.
    events->Replacement = "forced";
    ASSERT_TRUE(item->EditCaption());
    view->SetEditText("typed");
    view->EndEditCaption(true);
    EXPECT_EQ(item->Caption(), "forced");

    ASSERT_TRUE(item->EditCaption());
    SimulateText("zzz");
    SimulateKeyStroke(VK_ESCAPE); // cancelled: no OnEdited
    EXPECT_EQ(item->Caption(), "forced");
    // Four attempts were asked about, but only the two that were accepted reach OnEdited.
    EXPECT_EQ(events->Log, (std::vector<std::string>{"editing:lv:old", "editing:lv:old", "edited:lv:old->new",
                                                     "editing:lv:new", "edited:lv:new->typed",
                                                     "editing:lv:forced"}));
    view->SetReadOnly(true);
    EXPECT_FALSE(item->EditCaption());
}

TEST_F(ListViewTest, OnChangingCanKeepACaption) {
    TListItem* item = Add("keep", "");
    // Attached after the item has its caption, so only the two changes below are asked about.
    view->OnChanging = MakeEvent<&TListLog::Changing>(events);
    events->AllowChange = false;
    item->SetCaption("other");
    EXPECT_EQ(item->Caption(), "keep");
    events->AllowChange = true;
    item->SetCaption("other");
    EXPECT_EQ(item->Caption(), "other");
}

TEST_F(ListViewTest, SelectionFollowsClicksAndKeys) {
    TListItem* a = Add("a", "");
    TListItem* b = Add("b", "");
    TListItem* c = Add("c", "");
    view->OnSelectItem = MakeEvent<&TListLog::SelectItem>(events);
    view->SetFocus();
    // Taken from the item, so the click does not depend on the height of the header or the rows.
    TRect r = b->DisplayRect();
    SimulateClick(view, r.Left + 2, r.Top + 2);
    EXPECT_EQ(view->Selected(), b);
    SimulateKeyStroke(VK_DOWN);
    EXPECT_EQ(view->Selected(), c);
    EXPECT_EQ(view->SelCount(), 1);
    // Moving down reports the item that loses the selection before the one that gains it.
    EXPECT_EQ(events->Log, (std::vector<std::string>{"select:lv:b+", "select:lv:b-", "select:lv:c+"}));

    view->SetMultiSelect(true);
    // The range runs from c, the item selected last, up to a, and takes in all three.
    view->ClickItem(a, {ssShift});
    EXPECT_EQ(view->SelCount(), 3);
    // Ctrl takes b out of the range and leaves a and c, so the next selected item after a must
    // skip b.
    view->ClickItem(b, {ssCtrl});
    EXPECT_FALSE(b->Selected());
    EXPECT_EQ(view->GetNextSelected(a), c);
    // A click where there is no item unselects all.
    SimulateClick(view, 5, 190);
    EXPECT_EQ(view->SelCount(), 0);
    // Deleting the focused item leaves no dangling marks.
    view->SetSelected(c);
    c->Delete();
    EXPECT_EQ(view->Selected(), nullptr);
    EXPECT_EQ(view->ItemFocused(), nullptr);
}

TEST_F(ListViewTest, ColumnClicksAndAutomaticWidths) {
    view->OnColumnClick = MakeEvent<&TListLog::ColumnClick>(events);
    SimulateClick(view, view->Column(0)->Width() + 3, 3); // on the second header
    view->SetColumnClick(false);
    SimulateClick(view, 3, 3);
    // One entry only: the click made after SetColumnClick(false) reports nothing.
    EXPECT_EQ(events->Log, (std::vector<std::string>{"column:lv:Name"}));

    Add("abcdef", "x");
    Add("ab", "a much longer text");
    const TFont& f = *view->Font();
    view->Column(0)->SetWidth(ColumnTextWidth);
    // The widest caption counts, "abcdef" and not "ab", plus 12 pixels.
    EXPECT_EQ(view->Column(0)->Width(), TextWidth(f, "abcdef") + 12);
    // The last column with the header width takes the rest of the view.
    view->Column(1)->SetWidth(ColumnHeaderWidth);
    EXPECT_EQ(view->Column(1)->Width(), view->ClientWidth() - view->Column(0)->Width());
    view->Column(0)->SetAutoSize(true);
    // Fixing the second column at 100 makes the automatic first column take what is left of the
    // view.
    view->Column(1)->SetWidth(100);
    EXPECT_EQ(view->Column(0)->Width(), view->ClientWidth() - 100);
}

} // namespace
} // namespace std_test

namespace std_test {
namespace {

// A quick second press on another row is a press on that row, not a
// double click of the first (the window layer only sends WM_LBUTTONDBLCLK
// for presses a few pixels apart, which can still straddle two rows).
TEST_F(ListViewTest, ASecondPressOnAnotherRowIsNoDoubleClick) {
    Add("a", "");
    TListItem* b = Add("b", "");
    TListItem* c = Add("c", "");
    view->OnDblClick = MakeEvent<&TEventLog::Click>(events);
    view->SetFocus();
    TRect rb = b->DisplayRect(), rc = c->DisplayRect();
    SimulateClick(view, rb.Left + 2, rb.Bottom - 1);
    // The second press as the window layer sends it, one row further down.
    PostMessage(view->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MakeMousePos(rc.Left + 2, rc.Top + 3));
    PostMouseUp(view, mbLeft, rc.Left + 2, rc.Top + 3);
    Application->ProcessMessages();
    EXPECT_EQ(view->Selected(), c);
    EXPECT_TRUE(events->Log.empty()) << "double click reported";
    SimulateDoubleClick(view, rc.Left + 2, rc.Top + 3);
    EXPECT_EQ(view->Selected(), c);
    ASSERT_FALSE(events->Log.empty());
    EXPECT_EQ(events->Log.back(), "click:lv");
}

} // namespace
} // namespace std_test
