// Mask edits: the empty picture, the text with and without literals, and
// typing into a picture (accepted and refused characters, the caret
// skipping literals, Backspace), in one table; then placing values by
// code and changing the mask.
#include "platform/stdctrls/MaskEdit.h"
#include "tests/platform/stdctrls/StdTestSupport.h"

namespace std_test {
namespace {

class MaskEditTest : public StdCtrlsTest {
protected:
    void SetUp() override {
        StdCtrlsTest::SetUp();
        edit = Make<TMaskEdit>("edDate");
        other = Make<TMaskEdit>("edOther");
        form->Show();
    }
    TMaskEdit* edit = nullptr;
    TMaskEdit* other = nullptr;
};

TEST_F(MaskEditTest, TypingFollowsThePicture) {
    struct Case {
        const char* Mask;
        const char* Typed; // "\b" is Backspace
        const char* EditText;
        const char* Text;
        int Caret;
    };
    const Case cases[] = {
        // Nothing typed: literals in place, blanks elsewhere.
        {"9999/99/99;1; ", "", "    /  /  ", "    /  /  ", 0},
        {"!99/99/9999;1;_", "", "__/__/____", "  /  /    ", 0},
        {"!99/99/9999;0;_", "", "__/__/____", "", 0},
        // The caret skips the literals; typed literals are taken as well.
        {"9999/99/99;1; ", "20240131", "2024/01/31", "2024/01/31", 10},
        {"9999/99/99;1; ", "2024/01/31", "2024/01/31", "2024/01/31", 10},
        {"9999/99/99;0; ", "20240131", "2024/01/31", "20240131", 10},
        {"(999) 999;1;_", "123456", "(123) 456", "(123) 456", 9},
        // Characters that do not fit their place are refused.
        {"9999/99/99;1; ", "2a02x4", "2024/  /  ", "2024/  /  ", 5},
        {"#0-aa;1;_", "+x5a!b", "+5-ab", "+5-ab", 5},
        {"LL00;1;_", "a1b2", "ab2_", "ab2 ", 3},
        // Case shifts and escaped literals.
        {">LL<ll;1;_", "abCD", "ABcd", "ABcd", 4},
        {"\\A999;1;_", "123", "A123", "A123", 4},
        // A separator typed early leaves the rest of the section empty.
        {"99/99;1;_", "1/2", "1_/2_", "1 /2 ", 4},
        // Backspace empties the place before the caret and steps back.
        {"9999/99/99;1; ", "20240\b1", "2024/1 /  ", "2024/1 /  ", 6},
        {"9999/99/99;1; ", "2024\b\b7", "207 /  /  ", "207 /  /  ", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Mask) + " typed \"" + c.Typed + "\"");
        other->SetFocus();
        edit->SetEditMask(c.Mask);
        edit->SetText("");
        edit->SetFocus(); // selects all: typing starts at the first place
        SimulateText(c.Typed);
        EXPECT_EQ(edit->EditText(), c.EditText);
        EXPECT_EQ(edit->Text(), c.Text);
        EXPECT_EQ(edit->SelStart(), c.Caret);
    }
}

TEST_F(MaskEditTest, ValuesArePlacedByTheSaveFlag) {
    struct Case {
        const char* Mask;
        const char* Value;
        const char* EditText;
        const char* Text;
    };
    const Case cases[] = {
        {"9999/99/99;1; ", "2024/01/31", "2024/01/31", "2024/01/31"},
        {"9999/99/99;1; ", "    /  /  ", "    /  /  ", "    /  /  "},
        {"9999/99/99;0; ", "20240131", "2024/01/31", "20240131"},
        {"9999/99/99;0; ", "2024", "2024/  /  ", "2024"},
        // "!": a short value stands at the end of the places.
        {"!99/99/9999;0;_", "1231", "__/__/1231", "1231"},
        // What does not fit is left empty.
        {"9999/99/99;1; ", "2024-0x-31", "2024/0 /31", "2024/0 /31"},
        // No picture: a plain edit.
        {"", "abc", "abc", "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Mask) + " <- " + c.Value);
        edit->SetEditMask(c.Mask);
        edit->SetText(c.Value);
        EXPECT_EQ(edit->EditText(), c.EditText);
        EXPECT_EQ(edit->Text(), c.Text);
    }
}

TEST_F(MaskEditTest, TheBlankPatternAppearsWhenTheMaskStoresLiteralsAgain) {
    // The form's required-field check finds the text of an empty date field
    // this way: without literals clear it, then with literals read it.
    edit->SetEditMask("9999/99/99;1; ");
    edit->SetText("2024/01/31");
    edit->SetEditMask("9999/99/99;0; ");
    EXPECT_EQ(edit->Text(), "20240131");
    edit->SetText("");
    edit->SetEditMask("9999/99/99;1; ");
    EXPECT_EQ(edit->Text(), "    /  /  ");
}

TEST_F(MaskEditTest, ChangingTheMaskKeepsTheTypedCharactersInOrder) {
    edit->SetEditMask("9999/99/99;1; ");
    edit->SetText("2024/01/31");
    edit->SetEditMask("99/99/9999;1; ");
    EXPECT_EQ(edit->EditText(), "20/24/0131");
    edit->SetEditMask("");
    EXPECT_EQ(edit->Text(), "20/24/0131");
}

TEST_F(MaskEditTest, ChangesRunOnChangeAndReadOnlyRefusesTyping) {
    edit->OnChange = MakeEvent<&TEventLog::Change>(log);
    edit->SetEditMask("99;1;_"); // the shown text changes from "" to "__"
    edit->SetText("12");
    edit->SetText("12"); // unchanged: nothing
    edit->SetFocus(); // it has the focus already: the caret stays at the start
    SimulateText("3");
    EXPECT_EQ(edit->EditText(), "32");
    EXPECT_EQ(log->Log, (std::vector<std::string>{"change:edDate", "change:edDate", "change:edDate"}));
    edit->SetReadOnly(true);
    edit->SelectAll();
    SimulateText("9\b");
    EXPECT_EQ(edit->EditText(), "32");
    EXPECT_TRUE(edit->EditComplete());
}

TEST_F(MaskEditTest, DeleteEmptiesThePlaceAtTheCaretWithoutShifting) {
    edit->SetEditMask("9999/99/99;1; ");
    edit->SetText("2024/01/31");
    edit->SetFocus();
    edit->SetSelStart(5);
    SimulateKeyStroke(VK_DELETE);
    EXPECT_EQ(edit->EditText(), "2024/ 1/31");
    EXPECT_EQ(edit->SelStart(), 5);
}

TEST_F(MaskEditTest, RequiredPlacesMakeTheEditIncomplete) {
    edit->SetEditMask("0000;1;_");
    EXPECT_TRUE(edit->EditComplete()); // nothing typed
    edit->SetText("12");
    EXPECT_FALSE(edit->EditComplete());
    edit->SetText("1234");
    EXPECT_TRUE(edit->EditComplete());
}

} // namespace
} // namespace std_test
