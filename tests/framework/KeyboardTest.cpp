// Keyboard navigation, pages, help and the view modes of the scheme list
// on a shown condition form.
#include "FrameworkTestSupport.h"

#include "controls/ExtPage.h"
#include "controls/F2Button.h"
#include "controls/SelectPnl.h"
#include "framework/SocketConnection.h"
#include "platform/classes/Strings.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/Memo.h"
#include "platform/stdctrls/MenuItem.h"
#include "platform/stdctrls/StringGrid.h"
#include "platform/stdctrls/TabSheet.h"
#include "platform/stdctrls/ToolButton.h"
#include "platform/ui/Input.h"
#include "platform/ui/Keyboard.h"

using namespace framework_test;
using kqxr::TfrmBaseGene;

namespace {

// Records what reaches the lookup operation.
class TProbeForm : public TfrmBaseGene {
public:
    using TfrmBaseGene::TfrmBaseGene;
    // Pairs of key and control in order of arrival, so a test can tell a lookup by key stroke from
    // one asked for by a button.
    std::vector<std::pair<vcl::Word, vcl::TControl*>> F2Calls;
    void F2KeyPressed(vcl::Word Key, vcl::TControl* Control) override {
        // Noted before the inherited handling runs, so the entry is there even if that handling
        // throws.
        F2Calls.emplace_back(Key, Control);
        TfrmBaseGene::F2KeyPressed(Key, Control);
    }
};

// Fixture with a started, shown form whose first page holds four controls in tab order 0 to 3. The
// installation, recorder and call log are members, so they exist before SetUp creates the form and
// outlive its deletion in TearDown.
class KeyboardTest : public testing::Test {
protected:
    void SetUp() override {
        kqxr::RegisterFrameworkClasses();
        // Messages left over from an earlier test would otherwise be dispatched to this test's
        // form or to objects already gone.
        vcl::ClearMessageQueue();
        vcl::RegisterOleClass(AppServerProgID, [this] {
            return std::make_shared<TAppServer>(Calls, std::vector<std::vector<std::string>>{});
        });
        // Created without an owner, so nothing but TearDown, or the form's own closing, frees it.
        Form = vcl::CreateForm<TProbeForm>(nullptr);
        // Module path, host object and server name must be in place before InitForm: the program
        // code is taken from the path, and the services and the connection from the other two.
        Form->SetModulePath("/opt/vkr/BASXR1C.so");
        Form->FHostObject = Variant(std::make_shared<THost>(Calls, THostOptions{}));
        Form->MainMidas->SetServerName(AppServerProgID);
        // The first page: a memo, an edit, a grid, a last edit.
        Memo = Add<vcl::TMemo>("meNote", 0);
        Edit = Add<vcl::TEdit>("edCode", 1);
        Grid = Add<vcl::TStringGrid>("grLines", 2);
        Last = Add<vcl::TEdit>("edLast", 3);
        // A fatal failure here makes googletest skip the test body but still run TearDown, which
        // then deletes the form.
        ASSERT_TRUE(Form->InitForm(StandardParams()));
        Form->Show();
    }
    void TearDown() override {
        // Form is null after the Escape test, and deleting a null pointer does nothing. The form
        // goes before Calls does, because the fake host and server keep references to Calls.
        delete Form;
        vcl::UnregisterOleClass(AppServerProgID);
        vcl::ClearMessageQueue();
    }
    // The form owns the control and frees it. The parent is set before the tab order, because a
    // tab order is a position among the parent's children.
    template <class T> T* Add(const char* name, int tabOrder) {
        auto* control = new T(Form);
        control->SetName(name);
        control->SetParent(Form->tsOption1);
        control->SetTabOrder(tabOrder);
        return control;
    }
    // No target is passed, so the stroke goes wherever the keyboard focus is; tests set the focus
    // first.
    void Key(vcl::Word key, vcl::TShiftState shift = {}) { vcl::SimulateKeyStroke(key, shift); }

    TInstallation Install;
    TDialogRecorder Dialogs;
    TCalls Calls;
    // A test in which the form frees itself must set this to nullptr.
    TProbeForm* Form = nullptr;
    vcl::TMemo* Memo = nullptr;
    vcl::TEdit* Edit = nullptr;
    vcl::TStringGrid* Grid = nullptr;
    vcl::TEdit* Last = nullptr;
};

TEST_F(KeyboardTest, ShowingFocusesTheFirstControlOfThePage) {
    // The name comes from the validator's row for BASXR1, the part in brackets from the system
    // option VKR002.
    EXPECT_EQ(Form->Caption(), "应收账款报表[测试公司]");
    EXPECT_EQ(Form->pgOption->ActivePage(), Form->tsOption1);
    EXPECT_EQ(Form->ActiveControl(), Memo);
    EXPECT_TRUE(Form->Converted);
    // Exactly one call, with the user from the start-up parameters and the program from the module
    // name BASXR1C.so.
    EXPECT_EQ(Calls.LoadTables, std::vector<std::string>{"U01|BASXR1"});
}

TEST_F(KeyboardTest, FirstEnabledControlByTabOrderGetsTheFocus) {
    Memo->SetEnabled(false);
    // The page itself does not change here, so its change handler is called directly to choose the
    // focus again; with the memo (0) disabled the edit (1) is next.
    Form->pgOptionChange(Form->pgOption);
    EXPECT_EQ(Form->ActiveControl(), Edit);
}

TEST_F(KeyboardTest, EnterInAMemoBreaksTheLineOnItsFirstTwoLines) {
    Memo->SetFocus();
    Memo->SetText("first");
    Memo->SetCaretPos({5, 0});
    Key(vcl::VK_RETURN);
    EXPECT_EQ(Form->ActiveControl(), Memo);
    EXPECT_EQ(Memo->Text(), "first\r\n");
    EXPECT_EQ(Memo->CaretPos().Y, 1);

    Memo->SetText("a\r\nb\r\nc");
    // Line index 2 is the third line: here Enter leaves the text alone and moves the focus on to
    // the edit.
    Memo->SetCaretPos({1, 2});
    Key(vcl::VK_RETURN);
    EXPECT_EQ(Form->ActiveControl(), Edit);
    EXPECT_EQ(Memo->Text(), "a\r\nb\r\nc");
}

TEST_F(KeyboardTest, EnterMovesThroughFieldsAndGridCells) {
    Edit->SetFocus();
    Key(vcl::VK_RETURN);
    EXPECT_EQ(Form->ActiveControl(), Grid);

    // The grid is sized before a cell is chosen, so that (1,1) and later (2,2) exist. From column
    // 1 Enter goes to column 2 of the same row.
    Grid->SetColCount(3);
    Grid->SetRowCount(3);
    Grid->SetCol(1);
    Grid->SetRow(1);
    Key(vcl::VK_RETURN);
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_EQ(Grid->Row(), 1);
    // The last cell: a new row, its first non-fixed column.
    Grid->SetRow(2);
    // Starts in column 2 of row 2, the last cell of a 3 by 3 grid, so the row count goes from 3 to
    // 4 and the selection to row 3.
    Key(vcl::VK_RETURN);
    EXPECT_EQ(Grid->RowCount(), 4);
    EXPECT_EQ(Grid->Row(), 3);
    EXPECT_EQ(Grid->Col(), Grid->FixedCols());
    EXPECT_EQ(Form->ActiveControl(), Grid);
}

// A selection panel first on the page: what the user types lands in the
// begin edit in range mode and the list view takes the keys otherwise.
TEST_F(KeyboardTest, ASelectionPanelFirstOnThePageFocusesTheChildThatTakesTyping) {
    // Added at tab order 0 after the form was shown, which moves the memo back; the page's focus
    // step therefore has to be run again by hand.
    auto* panel = Add<kqxr::TSelectPanel>("spCustomer", 0);
    panel->SetBounds(8, 8, 400, 120);
    struct {
        kqxr::TSelectStyle Style;
        // Decides between the two modes for sp_UserChoice, where true means a range and false the
        // list.
        bool UserChoice;
        bool Range;
    } cases[] = {
        {kqxr::sp_Range, false, true},
        {kqxr::sp_Discrete, false, false},
        {kqxr::sp_UserChoice, true, true},
        {kqxr::sp_UserChoice, false, false},
    };
    for (const auto& c : cases) {
        panel->SetStyle(c.Style);
        panel->SetUserChoice(c.UserChoice);
        // Starts each case outside the panel, so a handler that did nothing would leave Last
        // active and fail the check.
        Last->SetFocus();
        Form->pgOptionChange(Form->pgOption);
        // The casts give both branches of the conditional one common pointer type.
        vcl::TWinControl* want = c.Range ? static_cast<vcl::TWinControl*>(panel->BeginEdit())
                                         : static_cast<vcl::TWinControl*>(panel->ListView());
        EXPECT_EQ(Form->ActiveControl(), want) << c.Style << " " << c.UserChoice;
    }
    // Choosing the first page again: typing reaches the begin edit.
    panel->SetStyle(kqxr::sp_Range);
    // Leaves the page and returns, then runs the change handler directly, so the result does not
    // hang on whether SetActivePage fires it.
    Form->pgOption->SetActivePage(Form->tsOption2);
    Form->pgOption->SetActivePage(Form->tsOption1);
    Form->pgOptionChange(Form->pgOption);
    // The text is sent without naming a target, so finding it in the begin edit shows that real
    // typing arrives there, not just that ActiveControl points to it.
    vcl::SimulateText("C01");
    EXPECT_EQ(panel->BeginEdit()->Text(), "C01");
}

// Of a panel's children only its end edit and its list view end a page,
// and only when the panel itself is listed.
TEST_F(KeyboardTest, PanelChildrenEndThePageOnlyForAListedPanel) {
    auto* panel = Add<kqxr::TSelectPanel>("spCustomer", 4);
    struct {
        const char* Child;
        vcl::TWinControl* Control;
        bool Listed;
        bool PageEnd;
    } cases[] = {
        {"end edit", panel->EndEdit(), true, true},
        {"list view", panel->ListView(), true, true},
        {"begin edit", panel->BeginEdit(), true, false},
        {"check box", panel->CheckBox(), true, false},
        {"end edit", panel->EndEdit(), false, false},
        {"list view", panel->ListView(), false, false},
    };
    for (const auto& c : cases) {
        // Without clearing, the panel listed by an earlier case would still be there for the last
        // two, which expect false.
        Form->FPageEndControls.clear();
        if (c.Listed) Form->FPageEndControls.push_back(panel);
        EXPECT_EQ(Form->IsPageEndControl(c.Control), c.PageEnd) << c.Child << " listed " << c.Listed;
    }
    // Listing the child itself does not make it a page end.
    Form->FPageEndControls = {panel->EndEdit()};
    EXPECT_FALSE(Form->IsPageEndControl(panel->EndEdit()));
    // Enter in the end edit of a listed panel moves to the next page.
    panel->SetBounds(8, 200, 400, 120);
    Form->FPageEndControls = {panel};
    panel->EndEdit()->SetFocus();
    Key(vcl::VK_RETURN);
    EXPECT_EQ(Form->pgOption->ActivePage(), Form->tsOption2);
}

TEST_F(KeyboardTest, PageEndControlsMoveOnToTheNextPage) {
    Form->FPageEndControls.push_back(Last);
    Last->SetFocus();
    Key(vcl::VK_RETURN);
    EXPECT_EQ(Form->pgOption->ActivePage(), Form->tsOption2);
    EXPECT_TRUE(Form->FSystemPageReady);
    // A grid at the end of a page hands the focus on instead.
    Form->FPageEndControls.push_back(Grid);
    // Last and Grid are both listed now. An unlisted grid would keep Enter for its own cells; the
    // listed one passes the focus to the next control in tab order.
    Form->pgOption->SetActivePage(Form->tsOption1);
    Grid->SetFocus();
    Key(vcl::VK_RETURN);
    EXPECT_EQ(Form->ActiveControl(), Last);
    // On the last page Enter stays there.
    Form->FPageEndControls.push_back(Form->edPrintDate);
    // The second page has no successor, and Enter in its listed control does not wrap round to the
    // first.
    Form->pgOption->SetActivePage(Form->tsOption2);
    Form->edPrintDate->SetFocus();
    Key(vcl::VK_RETURN);
    EXPECT_EQ(Form->pgOption->ActivePage(), Form->tsOption2);
}

TEST_F(KeyboardTest, PageKeysSwitchPages) {
    Edit->SetFocus();
    // VK_NEXT is Page Down and VK_PRIOR is Page Up.
    Key(vcl::VK_NEXT, {vcl::ssCtrl});
    EXPECT_EQ(Form->pgOption->ActivePage(), Form->tsOption2);
    Key(vcl::VK_PRIOR, {vcl::ssCtrl});
    EXPECT_EQ(Form->pgOption->ActivePage(), Form->tsOption1);
}

TEST_F(KeyboardTest, ModulePropertiesNeedExactlyCtrlAndAlt) {
    Edit->SetFocus();
    // The stroke with the extra Shift comes first, so the single dialog counted afterwards can
    // belong only to the exact combination.
    Key(vcl::VK_V, {vcl::ssCtrl, vcl::ssAlt, vcl::ssShift});
    EXPECT_TRUE(Dialogs.Dialogs.empty());
    Key(vcl::VK_V, {vcl::ssCtrl, vcl::ssAlt});
    ASSERT_EQ(Dialogs.Dialogs.size(), 1u);
    EXPECT_NE(Dialogs.Dialogs[0].Text.find("BASXR1C.so"), std::string::npos);
}

TEST_F(KeyboardTest, HelpTopicsFollowTheProgramCode) {
    struct {
        const char* Code;
        bool Shown;
        const char* Call;
    } cases[] = {
        {"ABCB12", true, "ABC|13120000"}, {"ABCR12", true, "ABC|12120000"},
        {"ABCA12", false, ""},            {"ABCAB7", true, "ABC|63B70000"},
        {"ABMR34", true, "ABM|12340000"}, {"ABC", false, ""},
        {"ABCMR5", true, "ABC|82R50000"},
    };
    for (const auto& c : cases) {
        Calls.Help.clear();
        // The code is set directly, which lets one form run through program names its module does
        // not have. In the rows shown, the topic is the first three characters, then two digits
        // chosen by the letters after them, the last two characters and four zeros: ABMR34 gives
        // ABM and 12, 34, 0000.
        Form->FProgramCode = c.Code;
        EXPECT_EQ(Form->ShowHelp(), c.Shown) << c.Code;
        std::vector<std::string> expected;
        // For a code without a topic the list stays empty, so the case also checks that the host
        // was not called.
        if (c.Shown) expected.push_back(c.Call);
        EXPECT_EQ(Calls.Help, expected) << c.Code;
    }
    // F1 asks for the topic.
    Calls.Help.clear();
    // The loop left ABCMR5 behind, so the code is set again before the key is tried.
    Form->FProgramCode = "ABCB12";
    Edit->SetFocus();
    Key(vcl::VK_F1);
    EXPECT_EQ(Calls.Help, std::vector<std::string>{"ABC|13120000"});
}

TEST_F(KeyboardTest, ViewButtonCyclesTheFourViews) {
    // Entry i of both arrays belongs to the state after press i + 1; the form starts in vsIcon
    // with N7 checked, which is where the fourth press returns.
    vcl::TViewStyle expected[] = {vcl::vsSmallIcon, vcl::vsList, vcl::vsReport, vcl::vsIcon};
    vcl::TMenuItem* items[] = {Form->N8, Form->N9, Form->N10, Form->N7};
    EXPECT_EQ(Form->lstCondition->ViewStyle(), vcl::vsIcon);
    EXPECT_TRUE(Form->N7->Checked());
    for (int press = 0; press < 4; ++press) {
        Form->ToolButton1->Click();
        EXPECT_EQ(Form->lstCondition->ViewStyle(), expected[press]) << press;
        EXPECT_TRUE(items[press]->Checked()) << press;
        // The tag follows the view as 1, 2, 3 and back to 0.
        EXPECT_EQ(Form->ToolButton1->Tag(), (press + 1) % 4);
    }
    // N10 was checked by the third press, so this shows that the mark moves instead of piling up.
    EXPECT_FALSE(Form->N10->Checked());
}

TEST_F(KeyboardTest, LookupsReachF2KeyPressed) {
    Edit->SetFocus();
    Key(vcl::VK_F2);
    ASSERT_EQ(Form->F2Calls.size(), 1u);
    EXPECT_EQ(Form->F2Calls[0].first, vcl::VK_F2);
    EXPECT_EQ(Form->F2Calls[0].second, Edit);
    // The print date's lookup button asks through the lookup request.
    Form->pgOption->SetActivePage(Form->tsOption2);
    // The recorded control is the edit beside the button, not the button, and the focus moves
    // there too.
    Form->btnPrintDate->Click();
    ASSERT_EQ(Form->F2Calls.size(), 2u);
    EXPECT_EQ(Form->F2Calls[1].second, Form->edPrintDate);
    EXPECT_EQ(Form->ActiveControl(), Form->edPrintDate);
}

TEST_F(KeyboardTest, EscapeClosesTheForm) {
    bool destroyed = false;
    // The form's OnDestroy points into this local object, so the form must be gone before the test
    // returns.
    TDestroyWatch watch(Form, destroyed);
    Edit->SetFocus();
    Key(vcl::VK_ESCAPE);
    // Escape leaves a close request in the queue; the form is freed when the queue is processed.
    vcl::Application->ProcessMessages();
    EXPECT_TRUE(destroyed);
    // Keeps TearDown from deleting the form a second time.
    Form = nullptr;
}

} // namespace
