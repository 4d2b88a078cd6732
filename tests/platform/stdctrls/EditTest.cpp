// Edits, memos and spin edits as the user types into them: what the keys
// do to text and selection, the limits (MaxLength, ReadOnly, CharCase),
// OnChange, and the memo's line breaks and caret line.
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Memo.h"
#include "platform/stdctrls/SpinEdit.h"
#include "tests/platform/stdctrls/StdTestSupport.h"

namespace std_test {
namespace {

// A form's key preview that takes Enter from the memo's second line on.
class TEnterPreview : public TEventLog {
public:
    using TEventLog::TEventLog;
    void KeyPress(TObject*, char16_t& key) {
        if (key == 13 && Memo->CaretPos().Y >= 1) key = 0;
    }
    TMemo* Memo = nullptr;
};

class EditTest : public StdCtrlsTest {
protected:
    void SetUp() override {
        StdCtrlsTest::SetUp();
        edit = Make<TEdit>("ed");
        memo = Make<TMemo>("me");
        spin = Make<TSpinEdit>("sp");
        form->Show();
    }
    TEdit* edit = nullptr;
    TMemo* memo = nullptr;
    TSpinEdit* spin = nullptr;
};

TEST_F(EditTest, KeysEditTheTextAtTheCaret) {
    struct Key {
        Word Code;
        TShiftState Shift;
    };
    struct Case {
        const char* Name;
        const char* Start;
        int SelStart, SelLength;
        std::vector<Key> Keys; // pressed before typing
        const char* Typed;
        const char* Text;
        int CaretAfter;
    };
    const Case cases[] = {
        {"typing replaces the selection", "hello", 0, 5, {}, "ab", "ab", 2},
        {"Home then typing inserts", "world", 5, 0, {{VK_HOME, {}}}, "hi ", "hi world", 3},
        {"Shift+Left selects, Backspace removes it", "abcd", 4, 0, {{VK_LEFT, {ssShift}}, {VK_LEFT, {ssShift}}},
         "\b", "ab", 2},
        {"Delete removes after the caret", "abcd", 1, 0, {{VK_DELETE, {}}}, "", "acd", 1},
        {"Left collapses a selection to its start", "abcd", 1, 2, {{VK_LEFT, {}}}, "X", "aXbcd", 2},
        {"control characters type nothing", "ab", 2, 0, {}, "\t\r\x1b", "ab", 2},
        {"Chinese counts as one character", "中文", 1, 0, {}, "\b", "文", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        edit->SetText(c.Start);
        edit->SetSelStart(c.SelStart);
        edit->SetSelLength(c.SelLength);
        for (const Key& k : c.Keys) SimulateKeyStroke(k.Code, k.Shift);
        SimulateText(c.Typed);
        EXPECT_EQ(edit->Text(), c.Text);
        EXPECT_EQ(edit->SelStart(), c.CaretAfter);
    }
}

TEST_F(EditTest, LimitsRefuseOrShiftTypedCharacters) {
    edit->SetMaxLength(3);
    edit->SetText("");
    SimulateText("abcd");
    EXPECT_EQ(edit->Text(), "abc");
    edit->SelectAll();
    SimulateText("xy"); // a selection makes room
    EXPECT_EQ(edit->Text(), "xy");

    edit->SetMaxLength(0);
    edit->SetCharCase(ecUpperCase);
    EXPECT_EQ(edit->Text(), "XY");
    SimulateText("zé");
    EXPECT_EQ(edit->Text(), "XYZÉ");

    edit->SetReadOnly(true);
    SimulateText("q\b");
    EXPECT_EQ(edit->Text(), "XYZÉ");
    edit->SetSelText("!"); // code still may
    EXPECT_EQ(edit->Text(), "XYZÉ!");
}

TEST_F(EditTest, OnChangeFollowsEveryChangeAndEnteringSelectsAll) {
    edit->OnChange = MakeEvent<&TEventLog::Change>(log);
    edit->SetText("abc");
    edit->SetText("abc");
    memo->SetFocus();
    edit->SetFocus(); // AutoSelect
    EXPECT_EQ(edit->SelLength(), 3);
    SimulateText("x");
    SimulateKeyStroke(VK_LEFT); // moves, changes nothing
    EXPECT_EQ(edit->Text(), "x");
    EXPECT_TRUE(edit->Modified());
    EXPECT_EQ(log->Log, (std::vector<std::string>{"change:ed", "change:ed"}));
}

TEST_F(EditTest, MemoEnterBreaksTheLineAndTheCaretKnowsItsLine) {
    memo->SetFocus();
    SimulateText("one\rtwo\rthree");
    EXPECT_EQ(memo->Text(), "one\r\ntwo\r\nthree");
    ASSERT_EQ(memo->Lines()->Count(), 3);
    EXPECT_EQ(memo->Lines()->Strings(1), "two");
    EXPECT_EQ(memo->CaretPos(), (TPoint{5, 2}));
    SimulateKeyStroke(VK_UP);
    EXPECT_EQ(memo->CaretPos(), (TPoint{3, 1})); // the column is clamped to "two"
    SimulateKeyStroke(VK_UP);
    SimulateText("!");
    EXPECT_EQ(memo->Lines()->Strings(0), "one!");

    memo->Lines()->SetText("a\r\nb\r\n");
    EXPECT_EQ(memo->Text(), "a\r\nb");
    memo->Lines()->Insert(1, "x");
    memo->Lines()->Delete(0);
    EXPECT_EQ(memo->Text(), "x\r\nb");

    // Without WantReturns Enter is the form's (the memo types nothing).
    memo->SetWantReturns(false);
    memo->SelectAll();
    SimulateText("z\r");
    EXPECT_EQ(memo->Text(), "z");
}

TEST_F(EditTest, FormKeyPreviewTakesEnterBeforeTheMemo) {
    // What the condition forms do: Enter in a memo's first lines stays a
    // line break, otherwise the form takes it.
    form->SetKeyPreview(true);
    TEnterPreview preview(nullptr);
    preview.Memo = memo;
    form->OnKeyPress = MakeEvent<&TEnterPreview::KeyPress>(&preview);
    memo->SetFocus();
    SimulateText("a\rb\rc");
    EXPECT_EQ(memo->Text(), "a\r\nbc");
}

TEST_F(EditTest, SpinEditStepsInsideItsRange) {
    spin->SetMinValue(0);
    spin->SetMaxValue(23);
    spin->SetValue(22);
    spin->SetFocus();
    SimulateKeyStroke(VK_UP);
    SimulateKeyStroke(VK_UP);
    EXPECT_EQ(spin->Value(), 23);
    EXPECT_EQ(spin->Text(), "23");
    spin->SelectAll();
    SimulateText("7x-");
    EXPECT_EQ(spin->Text(), "7-"); // letters refused, signs typed
    EXPECT_EQ(spin->Value(), 0);   // no number: MinValue
    spin->SelectAll();
    SimulateText("99");
    EXPECT_EQ(spin->Value(), 23);
    edit->SetFocus(); // leaving puts the number into the range
    EXPECT_EQ(spin->Text(), "23");
    spin->SetValue(-5);
    EXPECT_EQ(spin->Text(), "0");
    spin->SetMaxValue(0); // both 0: no limits
    spin->SetValue(-5);
    EXPECT_EQ(spin->Value(), -5);
}

} // namespace
} // namespace std_test
