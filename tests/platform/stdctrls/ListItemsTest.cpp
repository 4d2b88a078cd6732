// The list view's rows: their order and indexes through inserts and deletes
// anywhere (past the size where the rows' storage splits into blocks), what
// OnInsert and OnDeletion see, clearing, a handler that changes the list
// while a row goes, and the selection, focus and Shift-click anchor after
// rows come and go before them.
#include "platform/stdctrls/ListItemSequence.h"
#include "platform/stdctrls/ListView.h"
#include "tests/platform/stdctrls/StdTestSupport.h"

#include "platform/rtl/Collation.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace std_test {
namespace {

// A small deterministic generator, the same sequence on every machine.
class TSteps {
public:
    int Next(int bound) {
        FState = FState * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((FState >> 33) % static_cast<std::uint64_t>(bound));
    }

private:
    std::uint64_t FState = 42;
};

TEST(ListItemSequence, MatchesAVectorThroughInsertsAndErasesAnywhere) {
    // Stand-in rows: only their addresses are stored and compared.
    std::vector<std::unique_ptr<TListItem>> rows;
    for (int i = 0; i < 4000; ++i) rows.push_back(std::make_unique<TListItem>(nullptr));
    TListItemSequence sequence;
    std::vector<TListItem*> model;
    TSteps steps;
    auto check = [&] {
        ASSERT_EQ(sequence.Size(), static_cast<int>(model.size()));
        EXPECT_EQ(sequence.ToVector(), model);
        for (int i = 0; i < sequence.Size(); ++i) ASSERT_EQ(sequence.At(i), model[i]) << "in order at " << i;
        for (int k = 0; k < 50 && !model.empty(); ++k) {
            int i = steps.Next(static_cast<int>(model.size()));
            ASSERT_EQ(sequence.At(i), model[i]) << "by chance at " << i;
        }
    };
    std::size_t next = 0;
    // Growing (three inserts to one erase), then shrinking to nothing.
    for (int op = 0; next < rows.size(); ++op) {
        if (model.empty() || steps.Next(4) != 0) {
            int at = steps.Next(static_cast<int>(model.size()) + 1);
            if (op % 7 == 0) at = 0;
            if (op % 11 == 0) at = static_cast<int>(model.size());
            sequence.Insert(at, rows[next].get());
            model.insert(model.begin() + at, rows[next++].get());
        } else {
            int at = steps.Next(static_cast<int>(model.size()));
            EXPECT_EQ(sequence.Erase(at), model[at]);
            model.erase(model.begin() + at);
        }
        if (op % 211 == 0) check();
    }
    check();
    std::vector<TListItem*> reversed(model.rbegin(), model.rend());
    sequence.Assign(reversed);
    model = reversed;
    check();
    while (!model.empty()) {
        int at = steps.Next(static_cast<int>(model.size()));
        EXPECT_EQ(sequence.Erase(at), model[at]);
        model.erase(model.begin() + at);
        if (model.size() % 97 == 0) check();
    }
    EXPECT_TRUE(sequence.Empty());
    // Usable again once empty.
    sequence.Insert(0, rows[0].get());
    EXPECT_EQ(sequence.At(0), rows[0].get());
}

// Writes "insert@index" and "delete:caption@index/count" as the
// view tells them; DeleteOnDeletion is deleted by the first deletion's
// handler (once).
class TRowLog : public TEventLog {
public:
    using TEventLog::TEventLog;
    void Inserted(TObject*, TListItem* item) { Log.push_back("insert@" + std::to_string(item->Index())); }
    void Deleted(TObject*, TListItem* item) {
        Log.push_back("delete:" + item->Caption() + "@" + std::to_string(item->Index()) + "/" +
                      std::to_string(item->Owner()->Count()));
        if (TListItem* other = DeleteOnDeletion) {
            DeleteOnDeletion = nullptr;
            other->Delete();
        }
    }
    TListItem* DeleteOnDeletion = nullptr;
};

class ListItemsTest : public StdCtrlsTest {
protected:
    void SetUp() override {
        StdCtrlsTest::SetUp();
        rows = new TRowLog(form.get());
        view = Make<TListView>("lv");
        view->SetViewStyle(vsReport);
        items = view->Items();
    }
    TListItem* InsertRow(int index, const std::string& caption) {
        TListItem* item = items->Insert(index);
        item->SetCaption(caption);
        return item;
    }
    void AddRows(const std::string& captions) {
        for (char c : captions) InsertRow(items->Count(), std::string(1, c));
    }
    std::string Captions() const {
        std::string s;
        for (int i = 0; i < items->Count(); ++i) s += items->Item(i)->Caption();
        return s;
    }
    TRowLog* rows = nullptr;
    TListView* view = nullptr;
    TListItems* items = nullptr;
};

TEST_F(ListItemsTest, RowsKeepTheirOrderAndIndexesThroughChangesInTheMiddle) {
    view->OnInsert = MakeEvent<&TRowLog::Inserted>(rows);
    std::vector<std::string> model;
    TSteps steps;
    auto check = [&] {
        ASSERT_EQ(items->Count(), static_cast<int>(model.size()));
        for (int i = 0; i < items->Count(); ++i) {
            ASSERT_EQ(items->Item(i)->Caption(), model[i]) << "row " << i;
            ASSERT_EQ(items->Item(i)->Index(), i);
        }
    };
    // 1,500 rows at scattered places, one in five deleted again (by index
    // or by the row itself), the index of some row asked after each change.
    for (int n = 0; n < 1500; ++n) {
        int at = steps.Next(static_cast<int>(model.size()) + 1);
        InsertRow(at, "r" + std::to_string(n));
        model.insert(model.begin() + at, "r" + std::to_string(n));
        ASSERT_EQ(rows->Log.back(), "insert@" + std::to_string(at));
        if (n % 5 == 4) {
            int gone = steps.Next(static_cast<int>(model.size()));
            if (n % 2 == 0) items->Delete(gone);
            else items->Item(gone)->Delete();
            model.erase(model.begin() + gone);
        }
        int probe = steps.Next(static_cast<int>(model.size()));
        ASSERT_EQ(items->Item(probe)->Index(), probe);
        if (n % 250 == 0) check();
    }
    check();
    // A sort, then more changes in the middle.
    view->AlphaSort();
    std::stable_sort(model.begin(), model.end(),
                     [](const std::string& a, const std::string& b) { return AnsiCompareText(a, b) < 0; });
    check();
    for (int k = 0; k < 200; ++k) {
        items->Delete(static_cast<int>(model.size()) / 2);
        model.erase(model.begin() + static_cast<std::ptrdiff_t>(model.size() / 2));
    }
    check();
    TListItem stranger(items); // never inserted
    EXPECT_EQ(stranger.Index(), -1);
    EXPECT_EQ(items->IndexOf(nullptr), -1);
}

TEST_F(ListItemsTest, DeletionIsToldWhileTheRowIsStillListed) {
    view->OnDeletion = MakeEvent<&TRowLog::Deleted>(rows);
    AddRows("abcde");
    items->Delete(3);
    items->Item(1)->Delete();
    EXPECT_EQ(Captions(), "ace");
    // The handler deletes another row first: the row it was told of goes
    // from wherever it stands then.
    rows->DeleteOnDeletion = items->Item(0);
    items->Delete(2);
    EXPECT_EQ(Captions(), "c");
    AddRows("fg");
    items->Clear(); // from the last row
    EXPECT_EQ(items->Count(), 0);
    EXPECT_EQ(rows->Log, (std::vector<std::string>{"delete:d@3/5", "delete:b@1/4", "delete:e@2/3", "delete:a@0/3",
                                                   "delete:g@2/3", "delete:f@1/2", "delete:c@0/1"}));
    AddRows("xy");
    EXPECT_EQ(Captions(), "xy");
    EXPECT_EQ(items->Item(1)->Index(), 1);
}

TEST_F(ListItemsTest, SelectionFocusAndAnchorFollowTheRows) {
    view->SetMultiSelect(true);
    AddRows("abcdef");
    view->ClickItem(items->Item(2)); // c: selected, focused, the anchor
    InsertRow(0, "x");
    // The anchor is still c: Shift-click takes c..e.
    view->ClickItem(items->Item(5), {ssShift});
    auto selected = [&] {
        std::string s;
        for (TListItem* item = view->Selected(); item != nullptr; item = view->GetNextSelected(item))
            s += item->Caption();
        return s;
    };
    EXPECT_EQ(selected(), "cde");
    EXPECT_EQ(view->ItemFocused()->Caption(), "e");
    // A row before the anchor goes: still c.
    items->Delete(1); // a
    view->ClickItem(items->Item(1), {ssShift}); // b
    EXPECT_EQ(selected(), "bc");
    // The focused, selected row in the middle goes: the next selected one
    // is first, nothing keeps the focus.
    view->ClickItem(items->Item(3), {ssCtrl}); // d, focused
    EXPECT_EQ(selected(), "bcd");
    items->Delete(3);
    EXPECT_EQ(selected(), "bc");
    EXPECT_EQ(view->ItemFocused(), nullptr);
    EXPECT_EQ(view->SelCount(), 2);
    // The anchor row itself goes: a Shift-click selects the row alone.
    view->ClickItem(items->Item(2)); // c alone, the anchor
    items->Delete(2);
    view->ClickItem(items->Item(3), {ssShift}); // f
    EXPECT_EQ(selected(), "f");
    EXPECT_EQ(Captions(), "xbef");
}

} // namespace
} // namespace std_test
