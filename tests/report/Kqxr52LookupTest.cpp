// The receivable form's F2 lookups by control, the date picker of the
// account dates, and the currency check (on leaving ed04 and after a
// scheme restored it).
#include "Kqxr52TestSupport.h"

#include "controls/ExtPage.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/ui/Keyboard.h"

#include <functional>

using namespace kqxr52_test;

namespace {

// Keys as one text: an array as "[a,b]".
std::string KeysText(const Variant& keys) {
    // A value that is no array becomes its plain text, so empty keys read as "" while an array
    // without elements reads as "[]". The cases below tell the two apart.
    if (!vcl::VarIsArray(keys)) return vcl::VarToStr(keys);
    std::string text = "[";
    // Takes the bounds from the array itself, so the lower bound does not matter. The comma goes
    // in front of the elements after the first: two threes give "[3,3]", and an empty array skips
    // the loop.
    for (int i = vcl::VarArrayLowBound(keys, 1); i <= vcl::VarArrayHighBound(keys, 1); ++i)
        text += (i > vcl::VarArrayLowBound(keys, 1) ? "," : "") + vcl::VarToStr(keys[i]);
    return text + "]";
}

// Builds a lookup answer: an outer array with one inner array of column texts for each record. A
// single record is wrapped the same way, and rows may differ in length, as the one-column C099
// does.
Variant Records(std::initializer_list<std::vector<std::string>> rows) {
    std::vector<Variant> records;
    for (const auto& row : rows) records.push_back(vcl::VarArrayOf(std::vector<Variant>(row.begin(), row.end())));
    return vcl::VarArrayOf(records);
}

using Rows = std::vector<std::vector<std::string>>;

class Kqxr52LookupTest : public TStartedForm {
protected:
    void SetUp() override {
        TStartedForm::SetUp();
        Start();
        ASSERT_TRUE(Started);
        // F2 reaches a control of the form the user sees.
        Form->Show();
        Form->pgOption->SetActivePage(Form->tsOption1);
    }
};

TEST_F(Kqxr52LookupTest, EachConditionAsksItsMasterTable) {
    // One lookup by F2. Exactly one of Edit and List is set in a row; the other is an empty
    // function, and the loop tests for that to decide how to reach the control and what to check
    // afterwards.
    struct TCase {
        const char* Name;
        std::function<vcl::TCustomEdit*(TTestForm*)> Edit; // the control when it is an edit
        std::function<kqxr::TSelectListView*(TTestForm*)> List;
        const char* Typed;
        // What the test form hands back for the lookup; Unassigned stands for a lookup closed
        // without a choice.
        Variant Answer;
        const char* Table;
        const char* Keys;
        // True for the lists, which can take several records, and false for the edits, which take
        // one.
        bool Multi;
        std::string Text; // the edit's text afterwards
        // The rows need not equal the answer: sp02 gets five columns and keeps four, and sp03 gets
        // S02 before S01 and shows them sorted.
        Rows ListRows;    // the list's rows afterwards
    } cases[] = {
        {"sp01 begin", [](TTestForm* f) { return f->sp01->BeginEdit(); }, nullptr, "C0",
         Records({{"C001", "客户一"}}), "COPMA", "", false, "C001", {}},
        {"sp01 end", [](TTestForm* f) { return f->sp01->EndEdit(); }, nullptr, "",
         Records({{"C099"}}), "COPMA", "", false, "C099", {}},
        {"sp02 list", nullptr, [](TTestForm* f) { return f->sp02->ListView(); }, "",
         Records({{"D01", "销售部", "a", "b", "c"}}), "CMSME", "", true, "",
         {{"D01", "销售部", "a", "b"}}},
        {"sp03 list", nullptr, [](TTestForm* f) { return f->sp03->ListView(); }, "",
         Records({{"S02", "李四"}, {"S01", "张三"}}), "CMSMK", "[3,3]", true, "",
         {{"S01", "张三"}, {"S02", "李四"}}},
        {"sp03 begin", [](TTestForm* f) { return f->sp03->BeginEdit(); }, nullptr, "S",
         Records({{"S05", "王五"}}), "CMSMK", "[3,3]", false, "S05", {}},
        {"ed04", [](TTestForm* f) { return f->ed04; }, nullptr, "U",
         Records({{"USD", "美元"}}), "CMSMF", "[]", false, "USD", {}},
        {"ed04 nothing chosen", [](TTestForm* f) { return f->ed04; }, nullptr, "U", vcl::Unassigned(),
         "CMSMF", "[]", false, "U", {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The form is shared by the cases, so the record is emptied for the count of one below to
        // mean this case's lookup.
        Form->Lookups.clear();
        Form->Answers = {c.Answer};
        vcl::TControl* control = c.Edit ? static_cast<vcl::TControl*>(c.Edit(Form))
                                        : static_cast<vcl::TControl*>(c.List(Form));
        // Typed before F2 is pressed, since the text already in the edit goes along with the
        // lookup: "C0" must come back as Extra. The list rows type nothing and expect an empty
        // Extra.
        if (c.Edit) c.Edit(Form)->SetText(c.Typed);
        Form->F2KeyPressed(vcl::VK_F2, control);
        ASSERT_EQ(Form->Lookups.size(), 1u);
        const TLookup& l = Form->Lookups[0];
        EXPECT_EQ(l.Table, c.Table);
        EXPECT_EQ(l.Kind, "01");
        EXPECT_EQ(KeysText(l.Keys), c.Keys);
        EXPECT_EQ(l.Multi, c.Multi);
        EXPECT_EQ(l.Extra, c.Typed);
        if (c.Edit) {
            // A chosen record's first column replaces the typed text, so "C0" becomes C001.
            // Without a choice the "U" stays as typed.
            EXPECT_EQ(c.Edit(Form)->Text(), c.Text);
        }
        if (c.List) {
            // The list is owned by its select panel, which makes the cast valid for the sp02 and
            // sp03 lists used here. The rows are then read from the panel's value, so what is
            // checked is what the form would send.
            auto* panel = static_cast<kqxr::TSelectPanel*>(c.List(Form)->Owner());
            EXPECT_EQ(ListRows(panel->RangeValue()), c.ListRows);
        }
    }
}

TEST_F(Kqxr52LookupTest, OtherControlsAskNothing) {
    // Passes the sp01 panel itself instead of one of its edits, the date panel's list, two check
    // boxes and no control at all; F2 on these must neither look anything up nor fail on the null
    // pointer. The list's type is spelled out because the pointers differ in type.
    for (vcl::TControl* control : std::initializer_list<vcl::TControl*>{
             Form->chk06, Form->sp01, Form->sp05->ListView(), Form->chk09, nullptr})
        Form->F2KeyPressed(vcl::VK_F2, control);
    EXPECT_TRUE(Form->Lookups.empty());
}

TEST_F(Kqxr52LookupTest, AccountDatesComeFromTheDatePicker) {
    // Both ends are emptied first, so the date found afterwards can only come from F2. It is
    // written without a master table being asked.
    for (auto* edit : {Form->sp05->BeginEdit(), Form->sp05->EndEdit()}) {
        edit->SetText("");
        Form->F2KeyPressed(vcl::VK_F2, edit);
        EXPECT_EQ(edit->Text(), "2004/01/15");
    }
    EXPECT_TRUE(Form->Lookups.empty());
}

class Kqxr52CurrencyTest : public Kqxr52LookupTest {
protected:
    void SetUp() override {
        Kqxr52LookupTest::SetUp();
        // Drops the checks recorded while the form was started and shown, so that the tests count
        // their own.
        Calls.Checks.clear();
    }
    // Keeps the checks made against the currency table, in order. An entry reads table, kind and
    // code, as in "CMSMF|01|RMB"; the bar in the prefix keeps a longer table name from matching.
    std::vector<std::string> CurrencyChecks() const {
        std::vector<std::string> checks;
        for (const std::string& c : Calls.Checks)
            if (c.rfind("CMSMF|", 0) == 0) checks.push_back(c);
        return checks;
    }
};

TEST_F(Kqxr52CurrencyTest, LeavingTheCurrencyChecksItAgainstTheMaster) {
    // Blanks count as no currency: for "" and for two spaces the master is not asked and the focus
    // may leave.
    struct TCase {
        const char* Code;
        bool Passes;
        std::vector<std::string> Checks;
    } cases[] = {
        {"", true, {}},
        {"  ", true, {}},
        {"RMB", true, {"CMSMF|01|RMB"}},
        {"XYZ", false, {"CMSMF|01|XYZ"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Code);
        // A new recorder for each case, so that the single dialog expected for XYZ is not mixed
        // with those of other codes.
        TDialogRecorder dialogs;
        Calls.Checks.clear();
        Form->ed04->SetFocus();
        Form->ed04->SetText(c.Code);
        Form->FCheckFailed = !c.Passes; // the check sets it either way
        // Moving the focus away is what sets off the check, which is why ed04 had to be focused
        // before its text was set.
        Form->sp05->BeginEdit()->SetFocus();
        EXPECT_EQ(CurrencyChecks(), c.Checks);
        EXPECT_EQ(Form->FCheckFailed, !c.Passes);
        if (c.Passes) {
            EXPECT_TRUE(dialogs.Dialogs.empty());
            EXPECT_EQ(Form->ActiveControl(), Form->sp05->BeginEdit());
        } else {
            ASSERT_EQ(dialogs.Dialogs.size(), 1u);
            EXPECT_EQ(dialogs.Dialogs[0].Text.rfind("E000001", 0), 0u) << dialogs.Dialogs[0].Text;
            EXPECT_EQ(Form->ActiveControl(), Form->ed04) << "the focus stays in the currency";
            // With the whole text selected, the next key typed replaces the wrong code.
            EXPECT_EQ(Form->ed04->SelText(), c.Code) << "with its whole text selected";
        }
    }
}

TEST_F(Kqxr52CurrencyTest, ARestoredUnknownCurrencyIsReportedOnceApplied) {
    // One recorder for the whole test, so its count runs on: it is 1 after XYZ and must still be 1
    // after USD.
    TDialogRecorder dialogs;
    Form->ed04->SetText("XYZ");
    // ed04 already holds the unknown code here, so the missing dialog shows that the component
    // passed in decides whether the currency is checked.
    Form->AfterApplyValue(Form->chk06, "True");
    EXPECT_TRUE(dialogs.Dialogs.empty()) << "other components are not checked";
    Form->AfterApplyValue(Form->ed04, "XYZ");
    ASSERT_EQ(dialogs.Dialogs.size(), 1u);
    EXPECT_EQ(dialogs.Dialogs[0].Text.rfind("E000001", 0), 0u);
    EXPECT_TRUE(Form->FCheckFailed);
    EXPECT_EQ(Form->ActiveControl(), Form->ed04);

    // A known currency applied afterwards clears the failure left by XYZ and adds no dialog.
    Form->ed04->SetText("USD");
    Form->AfterApplyValue(Form->ed04, "USD");
    EXPECT_EQ(dialogs.Dialogs.size(), 1u);
    EXPECT_FALSE(Form->FCheckFailed);
}

} // namespace
