// The edit part of an editable combo box and the grid's in-place editor
// scroll sideways as a one-line edit does: after each key the caret is in
// the part shown, the end shows without a blank after it, and the start
// shows again when the editing ends.
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/StringGrid.h"
#include "platform/stdctrls/TextMeasure.h"
#include "tests/platform/stdctrls/StdTestSupport.h"

#include <functional>

namespace std_test {
namespace {

class EditPartScrollTest : public StdCtrlsTest {
protected:
    // One line being edited, seen from outside.
    struct TLine {
        std::function<int()> Scroll;
        std::function<int()> Room;
        std::function<std::string()> Text;
    };
    // Types a text wider than the line, then walks it with the keys.
    void WalkTheKeys(const TLine& line, TControl* control, const std::string& what) {
        const std::string text = "C0001-华东区客户应收账款明细-2026";
        SimulateText(text);
        ASSERT_EQ(line.Text(), text) << what;
        const int full = TextWidth(*control->Font(), text), room = line.Room();
        ASSERT_GT(full, 2 * room) << what;
        EXPECT_EQ(line.Scroll(), full + 1 - room) << what << ": the end shown after typing";
        const int length = static_cast<int>(Utf8ToChars(text).size());
        ExpectCaretShown(line, control, length, what + " after typing");
        SimulateKeyStroke(VK_HOME);
        EXPECT_EQ(line.Scroll(), 0) << what << ": Home";
        int scroll = 0;
        for (int i = 1; i <= length; ++i) {
            SimulateKeyStroke(VK_RIGHT);
            ExpectCaretShown(line, control, i, what + " right " + std::to_string(i));
            EXPECT_GE(line.Scroll(), scroll) << what;
            scroll = line.Scroll();
        }
        EXPECT_EQ(scroll, full + 1 - room) << what << ": the end after walking right";
        for (int i = 0; i < 4; ++i) SimulateText("\b");
        EXPECT_EQ(line.Scroll(), TextWidth(*control->Font(), line.Text()) + 1 - room)
            << what << ": deleting at the end brings hidden text back";
    }
    // The caret (a character position) lies in the part shown.
    void ExpectCaretShown(const TLine& line, TControl* control, int caret, const std::string& what) {
        std::u32string chars = Utf8ToChars(line.Text());
        int x = TextWidth(*control->Font(), CharsToUtf8(chars.substr(0, static_cast<std::size_t>(caret))));
        EXPECT_GE(x - line.Scroll(), 0) << what;
        EXPECT_LT(x - line.Scroll(), line.Room()) << what;
    }
};

TEST_F(EditPartScrollTest, AnEditableComboBoxScrollsItsEditPart) {
    auto* combo = Make<TComboBox>("cb");
    combo->SetBounds(0, 0, 100, 21);
    combo->Items()->Add("C0001");
    auto* other = Make<TComboBox>("cbOther");
    other->SetBounds(0, 40, 100, 21);
    form->Show();
    combo->SetFocus();
    TLine line{[&] { return combo->ScrollX(); }, [&] { return combo->LineArea().Width(); },
               [&] { return combo->Text(); }};
    WalkTheKeys(line, combo, "drop-down");
    // A click in the edit part puts the caret at the nearest character of
    // the text as scrolled, and opens no list.
    SimulateKeyStroke(VK_HOME);
    const TRect area = combo->LineArea();
    const int w = TextWidth(*combo->Font(), "C");
    SimulateClick(combo, area.Left + w / 2 + 1, 10);
    EXPECT_EQ(combo->SelStart(), 1);
    EXPECT_FALSE(combo->DroppedDown());
    SimulateKeyStroke(VK_END);
    int scroll = combo->ScrollX();
    ASSERT_GT(scroll, 0);
    std::u32string chars = Utf8ToChars(combo->Text());
    int at = 0;
    while (at < static_cast<int>(chars.size()) &&
           TextWidth(*combo->Font(), CharsToUtf8(chars.substr(0, static_cast<std::size_t>(at)))) < scroll + 10)
        ++at;
    const int x = TextWidth(*combo->Font(), CharsToUtf8(chars.substr(0, static_cast<std::size_t>(at))));
    SimulateClick(combo, area.Left + x - scroll, 10);
    EXPECT_EQ(combo->SelStart(), at) << "the click counts the scroll";
    EXPECT_EQ(combo->ScrollX(), scroll) << "and keeps it";
    // The button still opens the list.
    SimulateClick(combo, combo->Width() - 6, 10);
    EXPECT_TRUE(combo->DroppedDown());
    SimulateKeyStroke(VK_ESCAPE);
    // Leaving shows the start; a list style never scrolls.
    other->SetFocus();
    EXPECT_EQ(combo->ScrollX(), 0);
    other->SetStyle(csDropDownList);
    EXPECT_EQ(other->ScrollX(), 0);
}

TEST_F(EditPartScrollTest, TheGridsInPlaceEditorScrollsInItsCell) {
    auto* grid = Make<TStringGrid>("sg");
    grid->SetBounds(0, 0, 300, 120);
    grid->SetColCount(3);
    grid->SetRowCount(4);
    grid->SetOptions(grid->Options() + TGridOptions{goEditing});
    form->Show();
    grid->SetFocus();
    TLine line{[&] { return grid->EditorScrollX(); },
               [&] { return TDrawGrid::EditorLineArea(grid->CellRect(grid->Col(), grid->Row())).Width(); },
               [&] { return grid->EditorText(); }};
    // Typing opens the editor on the cell.
    SimulateText("C");
    ASSERT_TRUE(grid->EditorMode());
    SimulateText("\b");
    WalkTheKeys(line, grid, "in-place editor");
    grid->SetEditorMode(false);
    EXPECT_EQ(grid->EditorScrollX(), 0) << "a closed editor";
    // Opened again on a long cell the caret is at the end, and the end shows.
    grid->SetEditorMode(true);
    EXPECT_GT(grid->EditorScrollX(), 0);
}

} // namespace
} // namespace std_test
