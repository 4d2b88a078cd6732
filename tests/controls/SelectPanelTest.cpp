// The selection panel: construction, layouts, styles, rows and bound
// ordering.
#include "controls/SelectPnl.h"

#include "controls/F2Button.h"
#include "controls/LookupRequest.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/classes/StringList.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Text.h"
#include "platform/stdctrls/TextMeasure.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/ListColumn.h"
#include "platform/stdctrls/ListColumns.h"
#include "platform/stdctrls/ListItem.h"
#include "platform/stdctrls/ListItems.h"
#include "platform/stdctrls/Panel.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormCreation.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageQueue.h"
#include "platform/stdctrls/MenuItem.h"
#include "platform/stdctrls/PopupMenu.h"
#include "tests/support/TestClock.h"
#include "platform/variant/Variant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace kqxr;

// A form that stands in for the application's side of a lookup. A panel button click reaches its
// WndProc as WM_LOOKUPREQUEST; the form notes the control named in LParam and ends the message
// there, so no lookup is run and a test can read which control asked.
class TLookupForm : public vcl::TForm {
public:
    using vcl::TForm::TForm;
    // Not owned: these point at children of the panel, which are gone once TearDown has deleted
    // the form.
    std::vector<vcl::TControl*> Requests;
    void WndProc(vcl::TMessage& message) override {
        if (message.Msg == WM_LOOKUPREQUEST) {
            Requests.push_back(vcl::LParamToObject<vcl::TControl>(message.LParam));
            return;
        }
        // Everything else must go on to TForm, or the form would lose its normal handling of
        // showing, focus and keys that several tests depend on.
        vcl::TForm::WndProc(message);
    }
};

// Records the panel's events.
class TRecorder : public vcl::TObject {
    VCL_CLASS(TRecorder, vcl::TObject)

public:
    // Handlers are bound with vcl::MakeEvent to one recorder per test, so the counters start at
    // zero and the answers below can be set before the panel is touched.
    int typeClicks = 0, changes = 0, clears = 0;
    // The two answers work differently: refuse only ever turns accept to false and otherwise
    // leaves the panel's own value, while allowDelete is written to accept in both directions.
    bool refuse = false, allowDelete = true;
    bool redirect = false;
    TSelectStyle oldStyle = sp_Range, newStyle = sp_Range;
    vcl::TObject* child = nullptr;
    void Type(vcl::TObject*) { ++typeClicks; }
    // The new style arrives by reference, so a handler can replace it as well as refuse it. With
    // redirect set, a request for sp_Discrete ends as sp_UserChoice.
    void Changing(vcl::TObject*, TSelectStyle, TSelectStyle& to, bool& accept) {
        if (refuse) accept = false;
        if (redirect) to = sp_UserChoice;
    }
    void Change(vcl::TObject*, TSelectStyle a, TSelectStyle b) { ++changes, oldStyle = a, newStyle = b; }
    void Del(vcl::TObject*, bool& accept) { accept = allowDelete; }
    void Clear(vcl::TObject*) { ++clears; }
    // The second argument is the control the lookup is for, not the button that was clicked; it is
    // kept to be compared with the edit.
    void Open(vcl::TObject*, vcl::TObject* sender) { child = sender; }
    vcl::TObject* mouseSender = nullptr;
    int mouseX = 0, mouseY = 0;
    // Keeps the sender beside the coordinates, because the panel reports some children's mouse
    // events as its own and others under the child's name.
    void Down(vcl::TObject* sender, vcl::TMouseButton, vcl::TShiftState, int x, int y) {
        mouseSender = sender, mouseX = x, mouseY = y;
    }
};

// The class info is built on the first call and then shared: a function-local static keeps the
// returned reference valid for the rest of the run.
const vcl::TClassInfo& TRecorder::StaticClassInfo() {
    static const vcl::TClassInfo info = vcl::TClassBuilder<TRecorder>("TRecorder").Build();
    return info;
}

// Each test gets a fresh form with one panel in its construction state (sp_Range, 353 x 45). The
// form is the panel's owner as well as its parent, so deleting the form also frees the panel and
// further panels that tests create with the form as owner.
class SelectPanelTest : public testing::Test {
protected:
    void SetUp() override {
        // Runs before every test in the process, so the registration has to bear being repeated.
        RegisterSelectPanelClasses();
        // Messages left over from an earlier test must not be delivered to the form made next.
        vcl::ClearMessageQueue();
        Form = vcl::CreateForm<TLookupForm>(nullptr);
        Form->SetBounds(0, 0, 500, 400);
        Panel = new TSelectPanel(Form);
        Panel->SetParent(Form);
    }
    void TearDown() override { delete Form; }

    // The first cell of every row in the list's present order, so one comparison checks sorting,
    // removed duplicates and the row count together.
    std::vector<std::string> Captions() const {
        std::vector<std::string> out;
        for (int i = 0; i < Panel->Items()->Count(); ++i) out.push_back(Panel->Items()->Item(i)->Caption());
        return out;
    }

    TLookupForm* Form = nullptr;
    TSelectPanel* Panel = nullptr;
};

// Reads most values by property name instead of through the getters, so it fails as well when a
// property is no longer published or an enum value is published under another name.
TEST_F(SelectPanelTest, ConstructionValuesThroughThePropertySystem) {
    EXPECT_EQ(Panel->Width(), 353);
    EXPECT_EQ(Panel->Height(), 45);
    EXPECT_EQ(vcl::GetEnumProp(Panel, "Style"), "sp_Range");
    EXPECT_EQ(vcl::GetEnumProp(Panel, "ValueType"), "vt_String");
    EXPECT_EQ(vcl::GetEnumProp(Panel, "DateType"), "dt_NoneCare");
    EXPECT_EQ(vcl::GetEnumProp(Panel, "CheckDuplicate"), "cd_None");
    EXPECT_EQ(vcl::GetEnumProp(Panel, "UserChoice"), "True");
    EXPECT_EQ(vcl::GetEnumProp(Panel, "ColumnsAutoSize"), "True");
    EXPECT_EQ(vcl::GetOrdProp(Panel, "GlyphIndex"), 8);
    // The other size is the one the panel trades with its current size when the style changes
    // shape; SizeSwapAndItsRestoration follows these 200 x 105 through a swap.
    EXPECT_EQ(vcl::GetOrdProp(Panel, "OtherWidth"), 200);
    EXPECT_EQ(vcl::GetOrdProp(Panel, "OtherHeight"), 105);
    EXPECT_EQ(vcl::GetStrProp(Panel, "HintWord"), "区间选择");
    EXPECT_EQ(vcl::GetStrProp(Panel, "DateSign"), "/");
    auto* words = dynamic_cast<vcl::TStringList*>(vcl::GetObjectProp(Panel, "BeginWords"));
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->Count(), 2);
    EXPECT_EQ(words->Strings(1), "起");
    EXPECT_EQ(Panel->ChildHints()->Count(), 9);
    EXPECT_EQ(Panel->ClearButton()->Hint(), "多选-删除己选信息");
    EXPECT_EQ(Panel->BeginEdit()->Hint(), "区间选择-起始信息");
    EXPECT_EQ(Panel->ListView()->ViewStyle(), vcl::vsReport);
    EXPECT_TRUE(Panel->ListView()->MultiSelect());

    // Declaration order of the panel's own properties.
    std::vector<std::string> names;
    for (const vcl::TPropInfo* p : vcl::GetPropList(TSelectPanel::StaticClassInfo())) names.push_back(p->Name());
    // A name that is not found gets the list's size as its index, so a missing property on the
    // left of a comparison below fails it.
    auto at = [&](const char* n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    EXPECT_LT(at("AutoChangeDateSite"), at("BeginWords"));
    EXPECT_LT(at("Style"), at("UserChoice"));
    // This order also tells declaration order from a plain byte sort, which would put UseVertical
    // first because "V" is less than "r".
    EXPECT_LT(at("UserChoice"), at("UseVertical"));
    EXPECT_LT(at("UseVertical"), at("ValueType"));
}

// In sp_UserChoice the part shown depends on UserChoice, which is true after construction; that is
// why the range is the first part to appear there.
TEST_F(SelectPanelTest, ShownPartFollowsStyleAndChoice) {
    EXPECT_TRUE(Panel->RangePart()->Visible());
    EXPECT_FALSE(Panel->ListPart()->Visible());
    EXPECT_FALSE(Panel->CheckBox()->Visible());
    Panel->SetStyle(sp_Discrete);
    EXPECT_FALSE(Panel->RangePart()->Visible());
    EXPECT_TRUE(Panel->ListPart()->Visible());
    EXPECT_FALSE(Panel->IsRangeMode());
    Panel->SetStyle(sp_UserChoice);
    EXPECT_TRUE(Panel->CheckBox()->Visible());
    EXPECT_TRUE(Panel->IsRangeMode());
    EXPECT_TRUE(Panel->RangePart()->Visible());
    TRecorder h;
    Panel->OnTypeClick = vcl::MakeEvent<&TRecorder::Type>(&h);
    // The event fires for a change made by code too. The exact counts, 1 here and 2 after the
    // click, also show that one change raises it once, not once for the check box and again for
    // the setter.
    Panel->SetUserChoice(false);
    EXPECT_FALSE(Panel->IsRangeMode());
    EXPECT_TRUE(Panel->ListPart()->Visible());
    EXPECT_EQ(h.typeClicks, 1);
    Panel->CheckBox()->Click(); // the user switches back
    EXPECT_TRUE(Panel->UserChoice());
    EXPECT_TRUE(Panel->RangePart()->Visible());
    EXPECT_EQ(h.typeClicks, 2);
}

// Leaving sp_Range exchanges the current size with the other size, 353 x 45 against 200 x 105, and
// coming back exchanges them again. Nothing is lost on the way because the unused size is held in
// OtherWidth and OtherHeight.
TEST_F(SelectPanelTest, SizeSwapAndItsRestoration) {
    Panel->SetStyle(sp_Discrete);
    EXPECT_EQ(Panel->Width(), 200);
    EXPECT_EQ(Panel->Height(), 105);
    EXPECT_EQ(Panel->OtherWidth(), 353);
    Panel->SetStyle(sp_UserChoice); // no swap between the two
    EXPECT_EQ(Panel->Width(), 200);
    Panel->SetStyle(sp_Range);
    EXPECT_EQ(Panel->Width(), 353);
    EXPECT_EQ(Panel->Height(), 45);
}

// The refusal has to be asked for before anything is touched: the style, the size, the edits'
// places, the visible part and the OnStyleChange event must all be as if SetStyle had not been
// called.
TEST_F(SelectPanelTest, RefusedStyleChangeLeavesEverything) {
    TRecorder h;
    h.refuse = true;
    Panel->OnStyleChanging = vcl::MakeEvent<&TRecorder::Changing>(&h);
    Panel->OnStyleChange = vcl::MakeEvent<&TRecorder::Change>(&h);
    // Noted before the call, so that a layout pass run in spite of the refusal would show as a
    // moved edit.
    int editLeft = Panel->EndEdit()->Left();
    Panel->SetStyle(sp_Discrete);
    EXPECT_EQ(Panel->Style(), sp_Range);
    EXPECT_EQ(Panel->Width(), 353);
    EXPECT_EQ(Panel->EndEdit()->Left(), editLeft);
    EXPECT_TRUE(Panel->RangePart()->Visible());
    EXPECT_EQ(h.changes, 0);
}

// OnStyleChange must report the style that was really taken, not the one asked for: the request is
// sp_Discrete, the handler makes it sp_UserChoice, and that is what both the panel and the event
// show.
TEST_F(SelectPanelTest, StyleChangingMayRedirectAndChangeSeesOldAndNew) {
    TRecorder h;
    h.redirect = true;
    Panel->OnStyleChanging = vcl::MakeEvent<&TRecorder::Changing>(&h);
    Panel->OnStyleChange = vcl::MakeEvent<&TRecorder::Change>(&h);
    Panel->SetStyle(sp_Discrete);
    EXPECT_EQ(Panel->Style(), sp_UserChoice);
    EXPECT_EQ(h.oldStyle, sp_Range);
    EXPECT_EQ(h.newStyle, sp_UserChoice);
}

// The parts form a chain from left to right, each starting 2 pixels after the end of the one
// before: begin edit, its button, end label, end edit, its button. Each place is checked against
// its neighbour, so the test does not depend on font or button sizes.
TEST_F(SelectPanelTest, HorizontalLayoutPutsBoundsSideBySide) {
    auto* b = Panel->BeginEdit();
    auto* e = Panel->EndEdit();
    EXPECT_EQ(b->Top(), e->Top());
    EXPECT_EQ(b->Width(), e->Width());
    EXPECT_EQ(Panel->BeginButton()->Left(), b->Left() + b->Width() + 2);
    EXPECT_EQ(Panel->EndLabel()->Left(), Panel->BeginButton()->Left() + Panel->BeginButton()->Width() + 2);
    EXPECT_EQ(e->Left(), Panel->EndLabel()->Left() + Panel->EndLabel()->Width() + 2);
    EXPECT_EQ(Panel->EndButton()->Left(), e->Left() + e->Width() + 2);
    // In the horizontal layout the label takes the second begin word, the entry at index 1 in the
    // construction test.
    EXPECT_EQ(Panel->BeginLabel()->Caption(), "起");
}

// UseVertical stays false here, so the stacking comes from the style alone. The button also sits 1
// pixel after the edit instead of the 2 of the horizontal layout.
TEST_F(SelectPanelTest, UserChoiceAlwaysStacksTheRangeVertically) {
    Panel->SetBounds(0, 0, 300, 120);
    Panel->SetStyle(sp_UserChoice);
    ASSERT_FALSE(Panel->UseVertical());
    auto* b = Panel->BeginEdit();
    auto* e = Panel->EndEdit();
    // The height the two edits leave free is split into three equal gaps: above, between and
    // below. The begin edit is at g and the end edit at 2g plus the begin edit's height; a
    // remainder of the division stays at the bottom.
    int g = (Panel->RangePart()->Height() - b->Height() - e->Height()) / 3;
    EXPECT_EQ(b->Top(), g);
    EXPECT_EQ(e->Top(), g + g + b->Height());
    EXPECT_EQ(b->Left(), e->Left());
    EXPECT_EQ(Panel->EndButton()->Left(), Panel->BeginButton()->Left());
    EXPECT_EQ(Panel->BeginButton()->Left(), b->Left() + b->Width() + 1);
}

// The buttons stand in one column 2 pixels right of the list, with their tops 23 pixels apart:
// lookup, delete, clear.
TEST_F(SelectPanelTest, ListLayoutStacksTheButtons) {
    Panel->SetStyle(sp_Discrete);
    auto* lv = Panel->ListView();
    EXPECT_EQ(lv->Height(), Panel->ListPart()->Height());
    EXPECT_EQ(Panel->ListButton()->Left(), lv->Width() + 2);
    EXPECT_EQ(Panel->DeleteButton()->Top(), Panel->ListButton()->Top() + 23);
    EXPECT_EQ(Panel->ClearButton()->Top(), Panel->DeleteButton()->Top() + 23);
}

// An empty row is refused. Otherwise AddRow adds columns until the longest row fits and names them
// from Data1 on. A shorter row is filled up with empty cells, so {"x"} in a four-column list gets
// three sub-items, the caption being the first cell.
TEST_F(SelectPanelTest, AddRowCreatesDataColumnsAndPads) {
    auto* lv = Panel->ListView();
    EXPECT_FALSE(lv->AddRow({}));
    ASSERT_TRUE(lv->AddRow({"a", "b", "c", "d"}));
    ASSERT_EQ(lv->Columns()->Count(), 4);
    EXPECT_EQ(lv->Column(1)->Caption(), "Data2");
    EXPECT_EQ(lv->Column(3)->Caption(), "Data4");
    ASSERT_TRUE(lv->AddRow({"x"}));
    EXPECT_EQ(lv->Items()->Item(1)->SubItems()->Count(), 3);
    // Widths: longest text (or caption) in characters times the width of W.
    ASSERT_TRUE(lv->AddRow({"longer", "q"}));
    // "longer" has 6 characters and is now the longest text of column 0, so a sixth of the width
    // is one W. In column 1 the cells are a single character at most, and the caption "Data2" sets
    // the width at 5.
    int w = lv->Column(0)->Width() / 6;
    EXPECT_GT(w, 0);
    EXPECT_EQ(lv->Column(1)->Width(), 5 * w); // "Data2"
}

TEST_F(SelectPanelTest, AddRowThreeValuesMakesData1ToData3) {
    ASSERT_TRUE(Panel->ListView()->AddRow({"a", "b", "c"}));
    auto* columns = Panel->Columns();
    ASSERT_EQ(columns->Count(), 3);
    EXPECT_EQ(columns->Items(0)->Caption(), "Data1");
    EXPECT_EQ(columns->Items(1)->Caption(), "Data2");
    EXPECT_EQ(columns->Items(2)->Caption(), "Data3");
}

// Of rows that count as equal the first one added stays, so "ABC" survives "abc" when case is
// ignored. The third case also shows the sorting that comes with the check: b, a, b, a ends as a,
// b. With cd_None the two rows stay.
TEST_F(SelectPanelTest, Duplicates) {
    struct Case {
        TCheckDuplicate check;
        std::vector<std::string> rows;
        std::vector<std::string> expected;
    } cases[] = {
        {cd_CaseInsensitive, {"ABC", "abc"}, {"ABC"}},
        {cd_CheckCase, {"ABC", "abc"}, {"ABC", "abc"}},
        {cd_CheckCase, {"b", "a", "b", "a"}, {"a", "b"}},
        {cd_None, {"b", "b"}, {"b", "b"}},
    };
    for (const Case& c : cases) {
        Panel->ListView()->ClearRows();
        // Sorting is switched off before the check is set, so that finding it on after the loop's
        // adds proves SetCheckDuplicate turned it on.
        Panel->SetSortListBox(false);
        Panel->SetCheckDuplicate(c.check);
        // The second cell is the same in all rows, which leaves the caption as the only difference
        // between them.
        for (const auto& r : c.rows) Panel->ListView()->AddRow({r, "x"});
        EXPECT_EQ(Captions(), c.expected) << c.rows.size();
        if (c.check != cd_None) {
            EXPECT_TRUE(Panel->SortListBox());
        }
    }
}

// The check also works on rows already in the list: both rows are accepted while it is off, and
// setting it removes "A" without a further AddRow.
TEST_F(SelectPanelTest, DuplicateCheckOnListModeRemovesAtOnce) {
    Panel->SetStyle(sp_Discrete);
    Panel->SetSortListBox(true);
    Panel->ListView()->AddRow({"a"});
    Panel->ListView()->AddRow({"A"});
    ASSERT_EQ(Panel->Items()->Count(), 2);
    Panel->SetCheckDuplicate(cd_CaseInsensitive);
    EXPECT_EQ(Captions(), std::vector<std::string>{"a"});
}

TEST_F(SelectPanelTest, SortTieBreaks) {
    auto* lv = Panel->ListView();
    Panel->SetSortListBox(true);
    lv->AddRow({"b", "same", "1"});
    lv->AddRow({"a", "same", "2"});
    lv->AddRow({"c", "first", "3"});
    EXPECT_EQ(Captions(), (std::vector<std::string>{"a", "b", "c"}));
    // The cells are "same", "same" and "first", so c comes first, and a goes before b because
    // their equal cells are decided by caption.
    lv->SortByColumn(1); // second column: equal cells fall back to captions
    EXPECT_EQ(Captions(), (std::vector<std::string>{"c", "a", "b"}));
    // The tie between a and b is turned round as well, so the result is the exact reverse of the
    // ascending order.
    lv->SortByColumn(1); // again: descending
    EXPECT_EQ(Captions(), (std::vector<std::string>{"b", "a", "c"}));
    lv->SortByColumn(0); // a new column starts ascending
    EXPECT_EQ(Captions(), (std::vector<std::string>{"a", "b", "c"}));
    // Equal captions fall back to the first sub-item.
    lv->AddRow({"a", "zzz"});
    // No duplicate check is on, so all three rows with this caption stay. Their first sub-items
    // are "same", "zzz" and "aaa", which puts the row added last at the top.
    lv->AddRow({"A", "aaa"});
    EXPECT_EQ(lv->Items()->Item(0)->SubItems()->Strings(0), "aaa");
}

// Deleting can be vetoed through OnDeleteClick. A refused click must keep the selection too, since
// the second click removes rows b and c without selecting them again. OnClearClick carries no
// accept flag, so clearing is only reported.
TEST_F(SelectPanelTest, DeleteAndClear) {
    Form->Show();
    Panel->SetStyle(sp_Discrete);
    auto* lv = Panel->ListView();
    for (const char* c : {"a", "b", "c", "d"}) lv->AddRow({c});
    lv->Items()->Item(1)->SetSelected(true);
    lv->Items()->Item(2)->SetSelected(true);
    TRecorder h;
    h.allowDelete = false;
    Panel->OnDeleteClick = vcl::MakeEvent<&TRecorder::Del>(&h);
    Panel->OnClearClick = vcl::MakeEvent<&TRecorder::Clear>(&h);
    Panel->DeleteButton()->Click();
    EXPECT_EQ(lv->Items()->Count(), 4);
    h.allowDelete = true;
    Panel->DeleteButton()->Click();
    EXPECT_EQ(Captions(), (std::vector<std::string>{"a", "d"}));
    Panel->ClearButton()->Click();
    EXPECT_EQ(lv->Items()->Count(), 0);
    EXPECT_EQ(h.clears, 1);
}

TEST_F(SelectPanelTest, LookupButtonsAskTheForm) {
    TRecorder h;
    Panel->OnOpenWinClick = vcl::MakeEvent<&TRecorder::Open>(&h);
    Form->Show();
    // The request is with the form as soon as Click returns; no message loop runs in between. It
    // names the end edit, so the form knows which bound the answer belongs to.
    Panel->EndButton()->Click();
    ASSERT_EQ(Form->Requests.size(), 1u);
    EXPECT_EQ(Form->Requests[0], Panel->EndEdit());
    EXPECT_EQ(h.child, Panel->EndEdit());
    Panel->SetCanOpenWin(false);
    EXPECT_FALSE(Panel->BeginButton()->Visible());
    Panel->SetGlyphIndex(12);
    EXPECT_EQ(Panel->ListButton()->GlyphIndex(), 12);
}

// The last field of the mask is the blank character, here a space. Each 9 therefore shows as a
// space and the slashes stay, which gives four, two and two spaces between them. Setting a mask
// must not drop a text already entered.
TEST_F(SelectPanelTest, EditMaskGivesTheBlankText) {
    Panel->BeginEdit()->SetText("2024/01/05");
    Panel->SetEditMask("9999/99/99;1; ");
    EXPECT_EQ(Panel->BlankText(), "    /  /  ");
    EXPECT_EQ(Panel->EndEdit()->EditMask(), "9999/99/99;1; ");
    EXPECT_EQ(Panel->BeginEdit()->Text(), "2024/01/05");
}

// OrderBounds trims the texts and swaps them when the begin is the greater by the value type's own
// rule. As text "20" is less than "3", but as numbers 20 is greater, so they swap. A bound that is
// empty or not a number ("" or "x") stops the swap, and vt_OtherMask is not ordered at all.
TEST_F(SelectPanelTest, RangeOrderingByValueType) {
    struct Case {
        TValueType type;
        TDateType date;
        std::string begin, end, wantBegin, wantEnd;
    } cases[] = {
        {vt_String, dt_NoneCare, "B", "A", "A", "B"},
        {vt_String, dt_NoneCare, " A ", "", "A", ""},
        {vt_Time, dt_NoneCare, "12:00", "08:00", "08:00", "12:00"},
        {vt_Number, dt_NoneCare, "20", "3", "3", "20"},
        {vt_Number, dt_NoneCare, "x", "5", "x", "5"},
        {vt_Float, dt_NoneCare, "2.5", "1 . 05", "1.05", "2.5"},
        {vt_Float, dt_NoneCare, "0.3", "-0.5", "-0.5", "0.3"},
        {vt_Float, dt_NoneCare, "-0 . 5", "-1.5", "-1.5", "-0.5"},
        {vt_Float, dt_NoneCare, "-x.5", "0.2", "0.2", "0.5"},
        {vt_OtherMask, dt_NoneCare, "B", "A", "B", "A"},
        {vt_Date, dt_NoneCare, "2004/12/01", "2004/01/01", "2004/01/01", "2004/12/01"},
        {vt_Date, dt_YYYYMMDD, "2004/12", "2004/11/30", "2004/11/30", "2004/12"},
        {vt_Date, dt_YYYYMMDD, "2004/01/01", "2004/13/40", "2004/13/40", "2004/01/01"},
        {vt_Date, dt_DDMMYYYY, "02/01/2004", "01/02/2003", "01/02/2003", "02/01/2004"},
        {vt_Date, dt_MMDDYYYY, "01/02/2004", "12/31/2003", "12/31/2003", "01/02/2004"},
        {vt_Date, dt_YYYMMDD, "094/01/01", "093/05/01", "093/05/01", "094/01/01"},
    };
    // The date cases compare days, not characters. "2004/12" is read as its first day, which is
    // after 2004/11/30, so they swap. "2004/13/40" is no date, reads as 0 and goes first. In
    // dt_MMDDYYYY "01/02/2004" is less than "12/31/2003" as text but later as a day, so it becomes
    // the end.
    for (const Case& c : cases) {
        Panel->SetValueType(c.type);
        // The date type matters for the vt_Date cases only. Those also depend on
        // AutoChangeDateSite, which is left at its construction value and must allow the swap.
        Panel->SetDateType(c.date);
        Panel->BeginEdit()->SetText(c.begin);
        Panel->EndEdit()->SetText(c.end);
        Panel->OrderBounds();
        EXPECT_EQ(Panel->BeginEdit()->Text(), c.wantBegin) << c.begin << " " << c.end;
        EXPECT_EQ(Panel->EndEdit()->Text(), c.wantEnd) << c.begin << " " << c.end;
    }
}

// What stops the reordering besides the value type: a date range without
// AutoChangeDateSite, a bound that shows only the mask's blank picture, and
// a mask starting with "!" (its texts are compared as typed, untrimmed).
TEST_F(SelectPanelTest, OrderingStopsForTheDateSwitchBlankBoundsAndBangMasks) {
    struct Case {
        const char* Why;
        TValueType Type;
        bool AutoChangeDateSite;
        const char* Mask;
        std::string Begin, End, WantBegin, WantEnd;
    } cases[] = {
        {"date switch off", vt_Date, false, "", "2004/12/01", "2004/01/01", "2004/12/01", "2004/01/01"},
        {"date switch on", vt_Date, true, "", "2004/12/01", "2004/01/01", "2004/01/01", "2004/12/01"},
        // Compared as text these would swap: the blank picture sorts first.
        {"blank end", vt_String, true, "9999/99/99;1; ", "2004/01/01", "    /  /  ", "2004/01/01", "    /  /  "},
        {"blank date end", vt_Date, true, "9999/99/99;1; ", "2004/01/01", "    /  /  ", "2004/01/01", "    /  /  "},
        {"trimmed", vt_String, true, "", " 5", "3 ", "3", "5"},
        {"bang mask", vt_String, true, "!aa;1; ", " 5", "3 ", " 5", "3 "},
    };
    for (const Case& c : cases) {
        Panel->SetValueType(c.Type);
        // The switch concerns date ranges only. It stays on in the later cases so that it cannot
        // be the reason why they are not reordered.
        Panel->SetAutoChangeDateSite(c.AutoChangeDateSite);
        // Set anew for every case, with "" taking away the last one. For the bang mask " 5" and "3
        // " are compared with their spaces; a space is less than "3", so they are in order
        // already, while the trimmed 5 and 3 swap.
        Panel->SetEditMask(c.Mask);
        Panel->BeginEdit()->SetText(c.Begin);
        Panel->EndEdit()->SetText(c.End);
        Panel->OrderBounds();
        EXPECT_EQ(Panel->BeginEdit()->Text(), c.WantBegin) << c.Why;
        EXPECT_EQ(Panel->EndEdit()->Text(), c.WantEnd) << c.Why;
    }
}

// A bound equal to the discard text keeps both bounds where they are, although "ZZZ" is greater
// than "A". The text is trimmed before it is compared with the discard text, so the leading space
// does not hide the match.
TEST_F(SelectPanelTest, DiscardStopsReordering) {
    for (TValueType type : {vt_String, vt_Date}) {
        Panel->SetValueType(type);
        Panel->SetUseDiscard(true);
        Panel->SetDiscard("ZZZ");
        // Entered again for each type, because OrderBounds writes the trimmed text back to the
        // edit.
        Panel->BeginEdit()->SetText(" ZZZ");
        Panel->EndEdit()->SetText("A");
        Panel->OrderBounds();
        EXPECT_EQ(Panel->BeginEdit()->Text(), "ZZZ");
        EXPECT_EQ(Panel->EndEdit()->Text(), "A");
    }
}

// A text of two parts is a month and a year in the date type's own order, and its day becomes 1:
// "03/2004" is 2004/03/01 in dt_DDMMYYYY. A year alone, an impossible month or a part that is not
// a number gives 0. The types with short years count from 1911, so 93 and 093 both mean 2004.
TEST_F(SelectPanelTest, DateBounds) {
    struct Case {
        TDateType type;
        std::string sign, text;
        int year, month, day; // year 0: reads as 0
    } cases[] = {
        {dt_YYYYMMDD, "/", "2004/12", 2004, 12, 1},
        {dt_YYYYMMDD, "/", "2004/13/40", 0, 0, 0},
        {dt_YYYYMMDD, "-", "2004-02-29", 2004, 2, 29},
        {dt_YYYYMMDD, "/", "2004", 0, 0, 0},
        {dt_YYYMMDD, "/", "093/05/01", 2004, 5, 1},
        {dt_YYMMDD, "/", "93/05", 2004, 5, 1},
        {dt_MMDDYYYY, "/", "12/2004", 2004, 12, 1},
        {dt_DDMMYYYY, "/", "03/2004", 2004, 3, 1},
        {dt_DDMMYYYY, "/", "aa/03/2004", 0, 0, 0},
        {dt_YYYYMMDD, "/", "", 0, 0, 0},
    };
    for (const Case& c : cases) {
        Panel->SetDateType(c.type);
        // The separator has to be the one used in the text, as in the case that is written with
        // "-".
        Panel->SetDateSign(c.sign);
        vcl::TDateTime want = c.year == 0 ? 0 : vcl::EncodeDate(c.year, c.month, c.day);
        EXPECT_EQ(Panel->ReadDateBound(c.text), want) << c.text;
    }
}

// Element 0 of the value tells the shapes apart: \x04 for a range, followed by the two bounds, and
// \x05 for a list, followed by one array of cells per row. The saved text holds the style name and
// its fields, parted by \x03.
TEST_F(SelectPanelTest, ValueShapesAndSavedTexts) {
    Panel->BeginEdit()->SetText("A1");
    Panel->EndEdit()->SetText("B2");
    vcl::Variant range = Panel->RangeValue();
    EXPECT_EQ(vcl::VarToStr(range[0]), std::string(1, '\x04'));
    EXPECT_EQ(vcl::VarToStr(range[2]), "B2");
    // The literal is split because a hex escape takes in every hex digit that follows: "\x03A1"
    // would be read as one character code.
    EXPECT_EQ(Panel->SavedText(), "sp_Range\x03" "A1\x03" "B2");

    Panel->SetStyle(sp_UserChoice);
    Panel->SetUserChoice(false);
    Panel->ListView()->AddRow({"c1", "s1"});
    Panel->ListView()->AddRow({"c2"});
    std::string saved = Panel->SavedText();
    // \x01 parts the cells and \x04 ends a row. The second row was filled up to two cells, so its
    // empty sub-item is written as well.
    EXPECT_EQ(saved, "sp_UserChoice\x03" "False\x03" "c1\x01s1\x04" "c2\x01\x04");
    vcl::Variant list = Panel->RangeValue();
    EXPECT_EQ(vcl::VarToStr(list[0]), std::string(1, '\x05'));
    EXPECT_EQ(vcl::VarToStr(list[1][1]), "s1");

    // Owned by the form, which frees it in TearDown.
    auto* other = new TSelectPanel(Form);
    other->SetSavedText(saved);
    EXPECT_EQ(other->Style(), sp_UserChoice);
    EXPECT_FALSE(other->UserChoice());
    EXPECT_EQ(other->Items()->Count(), 2);
    // With the choice field True the remaining fields are the two bounds; with False, as above,
    // they are the rows.
    other->SetSavedText("sp_UserChoice\x03True\x03x\x03y");
    EXPECT_TRUE(other->IsRangeMode());
    EXPECT_EQ(other->EndEdit()->Text(), "y");
    // The first field must be a known style name; any other text raises the conversion error
    // instead of being passed over.
    EXPECT_THROW(other->SetSavedText("nonsense"), vcl::EConvertError);
}

// The rows text is the one form the saved texts and the condition schemes
// share: cells that hold the separators, line ends or the escape character
// itself come back as they were, and an old text without escapes reads as
// it always did.
TEST_F(SelectPanelTest, RowsTextKeepsCellsThatHoldItsSeparators) {
    Panel->SetStyle(sp_Discrete);
    // Between them the cells hold a line end, the cell separator \x01, the field separator \x03,
    // the row end \x04 and the escape character \x1B. The last literal is split because "e" would
    // count as a hex digit.
    const std::vector<std::vector<std::string>> rows = {
        {"A\r\nB", "name\x01with cell sep"}, {"C\x03part", "\x04row end"}, {"D\x1B" "esc", "plain"}};
    for (const auto& row : rows) ASSERT_TRUE(Panel->ListView()->AddRow(row));
    const std::string saved = Panel->SavedText();
    // Line ends are written in escaped form, so the saved text stays on a single line.
    EXPECT_EQ(saved.find("\r"), std::string::npos);
    EXPECT_EQ(saved.find('\n'), std::string::npos);

    auto* other = new TSelectPanel(Form);
    other->SetSavedText(saved);
    ASSERT_EQ(other->Items()->Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const vcl::TListItem* item = other->Items()->Item(i);
        const vcl::TListItem* was = Panel->Items()->Item(i);
        EXPECT_EQ(item->Caption(), was->Caption());
        EXPECT_EQ(item->SubItems()->Strings(0), was->SubItems()->Strings(0));
    }
    // ReadRows replaces the three rows instead of adding to them. Cells without special characters
    // are written back by RowsText unchanged.
    other->ReadRows("c1\x01s1\x04" "c2\x01\x04");
    ASSERT_EQ(other->Items()->Count(), 2);
    EXPECT_EQ(other->Items()->Item(0)->SubItems()->Strings(0), "s1");
    EXPECT_EQ(other->RowsText(), "c1\x01s1\x04" "c2\x01\x04");
}

TEST_F(SelectPanelTest, WordsAndHints) {
    vcl::TStringList one;
    one.Add("From");
    Panel->SetBeginWords(&one);
    EXPECT_EQ(Panel->BeginWords()->Count(), 1);
    // With a single word there is no second entry to take, so the only one is used.
    EXPECT_EQ(Panel->BeginLabel()->Caption(), "From");
    vcl::TStringList hints;
    hints.Add("h0");
    hints.Add("h1");
    Panel->SetChildHints(&hints);
    // Each child has a fixed place in the hint list, and index 1 belongs to the begin edit.
    EXPECT_EQ(Panel->BeginEdit()->Hint(), "h1");
    EXPECT_EQ(Panel->EndEdit()->Hint(), "区间选择-截止信息"); // beyond the list: left alone
    Panel->SetHintWord("Range");
    EXPECT_EQ(Panel->CheckBox()->Caption(), "Range");
}

// The incremental AddRow against the rules checked on the whole list after
// every add: padded rows, sorted order, no equal neighbours, widths from the
// longest text, also after rows are deleted in between.
TEST_F(SelectPanelTest, AddRowKeepsTheRulesAfterEveryAdd) {
    auto* lv = Panel->ListView();
    Panel->SetStyle(sp_Discrete);
    Panel->SetCheckDuplicate(cd_CaseInsensitive);
    // The fixed seed makes every run add the same rows, so a failure can be repeated. The
    // generator takes the higher bits because the low bits of such a sequence repeat after a short
    // period.
    unsigned seed = 7;
    auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) % 50; };
    for (int i = 0; i < 200; ++i) {
        unsigned k = next();
        // k is 0 to 49, so 200 adds bring many captions again and the duplicate check has work to
        // do. For k = 7 the row is "k7" with 7 % 4 = 3 further cells, each of 0 to 11 characters.
        std::vector<std::string> row{(k % 3 ? "k" : "K") + std::to_string(k)};
        for (unsigned j = 0; j < k % 4; ++j) row.push_back(std::string(next() % 12, 'x'));
        ASSERT_TRUE(lv->AddRow(row));
        // Happens after adds 36, 73, 110, 147 and 184. Deleting through Items goes round AddRow,
        // so RowsChanged has to follow before the next widths can be relied on.
        if (i % 37 == 36) {
            lv->Items()->Delete(0);
            lv->RowsChanged();
        }
        vcl::TListItems* items = lv->Items();
        // The expected widths are worked out from the whole list, without using anything AddRow
        // keeps between calls.
        int w = vcl::TextWidth(*lv->Font(), "W");
        for (int c = 0; c < lv->Columns()->Count(); ++c) {
            int longest = static_cast<int>(lv->Column(c)->Caption().size());
            for (int r = 0; r < items->Count(); ++r) {
                const vcl::TListItem* item = items->Item(r);
                // Column 0 is the item's caption, so column c is found in sub-item c - 1; a cell
                // that is not there counts as empty.
                std::string cell = c == 0 ? item->Caption()
                                   : c - 1 < item->SubItems()->Count() ? item->SubItems()->Strings(c - 1)
                                                                       : std::string();
                longest = std::max(longest, static_cast<int>(cell.size()));
            }
            ASSERT_EQ(lv->Column(c)->Width(), longest * w) << "add " << i << " column " << c;
        }
        // Looking at neighbours is enough: the list is sorted by caption, so equal captions would
        // stand next to each other.
        for (int r = 1; r < items->Count(); ++r) {
            ASSERT_EQ(items->Item(r)->SubItems()->Count(), items->Item(0)->SubItems()->Count());
            ASSERT_LE(lv->CompareRows(items->Item(r - 1), items->Item(r)), 0) << "add " << i;
            ASSERT_NE(vcl::AnsiUpperCase(items->Item(r - 1)->Caption()), vcl::AnsiUpperCase(items->Item(r)->Caption()));
        }
    }
}

// Rows delivered inside the items' update block (a lookup's answer) get the
// same widths once the block ends as rows added one by one; the kept width
// of "W" follows a new font and a new measurer.
TEST_F(SelectPanelTest, ColumnsAreSizedOnceAfterAnUpdateBlockAndFollowTheFont) {
    auto* lv = Panel->ListView();
    const std::vector<std::vector<std::string>> rows = {{"C0001", "华北营业部"}, {"C01234567", "x"}, {"c", "长名称的客户"}};
    auto widths = [&] {
        std::vector<int> w;
        for (int c = 0; c < lv->Columns()->Count(); ++c) w.push_back(lv->Column(c)->Width());
        return w;
    };
    for (const auto& row : rows) ASSERT_TRUE(lv->AddRow(row));
    const std::vector<int> oneByOne = widths();
    lv->ClearRows();
    // ClearRows leaves the columns in place with their widths. Setting them to 1 makes sure that
    // the widths compared below come from the update block.
    for (int c = 0; c < lv->Columns()->Count(); ++c) lv->Column(c)->SetWidth(1);
    lv->Items()->BeginUpdate();
    for (const auto& row : rows) ASSERT_TRUE(lv->AddRow(row));
    EXPECT_EQ(lv->Column(0)->Width(), 1); // not yet: the block is open
    lv->Items()->EndUpdate();
    EXPECT_EQ(widths(), oneByOne);

    lv->Font()->SetHeight(lv->Font()->Height() * 2);
    lv->SizeColumns();
    // "C01234567" is the longest text of the column with 9 characters. W is measured here with the
    // enlarged font, so a width kept from the smaller font would fail.
    EXPECT_EQ(lv->Column(0)->Width(), 9 * vcl::TextWidth(*lv->Font(), "W"));
    // This measurer answers 3 for every text, so the column must become 9 * 3 = 27 if W is
    // measured again.
    const vcl::TTextMeasurer previous =
        vcl::SetTextMeasurer({[](const vcl::TFont&, std::string_view) { return 3; }, nullptr});
    lv->SizeColumns();
    EXPECT_EQ(lv->Column(0)->Width(), 9 * 3);
    // The measurer is shared by the whole process and must be put back for the tests that follow.
    vcl::SetTextMeasurer(previous);
}

// A date range's bounds offer the period presets, counted from today, in
// the panel's date type: through the right-click menu, Ctrl+D and by code.
TEST_F(SelectPanelTest, DatePresetsFillBothBoundsOfADateRange) {
    // Today is 20 May 2024 until the test ends; all the expected texts are counted from it.
    test_support::ScopedTestClock clock(test_support::LocalMoment(2024, 5, 20, 9, 0, 0));
    Panel->SetStyle(sp_Range);
    Panel->SetValueType(vt_Date);
    Panel->SetDateType(dt_YYYYMMDD);
    Panel->SetDateSign("/");
    ASSERT_TRUE(Panel->IsDateRange());
    EXPECT_EQ(Panel->BeginEdit()->PopupMenu(), Panel->DatePresetMenu());
    EXPECT_EQ(Panel->EndEdit()->PopupMenu(), Panel->DatePresetMenu());

    // The preset's enum value is also its index in the menu, so the two must be kept in the same
    // order.
    Panel->DatePresetMenu()->Items()->Items(kqxr::dpLastMonth)->Click();
    EXPECT_EQ(Panel->BeginEdit()->Text(), "2024/04/01");
    EXPECT_EQ(Panel->EndEdit()->Text(), "2024/04/30");

    Form->Show();
    // The key stroke goes to the focused control, so the end edit needs the focus before Ctrl+D.
    // Both edits share one menu, and PopupComponent tells which of them opened it.
    Panel->EndEdit()->SetFocus();
    vcl::SimulateKeyStroke('D', vcl::TShiftState{vcl::ssCtrl});
    EXPECT_TRUE(Panel->DatePresetMenu()->IsOpen());
    EXPECT_EQ(Panel->DatePresetMenu()->PopupComponent(), Panel->EndEdit());
    // May lies in the quarter that starts on 1 April, and "to date" ends today, not at the end of
    // June.
    Panel->DatePresetMenu()->Items()->Items(kqxr::dpThisQuarterToDate)->Click();
    EXPECT_EQ(Panel->BeginEdit()->Text(), "2024/04/01");
    EXPECT_EQ(Panel->EndEdit()->Text(), "2024/05/20");

    Panel->SetDateType(dt_YYMMDD); // ROC years
    // Last year is 2023, and 2023 - 1911 = 112. The bounds are written in the panel's date type,
    // so a changed type shows at once in the next preset.
    Panel->ApplyDatePreset(kqxr::dpLastYear);
    EXPECT_EQ(Panel->BeginEdit()->Text(), "112/01/01");
    EXPECT_EQ(Panel->EndEdit()->Text(), "112/12/31");

    // Not a date range: the key goes on to the panel's own handler, presets do nothing.
    Panel->SetStyle(sp_Discrete);
    EXPECT_FALSE(Panel->IsDateRange());
    Panel->ApplyDatePreset(kqxr::dpYesterday);
    EXPECT_EQ(Panel->BeginEdit()->Text(), "112/01/01");
    Panel->SetStyle(sp_Range);
    // With another value type the range has no date presets, so the menu is taken off the edits.
    Panel->SetValueType(vt_String);
    EXPECT_EQ(Panel->BeginEdit()->PopupMenu(), nullptr);
}

// In sp_Range the switch trades 353 x 45 for 200 x 105, just as a change of style does. A vertical
// range already has the list's size, so going on to sp_Discrete must not swap again, or the wide
// size would come back.
TEST_F(SelectPanelTest, UseVerticalSwapsOnlyInRangeStyle) {
    Panel->SetUseVertical(true);
    EXPECT_EQ(Panel->Width(), 200);
    EXPECT_EQ(Panel->Height(), 105);
    EXPECT_EQ(Panel->EndEdit()->Left(), Panel->BeginEdit()->Left());
    Panel->SetStyle(sp_Discrete); // vertical: no swap
    EXPECT_EQ(Panel->Width(), 200);
    Panel->SetUseVertical(false); // refused outside sp_Range
    EXPECT_TRUE(Panel->UseVertical());
}

// A label has no meaning of its own to the panel's user, so its mouse events are reported as the
// panel's, with the places of the label and of the range part added to the coordinates. An edit
// reports itself as the sender and keeps its own coordinates.
TEST_F(SelectPanelTest, MouseFromChildrenReachesThePanel) {
    TRecorder h;
    Panel->OnMouseDown = vcl::MakeEvent<&TRecorder::Down>(&h);
    vcl::TLabel* label = Panel->EndLabel();
    label->OnMouseDown(label, vcl::mbLeft, {}, 1, 2);
    EXPECT_EQ(h.mouseSender, Panel);
    EXPECT_EQ(h.mouseX, 1 + label->Left() + Panel->RangePart()->Left());
    EXPECT_EQ(h.mouseY, 2 + label->Top() + Panel->RangePart()->Top());
    Panel->BeginEdit()->OnMouseDown(Panel->BeginEdit(), vcl::mbLeft, {}, 3, 4);
    EXPECT_EQ(h.mouseSender, Panel->BeginEdit());
    EXPECT_EQ(h.mouseX, 3);
}

} // namespace
