// A double click in an edit selects the word under the pointer: a run of
// word characters, of Han characters, of blanks or of punctuation.
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/EditLine.h"
#include "platform/stdctrls/TextMeasure.h"
#include "tests/platform/stdctrls/StdTestSupport.h"

namespace std_test {
namespace {

TEST(WordAtTest, TheRunOfOneKindAroundThePosition) {
    struct Case {
        const char* Text;
        int Pos;
        const char* Word;
    };
    const Case cases[] = {
        {"C0001 华东区客户", 2, "C0001"},
        {"C0001 华东区客户", 0, "C0001"},
        {"C0001 华东区客户", 5, " "},
        {"C0001 华东区客户", 7, "华东区客户"},
        {"C0001 华东区客户", 99, "华东区客户"}, // past the end: the last character's word
        {"应收账款ABC_12明细", 1, "应收账款"},
        {"应收账款ABC_12明细", 6, "ABC_12"},
        {"应收账款ABC_12明细", 10, "明细"},
        {"2026-01-31", 4, "-"},
        {"a,,b", 1, ",,"},
        {"客户，部门", 2, "，"},
        {"Ｃ００１号", 1, "Ｃ００１"},
        {"Größe über", 2, "Größe"},
        {"x\t\ty", 2, "\t\t"},
        {"单\u3000据", 1, "\u3000"},
    };
    for (const Case& c : cases) {
        std::u32string chars = Utf8ToChars(c.Text);
        int start = -1, end = -1;
        WordAt(chars, c.Pos, start, end);
        EXPECT_EQ(CharsToUtf8(chars.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start))),
                  c.Word)
            << c.Text << " at " << c.Pos;
    }
    int start = -1, end = -1;
    WordAt(U"", 0, start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 0);
}

class WordSelectTest : public StdCtrlsTest {};

// The pointer's character, found in the text as scrolled.
TEST_F(WordSelectTest, ADoubleClickSelectsTheWordUnderThePointer) {
    auto* edit = Make<TEdit>("ed");
    edit->SetBounds(0, 0, 90, 21);
    auto* combo = Make<TComboBox>("cb");
    combo->SetBounds(0, 40, 110, 21);
    form->Show();
    const std::string text = "C0001 华东区客户 应收账款明细 2026-01";
    struct Target {
        TWinControl* Control;
        std::function<TRect()> Area;
        std::function<int()> Scroll;
    };
    const Target targets[] = {
        {edit, [&] { return edit->LineArea(); }, [&] { return edit->ScrollX(); }},
        {combo, [&] { return combo->LineArea(); }, [&] { return combo->ScrollX(); }},
    };
    const std::u32string chars = Utf8ToChars(text);
    auto xOf = [&](TWinControl* c, int pos) {
        return TextWidth(*c->Font(), CharsToUtf8(chars.substr(0, static_cast<std::size_t>(pos))));
    };
    for (const Target& t : targets) {
        SCOPED_TRACE(t.Control->Name());
        t.Control->SetText(text);
        t.Control->SetFocus();
        SimulateKeyStroke(VK_HOME);
        const TRect area = t.Area();
        const int charWidth = TextWidth(*t.Control->Font(), "C");
        // Inside the first word, then on the Han run (its second character).
        SimulateDoubleClick(t.Control, area.Left + charWidth + 1, 10);
        auto selected = [&] {
            auto* e = dynamic_cast<TCustomEdit*>(t.Control);
            return e != nullptr ? e->SelText()
                                : CharsToUtf8(chars.substr(static_cast<std::size_t>(combo->SelStart()),
                                                           static_cast<std::size_t>(combo->SelLength())));
        };
        EXPECT_EQ(selected(), "C0001");
        SimulateKeyStroke(VK_HOME);
        SimulateDoubleClick(t.Control, area.Left + xOf(t.Control, 7) + 2, 10);
        EXPECT_EQ(selected(), "华东区客户");
        EXPECT_FALSE(combo->DroppedDown());
        // Scrolled to the end, the click finds the word where it is drawn.
        SimulateKeyStroke(VK_END);
        const int scroll = t.Scroll();
        ASSERT_GT(scroll, 0);
        SimulateDoubleClick(t.Control, area.Left + xOf(t.Control, static_cast<int>(chars.size()) - 1) - scroll, 10);
        EXPECT_EQ(selected(), "01");
        // A drag after the double click does not go on selecting.
        PostMessage(t.Control->Handle(), WM_MOUSEMOVE, MK_LBUTTON, MakeMousePos(area.Left, 10));
        Application->ProcessMessages();
        EXPECT_EQ(selected(), "01");
    }
}

} // namespace
} // namespace std_test
