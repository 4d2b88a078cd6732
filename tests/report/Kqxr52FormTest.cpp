// The receivable form as loaded and started: its controls and pages, the
// start-up's limits and defaults, and the page-break options.
#include "Kqxr52TestSupport.h"

#include "controls/ExtPage.h"
#include "platform/classes/StringList.h"
#include "platform/graphics/Font.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/TabSheet.h"
#include "platform/ui/Input.h"
#include "platform/ui/Keyboard.h"

using namespace kqxr52_test;
using kqxr::TBitCheckBox;
using kqxr::TSelectPanel;

namespace {

using Kqxr52FormTest = TStartedForm;

// Looks at the form in two states: tests that call CreateForm themselves see what creation alone
// sets, while those that call Start also see what the start-up adds, such as text limits, the
// default currency and the condition count. The later tests turn on FPageEndControls, the list of
// controls on which Enter leads to the next page. A click on chk09 enables or disables chk10 and
// exchanges the two boxes in that list. Lines copies a string list into a vector, so that a whole
// list can be compared at once and printed when it differs.
std::vector<std::string> Lines(const vcl::TStrings* list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list->Count(); ++i) lines.push_back(list->Strings(i));
    return lines;
}

TEST_F(Kqxr52FormTest, EveryControlStandsOnItsPageWithItsPlaceAndCaption) {
    // Created without Start, so the places and captions compared are those the form has before any
    // start-up code ran. The instance goes into the fixture's Form, which the lines below use.
    Form = vcl::CreateForm<TTestForm>(nullptr);
    struct TPlace {
        const char* Name;
        const char* Page;
        int Left, Top, Width, Height;
        const char* Caption;
    } places[] = {
        {"sp01", "tsOption1", 16, 29, 182, 105, "选择客户编号"},
        {"sp02", "tsOption1", 16, 145, 182, 105, "选择部门编号"},
        {"sp03", "tsOption1", 10, 262, 182, 105, "选择业务员编号"},
        {"ed04", "tsOption1", 277, 33, 73, 21, "选择币种"},
        {"sp05", "tsOption1", 224, 60, 172, 71, "选择账款日期"},
        {"chk06", "tsOption1", 224, 147, 137, 17, "包含预收款"},
        {"chk07", "tsOption1", 224, 176, 161, 17, "包含已收款未核销部分"},
        {"chk08", "tsOption1", 224, 204, 161, 16, "包含已核销完毕的单据"},
        {"chk09", "tbs02", 24, 29, 137, 17, "客户不同自动分页 "},
        {"chk10", "tbs02", 24, 61, 137, 17, "打印商品明细"},
    };
    for (const TPlace& p : places) {
        SCOPED_TRACE(p.Name);
        // FindComponent searches by name and returns a plain component; the cast proves that it is
        // a control with a place and a parent. The assertions stop the test before a null pointer
        // is used.
        auto* control = dynamic_cast<vcl::TControl*>(Form->FindComponent(p.Name));
        ASSERT_NE(control, nullptr);
        ASSERT_NE(control->Parent(), nullptr);
        EXPECT_EQ(control->Parent()->Name(), p.Page);
        EXPECT_EQ(control->Left(), p.Left);
        EXPECT_EQ(control->Top(), p.Top);
        EXPECT_EQ(control->Width(), p.Width);
        EXPECT_EQ(control->Height(), p.Height);
        // ed04 is asked through its own type, since the caption meant here is the one that type
        // gives, not the one read through the TControl pointer.
        const std::string caption =
            control == Form->ed04 ? Form->ed04->Caption() : control->Caption();
        EXPECT_EQ(caption, p.Caption);
    }
    EXPECT_EQ(Form->ed04->Hint(), "[F2] 币种信息查询");
    EXPECT_EQ(Form->ed04->GlyphIndex(), 44);
    EXPECT_EQ(Form->ed04->ButtonHint(), "币种信息查询");
    EXPECT_TRUE(Form->chk09->Enabled());
    // chk10 depends on chk09, which starts unchecked, so it has to start disabled.
    EXPECT_FALSE(Form->chk10->Enabled());
    for (TBitCheckBox* box : {Form->chk06, Form->chk07, Form->chk08, Form->chk09, Form->chk10})
        EXPECT_FALSE(box->Checked()) << box->Name();
    EXPECT_EQ(Form->Width(), 571);
    EXPECT_EQ(Form->Height(), 481);
    // The currency's label, sized in the form's font, ends its spacing left
    // of the edit.
    const vcl::TLabel* label = Form->ed04->EditLabel();
    EXPECT_EQ(label->Font()->Height(), Form->Font()->Height());
    // ed04 stands at 277, so the label's left, its width and the spacing must add up to 277.
    EXPECT_EQ(label->Left() + label->Width() + Form->ed04->LabelSpacing(), Form->ed04->Left());
}

TEST_F(Kqxr52FormTest, SelectionPanelsCarryTheirStylesWordsAndHints) {
    Form = vcl::CreateForm<TTestForm>(nullptr);
    // Builds the nine hints of a lookup panel: one for the input mode, three pairs of the same
    // words with and without the [F2] prefix, and two for deleting from the list. The date panel
    // words its hints differently and therefore spells out its own nine.
    auto hintsFor = [](const std::string& what) {
        return std::vector<std::string>{"用户自定输入方式", "[F2]" + what, what, "[F2]" + what, what,
                                        "[F2]" + what, what, "多选-删除一笔信息", "多选-删除己选信息"};
    };
    struct TPanelCase {
        TSelectPanel* Panel;
        int Glyph, OtherHeight;
        kqxr::TSelectStyle Style;
        bool UserChoice, UseVertical, Sorted;
        std::vector<std::string> Hints;
    } cases[] = {
        {Form->sp01, 60, 45, kqxr::sp_UserChoice, true, false, false, hintsFor("客户信息查询")},
        {Form->sp02, 78, 45, kqxr::sp_UserChoice, false, false, true, hintsFor("部门信息查询")},
        {Form->sp03, 39, 45, kqxr::sp_UserChoice, false, false, true, hintsFor("业务人员信息查询")},
        {Form->sp05, 9, 64, kqxr::sp_Range, true, true, false,
         {"用户自定输入方式", "[F2]日期快手", "日期快手", "[F2]日期快手", "日期快手", "多选-己选择的信息",
          "多选-信息开窗", "多选-删除一笔信息", "多选-删除己选信息"}},
    };
    for (const TPanelCase& c : cases) {
        SCOPED_TRACE(c.Panel->Name());
        EXPECT_EQ(c.Panel->GlyphIndex(), c.Glyph);
        EXPECT_EQ(c.Panel->OtherHeight(), c.OtherHeight);
        EXPECT_EQ(c.Panel->Style(), c.Style);
        // The user choice is compared for the sp_UserChoice style alone, so the true in the sp05
        // row takes no part in the test.
        if (c.Style == kqxr::sp_UserChoice) {
            EXPECT_EQ(c.Panel->UserChoice(), c.UserChoice);
        }
        EXPECT_EQ(c.Panel->UseVertical(), c.UseVertical);
        EXPECT_EQ(c.Panel->SortListBox(), c.Sorted);
        EXPECT_EQ(Lines(c.Panel->ChildHints()), c.Hints);
        EXPECT_EQ(Lines(c.Panel->BeginWords()), (std::vector<std::string>{"起", "起"}));
        EXPECT_EQ(Lines(c.Panel->FinalWords()), (std::vector<std::string>{"止", "止"}));
        EXPECT_EQ(c.Panel->HintWord(), "区间选择");
        EXPECT_EQ(c.Panel->DateSign(), "/");
        EXPECT_TRUE(c.Panel->CanOpenWin());
        EXPECT_TRUE(c.Panel->ColumnsAutoSize());
        EXPECT_EQ(c.Panel->OtherWidth(), 353);
        EXPECT_EQ(c.Panel->ValueType(), kqxr::vt_String);
        EXPECT_FALSE(c.Panel->ShowColumnHeader());
        EXPECT_FALSE(c.Panel->HideSelection());
        EXPECT_FALSE(c.Panel->UseDiscard());
    }
    // The customer panel starts as a range, department and salesperson as lists.
    EXPECT_TRUE(Form->sp01->IsRangeMode());
    EXPECT_FALSE(Form->sp02->IsRangeMode());
    EXPECT_FALSE(Form->sp03->IsRangeMode());
    EXPECT_TRUE(Form->sp05->IsRangeMode());
}

TEST_F(Kqxr52FormTest, TheAdvancedPageIsSecondBeforeTheSystemAndPeriodicPages) {
    Form = vcl::CreateForm<TTestForm>(nullptr);
    std::vector<std::string> pages;
    // The names are gathered in page order, so the comparison covers the position of tbs02 as well
    // as its presence.
    for (int i = 0; i < Form->pgOption->PageCount(); ++i) pages.push_back(Form->pgOption->Pages(i)->Name());
    EXPECT_EQ(pages, (std::vector<std::string>{"tsOption1", "tbs02", "tsOption2", "tsPeriodOption"}));
    EXPECT_EQ(Form->tbs02->Caption(), "高级选项");
    EXPECT_EQ(Form->tbs02->ImageIndex(), 3);
}

TEST_F(Kqxr52FormTest, StartUpSetsLimitsDefaultCurrencyDateFieldAndPageEnds) {
    Start();
    ASSERT_TRUE(Started);
    struct TLimit {
        vcl::TCustomEdit* Edit;
        int Max;
    } limits[] = {
        {Form->sp01->BeginEdit(), 10}, {Form->sp01->EndEdit(), 10}, {Form->sp02->BeginEdit(), 6},
        {Form->sp02->EndEdit(), 6},    {Form->sp03->BeginEdit(), 10}, {Form->sp03->EndEdit(), 10},
        {Form->ed04, 4},
    };
    for (const TLimit& l : limits) EXPECT_EQ(l.Edit->MaxLength(), l.Max) << l.Edit->Owner()->Name();
    // The currency comes from the option Sys003 of the default options; the next test removes that
    // option and finds the edit empty.
    EXPECT_EQ(Form->ed04->Text(), "RMB");
    // Ten own conditions and the report page's four.
    EXPECT_EQ(Form->FConditionCount, 14);
    EXPECT_EQ(Form->FFixedConditionCount, 4);
    // Searching backwards from position 0 can match at the very start only, so this is a prefix
    // test: sp05 must be the first date field, whatever follows it.
    EXPECT_EQ(Form->FDateFields.rfind("sp05,", 0), 0u) << Form->FDateFields;
    // The size is unsigned, so with fewer than two entries n - 2 would wrap round to a huge index.
    // The assertion ends the test before that.
    ASSERT_GE(Form->FPageEndControls.size(), 2u);
    const auto n = Form->FPageEndControls.size();
    // The form's own boxes must close the list in this order. chk09 is the last one because chk10
    // is still disabled.
    EXPECT_EQ(Form->FPageEndControls[n - 2], Form->chk08);
    EXPECT_EQ(Form->FPageEndControls[n - 1], Form->chk09);
}

TEST_F(Kqxr52FormTest, WithoutADefaultCurrencyTheCurrencyStaysEmpty) {
    // Works on a local set of options with one key taken out; the rest stays as in the other
    // tests, so the empty currency can be put down to the missing option.
    auto options = DefaultOptions();
    options.erase("Sys003");
    Start(options);
    ASSERT_TRUE(Started);
    EXPECT_EQ(Form->ed04->Text(), "");
}

// chk10 follows chk09; the last usable box of the advanced page is a page end.
TEST_F(Kqxr52FormTest, PageBreakOptionKeepsTheLastUsableBoxAsPageEnd) {
    Form = vcl::CreateForm<TTestForm>(nullptr);
    vcl::TControl* other = Form->edPrintDate;
    // A list set by hand, as this form was never started. The first entry stands for a control of
    // another page and must survive the exchanges untouched.
    Form->FPageEndControls = {other, Form->chk08, Form->chk09};
    using TList = std::vector<vcl::TControl*>;

    // The click first turns chk09 on and then runs the handler, which enables chk10 and puts it in
    // the place of chk09.
    Form->chk09->Click(); // through the form file's OnClick
    EXPECT_TRUE(Form->chk09->Checked());
    EXPECT_TRUE(Form->chk10->Enabled());
    EXPECT_FALSE(Form->chk10->Checked());
    EXPECT_EQ(Form->FPageEndControls, (TList{other, Form->chk08, Form->chk10}));

    // Checked beforehand, so that the next click shows chk10 being cleared as well as disabled;
    // otherwise a disabled box could keep a hidden choice.
    Form->chk10->SetChecked(true);
    Form->chk09->Click();
    EXPECT_FALSE(Form->chk10->Enabled());
    EXPECT_FALSE(Form->chk10->Checked());
    EXPECT_EQ(Form->FPageEndControls, (TList{other, Form->chk08, Form->chk09}));

    // Checked again: chk10 usable but still unchecked.
    Form->chk09->Click();
    EXPECT_TRUE(Form->chk10->Enabled());
    EXPECT_FALSE(Form->chk10->Checked());
}

// Enter on the last include box leads to the advanced page; there Enter on
// the last usable box leads on to the system page.
TEST_F(Kqxr52FormTest, EnterOnTheLastBoxOfAPageLeadsToTheNextPage) {
    Start();
    ASSERT_TRUE(Started);
    // Focus and keystrokes need a visible form.
    Form->Show();
    struct TStep {
        vcl::TWinControl* Box;
        bool CheckFirst; // click chk09 before
        vcl::TTabSheet* Next;
    } steps[] = {
        {Form->chk08, false, Form->tbs02},
        {Form->chk09, false, Form->tsOption2},
        {Form->chk10, true, Form->tsOption2},
    };
    for (const TStep& s : steps) {
        SCOPED_TRACE(s.Box->Name());
        // The page is chosen from the box's parent and made active before SetFocus, because a
        // control on a hidden page cannot take the focus. It also undoes the page change of the
        // step before.
        Form->pgOption->SetActivePage(s.Box->Parent() == Form->tbs02 ? Form->tbs02 : Form->tsOption1);
        // The chk10 step needs this click: the box is disabled until chk09 is checked, and a
        // disabled box cannot be focused. chk09 stays checked after the loop.
        if (s.CheckFirst) Form->chk09->Click();
        s.Box->SetFocus();
        vcl::SimulateKeyStroke(vcl::VK_RETURN, {});
        EXPECT_EQ(Form->pgOption->ActivePage(), s.Next);
    }
    // With chk09 checked, Enter on it stays on the advanced page.
    Form->pgOption->SetActivePage(Form->tbs02);
    // The last step left chk09 checked, so chk10 now holds the page-end place and Enter on chk09
    // has no page to lead to.
    Form->chk09->SetFocus();
    vcl::SimulateKeyStroke(vcl::VK_RETURN, {});
    EXPECT_EQ(Form->pgOption->ActivePage(), Form->tbs02);
}

TEST_F(Kqxr52FormTest, PageBreakOptionLeavesAFirstOrMissingEntryAlone) {
    Form = vcl::CreateForm<TTestForm>(nullptr);
    using TList = std::vector<vcl::TControl*>;
    // Before and After are equal in all four rows: the exchange happens only when the box to
    // replace is in the list at an index above 0. In "chk09 first" it stands at 0, in "chk09
    // missing" it is not there, and the list stays as it was both times.
    struct TCase {
        const char* Name;
        bool Check;
        TList Before, After;
    } cases[] = {
        {"chk09 first", true, {Form->chk09, Form->chk08}, {Form->chk09, Form->chk08}},
        {"chk09 missing", true, {Form->chk08}, {Form->chk08}},
        {"chk10 first", false, {Form->chk10, Form->chk08}, {Form->chk10, Form->chk08}},
        {"chk10 missing", false, {Form->chk08}, {Form->chk08}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Form->FPageEndControls = c.Before;
        // The state is set and the handler then called directly, so it also runs in the second and
        // fourth rows, where chk09 already has the wanted state.
        Form->chk09->SetChecked(c.Check);
        Form->chk09Click(Form->chk09);
        EXPECT_EQ(Form->FPageEndControls, c.After);
        // Enabling chk10 does not depend on the list: it follows chk09 even where no entry was
        // exchanged.
        EXPECT_EQ(Form->chk10->Enabled(), c.Check);
    }
}

} // namespace
