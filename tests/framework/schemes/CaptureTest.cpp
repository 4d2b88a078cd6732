// The value text of a field list read from the controls, and put back.
#include "SchemeTestSupport.h"

#include "services/ConditionText.h"
#include "platform/rtl/Clock.h"
#include "platform/classes/TypInfo.h"
#include "tests/support/TestClock.h"

#include <chrono>

using namespace scheme_test;

namespace {

const std::string P(1, '\x03'); // part separator
const std::string C(1, '\x01'); // cell separator
const std::string R(1, '\x04'); // row end

class Capture : public SchemeFixture {
protected:
    // Gives the controls values that differ from the ones EveryKindComesBack resets them to. The
    // tests below rely on these exact texts and rows.
    void SetUp() override {
        SchemeFixture::SetUp();
        Start();
        Form->edA->SetText("abc");
        Form->cbB->SetItemIndex(2);
        Form->chkC->SetChecked(true);
        Form->rgD->SetItemIndex(1);
        Form->meE->Lines()->Add("line");
        Form->spX->BeginEdit()->SetText("100");
        Form->spX->EndEdit()->SetText("200");
        Form->spL->ListView()->AddRow({"A", "x"});
        Form->spL->ListView()->AddRow({"B", "y"});
        // With the choice off, this panel is captured by its list and not by its bounds.
        Form->spU->SetUserChoice(false);
        Form->spU->ListView()->AddRow({"A", "x"});
        // A row with one cell beside a row with two. In the text it still gets its separator, "B"
        // + C + R, and comes back as "B|".
        Form->spU->ListView()->AddRow({"B"});
        // Typed as shown on the form; the captured text is 20240131, independent of the date
        // style.
        Form->edDay->SetText("2024/01/31");
        Form->spDate->BeginEdit()->SetText("2024/01/01");
        Form->spDate->EndEdit()->SetText("2024/01/31");
    }
};

// Names are trimmed and compared without regard to case. An item that cannot be read still gives
// an empty line, since lines and items are matched by position only. Panels give their style name,
// then the bounds or the rows as further parts.
TEST_F(Capture, EachItemGivesItsLine) {
    struct TCase {
        const char* Item;
        std::string Line;
    } cases[] = {
        {"edA.text", "abc"},
        {" edA . Text ", "abc"},
        {"EDA.TEXT", "abc"},
        {"cbB.itemindex", "2"},
        {"cbB.nosuch", "2"}, // a combo box without the property: its ItemIndex
        {"chkC.checked", "True"},
        {"rgD.itemindex", "1"},
        {"meE.lines", ""}, // an object property
        {"edA.nosuch", ""},
        {"nothere.text", ""},
        {"edA", ""},
        {"edA. ", ""},
        {".text", ""},
        {"spX.style", "sp_Range" + P + "100" + P + "200"},
        {"spL.style", "sp_Discrete" + P + "A" + C + "x" + R + "B" + C + "y" + R},
        {"spU.style", "sp_UserChoice" + P + "False" + P + "A" + C + "x" + R + "B" + C + R},
        // Date fields, read as YYYYMMDD.
        {"edDay.text", "20240131"},
        {"spDate.style", "sp_Range" + P + "20240101" + P + "20240131"},
        // Another property of a panel is not extended.
        {"spX.HintWord", "区间选择"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Form->BuildConditionValues(std::string(c.Item) + ";"), c.Line + "\r\n") << c.Item;
}

TEST_F(Capture, TheLinesFollowTheListInOrder) {
    EXPECT_EQ(Form->BuildConditionValues("edA.text;cbB.itemindex;chkC.checked;"), "abc\r\n2\r\nTrue\r\n");
    // The last item need not end with ";"; an empty list gives no line.
    EXPECT_EQ(Form->BuildConditionValues("edA.text;nothere.x;rgD.itemindex"), "abc\r\n\r\n1\r\n");
    EXPECT_EQ(Form->BuildConditionValues(""), "");
}

// With the choice on, "True" is followed by the two bounds, where "False" would be followed by the
// rows.
TEST_F(Capture, AUserChoicePanelInRangeModeKeepsItsBounds) {
    Form->spU->SetUserChoice(true);
    Form->spU->BeginEdit()->SetText("b");
    Form->spU->EndEdit()->SetText("e");
    EXPECT_EQ(Form->BuildConditionValues("spU.style;"),
              "sp_UserChoice" + P + "True" + P + "b" + P + "e\r\n");
}

// The separator after the style stays even without rows, so the line has an empty second part.
TEST_F(Capture, AnEmptyListGivesAnEmptyText) {
    Form->spL->ListView()->ClearRows();
    EXPECT_EQ(kqxr::TfrmBaseGene::ListItemsToText(Form->spL), "");
    EXPECT_EQ(Form->BuildConditionValues("spL.style;"), "sp_Discrete" + P + "\r\n");
}

// A round trip: capture, overwrite the controls, load, compare. The capture has to come before the
// resets, or it would record the blank state.
TEST_F(Capture, EveryKindComesBack) {
    const std::string fields = "edA.text;cbB.itemindex;chkC.checked;rgD.itemindex;edA.anchors;"
                               "spX.style;spL.style;spU.style;edDay.text;spDate.style;";
    // Anchors is a set, compared here through its ordinal value; it stands for properties that are
    // neither text, number nor Boolean.
    const int anchors = vcl::GetOrdProp(Form->edA, "Anchors");
    const std::string values = Form->BuildConditionValues(fields);

    Form->edA->SetText("");
    Form->cbB->SetItemIndex(0);
    Form->chkC->SetChecked(false);
    Form->rgD->SetItemIndex(-1);
    vcl::SetOrdProp(Form->edA, "Anchors", 0);
    Form->spX->BeginEdit()->SetText("");
    Form->spX->EndEdit()->SetText("");
    Form->spL->ListView()->ClearRows();
    Form->spU->ListView()->ClearRows();
    // Turned the other way, so the restore has to bring back the choice itself before the rows
    // count.
    Form->spU->SetUserChoice(true);
    Form->edDay->SetText("");
    Form->spDate->BeginEdit()->SetText("");

    ASSERT_TRUE(Form->LoadCondition(fields, values));
    EXPECT_EQ(Form->edA->Text(), "abc");
    EXPECT_EQ(Form->cbB->ItemIndex(), 2);
    EXPECT_TRUE(Form->chkC->Checked());
    EXPECT_EQ(Form->rgD->ItemIndex(), 1);
    EXPECT_EQ(vcl::GetOrdProp(Form->edA, "Anchors"), anchors);
    EXPECT_EQ(Form->spX->BeginEdit()->Text(), "100");
    EXPECT_EQ(Form->spX->EndEdit()->Text(), "200");
    EXPECT_EQ(Rows(Form->spL), (std::vector<std::string>{"A|x", "B|y"}));
    EXPECT_FALSE(Form->spU->UserChoice());
    EXPECT_EQ(Rows(Form->spU), (std::vector<std::string>{"A|x", "B|"}));
    // Stored as 20240131 and shown again in the form's date style, with the date mask in place.
    EXPECT_EQ(Form->edDay->Text(), "2024/01/31");
    EXPECT_EQ(Form->edDay->EditMask(), Form->DateEditMask());
    EXPECT_EQ(Form->spDate->BeginEdit()->Text(), "2024/01/01");
    EXPECT_EQ(Form->spDate->EndEdit()->Text(), "2024/01/31");
    EXPECT_EQ(Form->spDate->EditMask(), Form->DateEditMask());
}

TEST_F(Capture, PanelLinesFillThePartsButKeepTheStyle) {
    // A list line restored into a range panel fills its list only.
    ASSERT_TRUE(Form->LoadCondition("spX.style;", "sp_Discrete" + P + "K" + C + "v" + R + "\r\n"));
    // The style word in the line decides how its parts are read; the panel's own style is not
    // changed by it.
    EXPECT_EQ(Form->spX->Style(), kqxr::sp_Range);
    EXPECT_EQ(Rows(Form->spX), std::vector<std::string>{"K|v"});
    // An empty list part empties the list; an unknown style changes nothing.
    ASSERT_TRUE(Form->LoadCondition("spL.style;spX.style;", "sp_Discrete" + P + "\r\nsp_Other" + P + "9\r\n"));
    EXPECT_TRUE(Rows(Form->spL).empty());
    // The unknown style's "9" was not taken as a bound: the panel still has the text from SetUp.
    EXPECT_EQ(Form->spX->BeginEdit()->Text(), "100");
    // User choice switched on takes the bounds.
    ASSERT_TRUE(Form->LoadCondition("spU.style;", "sp_UserChoice" + P + "True" + P + "1" + P + "9\r\n"));
    EXPECT_TRUE(Form->spU->UserChoice());
    EXPECT_EQ(Form->spU->BeginEdit()->Text(), "1");
    EXPECT_EQ(Form->spU->EndEdit()->Text(), "9");
}

// A missing component triggers no hook. A panel gets only the hook before, with its whole line as
// the value; other controls get both.
TEST_F(Capture, HooksRunAroundEachValueButOnlyBeforeForPanels) {
    // Leaves only the hooks of the load below in the log.
    Form->Hooks.clear();
    ASSERT_TRUE(Form->LoadCondition("nothere.text;edA.text;spX.style;cbB.nosuch;",
                                    "lost\r\nxyz\r\nsp_Range" + P + "1" + P + "2\r\n1\r\n"));
    EXPECT_EQ(Form->Hooks, (std::vector<std::string>{"Before:edA=xyz", "After:edA=xyz",
                                                     "Before:spX=sp_Range" + P + "1" + P + "2",
                                                     "Before:cbB=1", "After:cbB=1"}));
    // The missing component's line was consumed, not given to the next item.
    EXPECT_EQ(Form->edA->Text(), "xyz");
    // The property does not exist, but for a combo box the line is then taken as its ItemIndex.
    EXPECT_EQ(Form->cbB->ItemIndex(), 1);
}

// The memo's line is used up without being applied, so "new" still reaches edA and the memo keeps
// its text.
TEST_F(Capture, AnObjectPropertyIsSkippedAndTheRestStillRestored) {
    ASSERT_TRUE(Form->LoadCondition("meE.lines;edA.text;", "\r\nnew\r\n"));
    EXPECT_EQ(Form->edA->Text(), "new");
    EXPECT_EQ(Form->meE->Lines()->Strings(0), "line");
}

// The first item is good, the second fails and the third must not be reached. With too few lines
// the second item reads an empty text, which is no number either. Nothing is rolled back, so a
// false answer can leave the form partly restored.
TEST_F(Capture, AValueThatDoesNotConvertStopsTheRestore) {
    struct TCase {
        const char* Name;
        std::string Fields, Values;
    } cases[] = {
        {"not a number", "edA.text;rgD.itemindex;chkC.checked;", "first\r\nx\r\nFalse\r\n"},
        {"no such identifier", "edA.text;chkC.checked;rgD.itemindex;", "first\r\nMaybe\r\n0\r\n"},
        {"a combo box index", "edA.text;cbB.nosuch;chkC.checked;", "first\r\n\r\nFalse\r\n"},
        // More items than lines: the extra ones read empty lines.
        {"too few lines", "edA.text;rgD.itemindex;", "first\r\n"},
        {"a user choice that is no Boolean", "edA.text;spU.style;", "first\r\nsp_UserChoice" + P + "\r\n"},
    };
    for (const TCase& c : cases) {
        // A failed load leaves "first" in the edit, so the three controls are set again for each
        // case.
        Form->edA->SetText("abc");
        Form->chkC->SetChecked(true);
        Form->rgD->SetItemIndex(1);
        EXPECT_FALSE(Form->LoadCondition(c.Fields, c.Values)) << c.Name;
        // What came before stays set, what comes after is untouched.
        EXPECT_EQ(Form->edA->Text(), "first") << c.Name;
        EXPECT_TRUE(Form->chkC->Checked()) << c.Name;
        // Also covers the cases where this is the failing item: a value that does not convert
        // leaves the old one in place.
        EXPECT_EQ(Form->rgD->ItemIndex(), 1) << c.Name;
    }
}

// Texts that hold the format's own characters (a master record's name may
// hold CR LF) come back as they were, and the items after them too.
TEST_F(Capture, TextsWithLineAndSeparatorCharactersComeBackWhole) {
    const std::string texts[] = {"上海\r\n分公司", "a\rb", "a\nb", "a" + C + "b", "a" + P + "b", "a" + R + "b",
                                 "\x1B" "r stays", "end\x1B", "\r\n"};
    // edDay is a date field: an unreadable date is stored as typed, and
    // must not break the line either.
    const std::string fields = "edA.text;spL.style;spX.style;spU.style;edDay.text;cbB.itemindex;";
    for (const std::string& t : texts) {
        Form->edA->SetText(t);
        Form->edDay->SetEditMask("");
        Form->edDay->SetText(t);
        Form->spL->ListView()->ClearRows();
        Form->spL->ListView()->AddRow({t, "x" + t, t});
        Form->spX->BeginEdit()->SetText(t);
        Form->spX->EndEdit()->SetText("z" + t);
        Form->spU->SetUserChoice(true);
        Form->spU->BeginEdit()->SetText(t);
        Form->cbB->SetItemIndex(2);
        const std::string values = Form->BuildConditionValues(fields);
        // One line per item, whatever the texts hold.
        EXPECT_EQ(kqxr::SplitSchemeText(values, '\n').size(), 7u) << values;

        Form->edA->SetText("");
        Form->spL->ListView()->ClearRows();
        Form->spX->BeginEdit()->SetText("");
        Form->spX->EndEdit()->SetText("");
        Form->spU->BeginEdit()->SetText("");
        Form->cbB->SetItemIndex(0);
        ASSERT_TRUE(Form->LoadCondition(fields, values)) << values;
        EXPECT_EQ(Form->edA->Text(), t);
        ASSERT_EQ(Form->spL->ListView()->Items()->Count(), 1) << values;
        kqxr::TSelectListView* list = Form->spL->ListView();
        EXPECT_EQ(list->Items()->Item(0)->Caption(), t);
        EXPECT_EQ(list->Items()->Item(0)->SubItems()->Strings(0), "x" + t);
        EXPECT_EQ(list->Items()->Item(0)->SubItems()->Strings(1), t);
        EXPECT_EQ(Form->spX->BeginEdit()->Text(), t);
        EXPECT_EQ(Form->spX->EndEdit()->Text(), "z" + t);
        EXPECT_EQ(Form->spU->BeginEdit()->Text(), t);
        EXPECT_EQ(Form->cbB->ItemIndex(), 2) << "the item after them";
    }
}

TEST(SchemeEscape, OldTextsReadUnchangedAndEscapesAreReversible) {
    struct {
        std::string Text, Escaped;
    } cases[] = {
        {"plain 文本", "plain 文本"},
        {"a\r\nb", "a\x1Br\x1Bnb"},
        {std::string("\x01\x03\x04", 3), "\x1B" "1\x1B" "3\x1B" "4"},
        {"\x1B", "\x1B" "e"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kqxr::EscapeSchemeValue(c.Text), c.Escaped);
        EXPECT_EQ(kqxr::UnescapeSchemeValue(c.Escaped), c.Text);
    }
    // An escape character that stands for nothing is read as it is.
    EXPECT_EQ(kqxr::UnescapeSchemeValue("a\x1Bx\x1B"), "a\x1Bx\x1B");
}

// Parts count from 1 with the style as part 1, so the rows are part 3 in a user choice line and
// part 2 in a discrete one. The empty row between two row ends is dropped.
TEST_F(Capture, TextToListItemsReadsTheNumberedPart) {
    ASSERT_TRUE(kqxr::TfrmBaseGene::TextToListItems(
        "sp_UserChoice" + P + "False" + P + "A" + C + "x" + R + R + "B" + R, Form->spL, 3));
    EXPECT_EQ(Rows(Form->spL), (std::vector<std::string>{"A|x", "B|"}));
    // A missing part leaves the list empty.
    ASSERT_TRUE(kqxr::TfrmBaseGene::TextToListItems("sp_Discrete", Form->spL, 2));
    EXPECT_TRUE(Rows(Form->spL).empty());
}

// The split is at the first dot, so "a.b.c" gives "a" and "b.c". Both halves are trimmed, and
// either one being empty makes the answer false.
TEST(SplitFieldSpec, NamesAndProperties) {
    struct TCase {
        const char* Item;
        bool Ok;
        const char* Component;
        const char* Property;
    } cases[] = {
        {"edA.text", true, "edA", "text"},
        {"  edA  .  text ", true, "edA", "text"},
        {"a.b.c", true, "a", "b.c"},
        {"edA", false, "", ""},
        {"edA.", false, "edA", ""},
        {" .text", false, "", "text"},
    };
    for (const TCase& c : cases) {
        std::string component, property;
        EXPECT_EQ(kqxr::TfrmBaseGene::SplitFieldSpec(c.Item, component, property), c.Ok) << c.Item;
        // Without a dot only the answer is checked. With one, both halves are compared even when
        // the answer is false, as for "edA.", which gives "edA" and an empty property.
        if (std::string(c.Item).find('.') == std::string::npos) continue;
        EXPECT_EQ(component, c.Component) << c.Item;
        EXPECT_EQ(property, c.Property) << c.Item;
    }
}

// Stored dates are shown in the form's date style.
TEST_F(SchemeFixture, StoredDatesAreShownInTheDateStyle) {
    struct TCase {
        const char* Style;
        const char* Stored;
        const char* Shown;
    } cases[] = {
        {"1", "20240131", "2024/01/31"},
        {"5", "20240131", "113/01/31"},
        {"1", "", ""},
    };
    for (const TCase& c : cases) {
        Start(c.Style, "/");
        // Leaves a text behind that the empty stored date must replace; an untouched edit would
        // fail the comparison.
        Form->edDay->SetText("x");
        ASSERT_TRUE(Form->LoadCondition("edDay.text;spDate.style;",
                                        std::string(c.Stored) + "\r\nsp_Range" + P + c.Stored + P +
                                            c.Stored + "\r\n"))
            << c.Style;
        // No date: the date mask with nothing typed.
        const std::string shown = *c.Shown ? std::string(c.Shown) : Form->EmptyDateText();
        EXPECT_EQ(Form->edDay->Text(), shown) << c.Style << c.Stored;
        EXPECT_EQ(Form->spDate->BeginEdit()->Text(), shown) << c.Style << c.Stored;
        EXPECT_EQ(Form->spDate->EndEdit()->Text(), shown) << c.Style << c.Stored;
        delete Form;
        // Start makes a new form for the next style, and null keeps no pointer to the deleted one
        // after the last round.
        Form = nullptr;
    }
}

// Style 4 (two-digit Republic-of-China years) from 2011 on: restored
// dates fill a three-place year field, pass the date check and go back
// into a scheme as they came.
TEST_F(SchemeFixture, StyleFourDatesFrom2011OnAreRestoredWhole) {
    test_support::ScopedTestClock clock(test_support::LocalMoment(2024, 6, 1));
    struct {
        const char* Stored;
        const char* Shown;
    } cases[] = {
        {"20101231", "099/12/31"},
        {"20110101", "100/01/01"},
        {"20240131", "113/01/31"},
    };
    Start("4", "/");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stored);
        const std::string fields = "edDay.text;spDate.style;";
        const std::string values = std::string(c.Stored) + "\r\nsp_Range" + P + c.Stored + P + "20240131\r\n";
        ASSERT_TRUE(Form->LoadCondition(fields, values));
        EXPECT_EQ(Form->edDay->EditMask(), "999/99/99;1; ");
        EXPECT_EQ(Form->edDay->Text(), c.Shown);
        EXPECT_EQ(Form->spDate->BeginEdit()->Text(), c.Shown);
        EXPECT_EQ(Form->spDate->EndEdit()->Text(), "113/01/31");
        EXPECT_TRUE(Form->CheckDateControl(Form->edDay, false));
        EXPECT_TRUE(Form->CheckDateControl(Form->spDate, false));
        // Entering the field again keeps its mask and its date.
        EXPECT_TRUE(Form->CheckDateControl(Form->edDay, true));
        EXPECT_EQ(Form->edDay->Text(), c.Shown);
        EXPECT_EQ(Form->BuildConditionValues(fields), values);
    }
}

} // namespace
