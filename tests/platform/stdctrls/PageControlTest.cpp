// Page controls: pages joining by parent, the user's page changes asked of
// OnChanging (and refused), code changes without events, hidden tabs and
// the index among the visible tabs, OnShow/OnHide, and the focus leaving
// the old page (an OnExit that keeps it stops the change).
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/PageControl.h"
#include "platform/stdctrls/TabSheet.h"
#include "tests/platform/stdctrls/StdTestSupport.h"

namespace std_test {
namespace {

class PageControlTest : public StdCtrlsTest {
protected:
    void SetUp() override {
        StdCtrlsTest::SetUp();
        pages = Make<TPageControl>("pg");
        pages->SetAlign(alClient);
        for (const char* name : {"ts1", "ts2", "ts3"}) {
            TTabSheet* sheet = Make<TTabSheet>(name, pages);
            sheet->SetCaption(name);
            sheet->OnShow = MakeEvent<&TEventLog::Show>(log);
            sheet->OnHide = MakeEvent<&TEventLog::Hide>(log);
            sheets.push_back(sheet);
        }
        ed1 = Make<TEdit>("ed1", sheets[0]);
        ed2 = Make<TEdit>("ed2", sheets[1]);
        form->Show();
        log->Log.clear();
        pages->OnChanging = MakeEvent<&TEventLog::Changing>(log);
        pages->OnChange = MakeEvent<&TEventLog::Change>(log);
    }
    TPageControl* pages = nullptr;
    std::vector<TTabSheet*> sheets;
    TEdit* ed1 = nullptr;
    TEdit* ed2 = nullptr;
};

TEST_F(PageControlTest, PagesJoinInOrderAndTheFirstIsShown) {
    ASSERT_EQ(pages->PageCount(), 3);
    EXPECT_EQ(pages->Pages(2), sheets[2]);
    EXPECT_EQ(sheets[2]->PageIndex(), 2);
    EXPECT_EQ(pages->ActivePage(), sheets[0]);
    EXPECT_TRUE(sheets[0]->Showing());
    EXPECT_FALSE(sheets[1]->Visible());
    EXPECT_EQ(form->ActiveControl(), pages); // first in tab order
    // The pages fill the area under the tabs.
    EXPECT_EQ(sheets[1]->BoundsRect(), pages->DisplayRect());
    sheets[2]->SetPageIndex(0);
    EXPECT_EQ(pages->Pages(0), sheets[2]);
    sheets[2]->SetPageControl(nullptr);
    EXPECT_EQ(pages->PageCount(), 2);
    EXPECT_EQ(sheets[2]->PageIndex(), -1);
}

TEST_F(PageControlTest, TheUsersChangeIsAskedAndCanBeRefused) {
    struct Case {
        const char* Name;
        bool Allow;
        int Expected; // active page index afterwards
        std::vector<std::string> Log;
    };
    const Case cases[] = {
        {"allowed", true, 1, {"changing:pg", "exit:ed1", "show:ts2", "hide:ts1", "change:pg"}},
        {"refused", false, 0, {"changing:pg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        pages->SetActivePage(sheets[0]);
        ed1->SetFocus();
        ed1->OnExit = MakeEvent<&TEventLog::Exit>(log);
        log->Log.clear();
        log->Allow = c.Allow;
        SimulateKeyStroke(VK_TAB, {ssCtrl}); // the page control's own key
        EXPECT_EQ(pages->ActivePageIndex(), c.Expected);
        EXPECT_EQ(log->Log, c.Log);
    }
    // Code changes the page without asking (the focus still leaves it).
    log->Log.clear();
    pages->SetActivePageIndex(2);
    EXPECT_EQ(log->Log, (std::vector<std::string>{"exit:ed1", "show:ts3", "hide:ts1"}));
}

TEST_F(PageControlTest, AnOnExitThatKeepsTheFocusStopsTheChange) {
    ed1->SetFocus();
    ed1->OnExit = MakeEvent<&TEventLog::Exit>(log);
    log->KeepFocusOn = ed1;
    EXPECT_FALSE(pages->ChangePage(sheets[1]));
    EXPECT_EQ(pages->ActivePage(), sheets[0]);
    EXPECT_EQ(form->ActiveControl(), ed1);
    EXPECT_EQ(log->Log, (std::vector<std::string>{"changing:pg", "exit:ed1"}));
    // Without the check the focus goes to the new page's first control.
    log->KeepFocusOn = nullptr;
    EXPECT_TRUE(pages->ChangePage(sheets[1]));
    EXPECT_EQ(form->ActiveControl(), ed2);
}

TEST_F(PageControlTest, HiddenTabsAreSkippedAndTabIndexCountsVisibleTabs) {
    sheets[1]->SetTabVisible(false);
    EXPECT_EQ(pages->TabCount(), 2);
    EXPECT_EQ(pages->PageForTab(1), sheets[2]);
    EXPECT_EQ(sheets[2]->TabIndex(), 1);
    EXPECT_EQ(sheets[1]->TabIndex(), -1);
    // The next page after the first is the third.
    pages->SelectNextPage(true);
    EXPECT_EQ(pages->ActivePage(), sheets[2]);
    EXPECT_EQ(pages->TabIndex(), 1);
    pages->SelectNextPage(true); // wraps around
    EXPECT_EQ(pages->ActivePage(), sheets[0]);
    // A page whose tab is hidden can still be chosen by code ...
    pages->SetActivePage(sheets[1]);
    EXPECT_EQ(pages->TabIndex(), -1);
    // ... and hiding the tab of the active page moves to the next one.
    sheets[1]->SetTabVisible(true);
    sheets[1]->SetTabVisible(false);
    EXPECT_EQ(pages->ActivePage(), sheets[2]);
    pages->SetTabIndex(0);
    EXPECT_EQ(pages->ActivePage(), sheets[0]);
    EXPECT_THROW(pages->SetActivePage(Make<TTabSheet>("loose")), EInvalidOperation);
}

TEST_F(PageControlTest, AClickOnATabChangesThePage) {
    TRect tab = pages->TabRect(2);
    ASSERT_FALSE(tab.IsEmpty());
    SimulateClick(pages, tab.Left + 3, tab.Top + 3);
    EXPECT_EQ(pages->ActivePage(), sheets[2]);
    EXPECT_EQ(log->Log.front(), "changing:pg");
    EXPECT_EQ(log->Log.back(), "change:pg");
}

} // namespace
} // namespace std_test
