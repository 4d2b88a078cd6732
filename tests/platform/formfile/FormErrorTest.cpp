// Every fault of a form file: the message names the file, the line, the
// component (and the property); the form is left without the components the
// failed loading made and out of the loading state.
#include "tests/platform/formfile/FormTestClasses.h"

#include "platform/formfile/FormLoader.h"
#include "platform/formfile/FormParser.h"
#include "platform/formfile/FormReadError.h"

#include <gtest/gtest.h>

namespace formfile_test {
namespace {

// Text is a whole form file and Message the complete text expected, compared for equality, so any
// rewording in the loader or parser has to be repeated in the cases.
struct ErrorCase {
    std::string Text;
    std::string Message;
};

// Loads one faulty text into a form of its own, so nothing a failed case leaves behind can reach
// the next. The checks after the try block run on that same form once the exception has been
// caught.
void ExpectFailure(const ErrorCase& c) {
    SCOPED_TRACE(c.Text);
    // Comes before the load because the texts name classes such as TTestLeaf, which have to be
    // registered to be found. Repeating it for each case does no harm, as the registration is
    // idempotent.
    RegisterFormTestClasses();
    // Declared outside the try block so that it outlives the exception and its state can still be
    // examined below.
    TFrmTestBase form(nullptr);
    try {
        LoadFormFromText(&form, "T.form", c.Text);
        // ADD_FAILURE records the failure without leaving the function, so the state checks below
        // run for a text that loaded by mistake too.
        ADD_FAILURE() << "loaded without error";
    } catch (const EFormReadError& e) {
        EXPECT_EQ(e.Message(), c.Message);
        // The name reported by ClassName() is EReadError, although the C++ type caught here is
        // EFormReadError; handlers that go by the name depend on this.
        EXPECT_EQ(e.ClassName(), "EReadError");
        EXPECT_EQ(e.Message().rfind("T.form:" + std::to_string(e.Line()) + ": ", 0), 0u);
    }
    // Ownership and parenthood are separate relations, so both are checked: a TTestMenu has an
    // owner but never shows up in Children(). With the texts of InAnObject, pnl, mnList and btn
    // must all be gone, not just the object that holds the fault.
    EXPECT_EQ(form.ComponentCount(), 0);
    EXPECT_TRUE(form.Children().empty());
    // Both flags must be cleared on the failing path as well; otherwise the form would go on
    // behaving as if a load were in progress.
    EXPECT_FALSE(form.ComponentState().Contains(csLoading));
    EXPECT_FALSE(form.ComponentState().Contains(csReading));
}

// Faults inside one object: the lines go in at line 5, inside btn.
TEST(FormErrors, InAnObject) {
    auto inBtn = [](const std::string& lines) {
        return "form frm: TFrmTestBase extends TTestContainer {\n"
               "    object pnl: TTestContainer {}\n"
               "    object mnList: TTestMenu {}\n"
               "    object btn: TTestLeaf {\n"
               "        " + lines + "\n"
               "    }\n"
               "}\n";
    };
    // Two ways of counting meet in the messages: a path such as btn.Columns[0] counts from 0,
    // while "item 2" in a list counts from 1. Columns count characters, not bytes: in Caption =
    // "中文" # the last sign is at column 24, though in UTF-8 it is byte 28 of the line. Numbers are
    // reported in decimal even when written in hexadecimal, so $100000000 appears as 4294967296. A
    // dotted name and a block give the same path btn.Font, but the block reports the line inside
    // it, here 6.
    const std::pair<const char*, const char*> cases[] = {
        // unknown properties, also nested and in collection items
        {"Captoin = \"x\"", "T.form:5: btn: unknown property \"Captoin\" of TTestLeaf"},
        {"Font.Hieght = 3", "T.form:5: btn.Font: unknown property \"Hieght\" of TTestFont"},
        {"Font {\n Hieght = 3 }", "T.form:6: btn.Font: unknown property \"Hieght\" of TTestFont"},
        {"Columns = [{ Captoin = \"x\" }]",
         "T.form:5: btn.Columns[0]: unknown property \"Captoin\" of TTestColumn"},
        {"Caption.Size = 1",
         "T.form:5: btn: property Caption (string) has no properties of its own (in Caption.Size)"},
        // values of the wrong kind
        {"Width = \"wide\"", "T.form:5: btn: property Width (Integer) expects an integer, not a text"},
        {"Width = 1.5",
         "T.form:5: btn: property Width (Integer) expects an integer, not a fractional number"},
        {"Caption = 12", "T.form:5: btn: property Caption (string) expects a text, not an integer"},
        {"Align = 3",
         "T.form:5: btn: property Align (TTestAlign) expects an identifier of TTestAlign, not an integer"},
        {"Enabled = 1", "T.form:5: btn: property Enabled (Boolean) expects True or False, not an integer"},
        {"Anchors = akLeft",
         "T.form:5: btn: property Anchors (TTestAnchors) expects a list of TTestAnchors elements, "
         "not the identifier akLeft"},
        {"Color = \"red\"",
         "T.form:5: btn: property Color (TColor) expects an integer or a TColor identifier, not a text"},
        {"OnClick = \"btnOkClick\"",
         "T.form:5: btn: property OnClick (TNotifyEvent) expects a method name or nil, not a text"},
        {"Font = 3",
         "T.form:5: btn: property Font (TTestFont) expects a component name, nil, a { } block or a "
         "list, not an integer"},
        {"Data = alClient",
         "T.form:5: btn: property Data (Variant) expects a number, a text, True or False, not the "
         "identifier alClient"},
        {"Items = [\"a\", 2]", "T.form:5: btn: property Items (TStrings): item 2 is an integer, not a text"},
        {"Columns = [\"a\"]",
         "T.form:5: btn: property Columns (TTestColumns): item 1 is a text, not a { } block"},
        {"Font = [\"x\"]",
         "T.form:5: btn: property Font (TTestFont) takes no list: TTestFont is neither a string list "
         "nor a collection"},
        // identifiers and values the type does not have
        {"Align = alFoo", "T.form:5: btn: property Align (TTestAlign) has no value \"alFoo\""},
        {"Anchors = [akLeft, akFoo]",
         "T.form:5: btn: property Anchors (TTestAnchors) has no element \"akFoo\""},
        {"Anchors = [akLeft, \"akTop\"]",
         "T.form:5: btn: property Anchors (TTestAnchors) has elements, not a text"},
        {"Color = clFoo", "T.form:5: btn: property Color (TColor) has no identifier \"clFoo\""},
        {"ByteValue = 256", "T.form:5: btn: property ByteValue (Byte) accepts 0..255, not 256"},
        {"Width = $100000000",
         "T.form:5: btn: property Width (Integer) accepts -2147483648..2147483647, not 4294967296"},
        {"Accel = \"ab\"",
         "T.form:5: btn: property Accel (Char) takes a single character of code 0..255 (write other "
         "bytes as #N)"},
        {"Accel = \"中\"",
         "T.form:5: btn: property Accel (Char) takes a single character of code 0..255 (write other "
         "bytes as #N)"},
        {"WideAccel = #$1F600",
         "T.form:5: btn: property WideAccel (WideChar) takes a single character of code 0..65535"},
        {"ChangeCount = 3", "T.form:5: btn: property ChangeCount (Integer) is read-only"},
        {"Width = -1", "T.form:5: btn: property Width (Integer): Width cannot be negative"},
        // methods
        {"OnClick = btnOkClik",
         "T.form:5: btn: property OnClick (TNotifyEvent): unknown method \"btnOkClik\" of TFrmTestBase"},
        {"OnClick = FormKeyDown",
         "T.form:5: btn: property OnClick (TNotifyEvent): method FormKeyDown of TFrmTestBase has other "
         "parameters than TNotifyEvent"},
        // references (resolved at the end, reported at their own line)
        {"PopupMenu = mnGhost", "T.form:5: btn: property PopupMenu (TTestMenu): no component named \"mnGhost\""},
        {"PopupMenu = pnl",
         "T.form:5: btn: property PopupMenu (TTestMenu): component pnl is a TTestContainer, not a TTestMenu"},
        // syntax, with the column in characters
        {"Caption \"x\"",
         "T.form:5: btn: syntax error at column 17: expected \"=\" or \"{\" after Caption, found a text"},
        {"Caption = \"中文\" #",
         "T.form:5: btn: syntax error at column 24: expected a character code after \"#\""},
        {"Caption = \"abc",
         "T.form:5: btn: syntax error at column 19: unterminated text (a text ends on its line)"},
        {"Caption = \"a\\q\"",
         "T.form:5: btn: syntax error at column 21: unknown escape in a text (known: \\\" \\\\ \\n \\r "
         "\\t \\u{...})"},
        {"Font = { Height = 1 }",
         "T.form:5: btn: syntax error at column 16: a nested block is written without \"=\": Font { ... }"},
        {"Width =\n    }", "T.form:6: btn: syntax error at column 5: expected a value after \"=\", found \"}\""},
        {"Width = 99999999999999999999", "T.form:5: btn: syntax error at column 17: the number is too large"},
        {"Width = 12px", "T.form:5: btn: syntax error at column 19: unexpected character \"p\" after a number"},
        {"Tag = @", "T.form:5: btn: syntax error at column 15: unexpected character \"@\""},
        {"Anchors = [akLeft akTop]",
         "T.form:5: btn: syntax error at column 27: expected \",\" or \"]\" in the list opened at line 5, "
         "found identifier akTop"},
        {"object x: TTestLeaf {}\n        Caption = \"late\"",
         "T.form:6: btn: syntax error at column 9: property Caption after the nested objects of btn "
         "(properties come first)"},
    };
    // The table holds only the inserted lines; the full file text is built here for each case, and
    // the literal message becomes a std::string in ErrorCase.
    for (const auto& [lines, message] : cases) ExpectFailure({inBtn(lines), message});
}

// These faults lie in the header, in an object's declaration or at the end of the file, so each
// case spells out its whole text. Where the fault comes before the root is named or after it is
// closed, the message has no component part.
TEST(FormErrors, InTheFileAndItsObjects) {
    const std::string head = "form frm: TFrmTestBase extends TTestContainer {\n";
    const ErrorCase cases[] = {
        {head + "    object a: TTestLeaf {}\n    object x: TNope {\n    }\n}\n",
         "T.form:3: x: unknown class TNope"},
        {head + "    object sl: TStringList {}\n}\n", "T.form:2: sl: class TStringList is not a component class"},
        {head + "    object c: TComponent {}\n}\n", "T.form:2: c: class TComponent cannot be created by name"},
        {head + "    object a: TTestLeaf {}\n    object a: TTestLeaf {}\n}\n",
         "T.form:3: a: a component named a already exists (write \"inherited a\" to change it)"},
        {head + "    inherited ghost {}\n}\n", "T.form:2: ghost: no inherited component named ghost"},
        {head + "    object a: TTestLeaf {}\n    inherited a: TTestMenu {}\n}\n",
         "T.form:3: a: a is a TTestLeaf, not a TTestMenu"},
        {"form frm: TOther extends TTestContainer {}\n",
         "T.form:1: frm: the file describes TOther, but the form is a TFrmTestBase"},
        {"form frm: TFrmTestBase extends TComponent {}\n",
         "T.form:1: frm: TFrmTestBase derives from TTestContainer, not from TComponent"},
        {"object frm: TFrmTestBase {}\n",
         "T.form:1: syntax error at column 1: a form file starts with \"form Name: TClass extends "
         "TAncestor {\", found identifier object"},
        {"form frm: TFrmTestBase {\n}\n",
         "T.form:1: syntax error at column 24: expected \"extends\" and the ancestor class after "
         "TFrmTestBase, found \"{\""},
        {head + "    object a: TTestLeaf {\n        Width = 3\n",
         "T.form:4: a: syntax error at column 1: expected \"}\" to close a (opened at line 2)"},
        {head + "}\n}\n", "T.form:3: syntax error at column 1: expected the end of the file after the form, found \"}\""},
        {head + "    Title = \"\xff\"\n}\n", "T.form:2: syntax error at column 14: the text is not valid UTF-8"},
    };
    for (const ErrorCase& c : cases) ExpectFailure(c);
}

// Found by the fuzz target: nested lists overflowed the parser's stack.
// Objects, blocks and lists together nest at most 200 deep.
TEST(FormErrors, NestingDeeperThanTheParserTakes) {
    const std::string head = "form frm: TFrmTestBase extends TTestContainer {\n";
    auto repeat = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    };
    // 500 times the limit, so the parser has to refuse while it is still descending; a check made
    // after the nested parts were read would come too late for the stack.
    const int deep = 100000;
    // One text for each way to nest: lists, objects, lists and blocks in turn, and blocks. Each
    // repeat in the third adds two levels. Its innermost X has no value and the class T is not one
    // of the test classes, but the depth must be reported before either matters.
    const std::string cases[] = {
        head + "X = " + repeat("[", deep) + repeat("]", deep) + "\n}\n",
        head + repeat("object a: T {\n", deep) + repeat("}\n", deep) + "}\n",
        head + "X = " + repeat("[{ X = ", deep) + repeat("}]", deep) + "\n}\n",
        head + repeat("X {\n", deep) + repeat("}\n", deep) + "}\n",
    };
    for (const std::string& text : cases) {
        // Shows only the 20 characters after the common head, enough to tell the cases apart; the
        // whole text would put hundreds of thousands of characters into a failure message.
        SCOPED_TRACE(text.substr(head.size(), 20));
        try {
            ParseFormFile("T.form", text);
            ADD_FAILURE() << "parsed";
        } catch (const EFormReadError& e) {
            // Looks for a part of the message only, leaving open the line, column and component at
            // which the parser gives up.
            EXPECT_NE(e.Message().find("nested deeper than 200 levels"), std::string::npos) << e.Message();
        }
    }
    // The root's body is the first level.
    EXPECT_NO_THROW(ParseFormFile("T.form", head + "X = " + repeat("[", 199) + repeat("]", 199) + "\n}\n"));
    // Together with the line above this pins the limit from both sides: the root's body plus 199
    // lists makes 200 levels and parses, one more list makes 201 and throws.
    EXPECT_THROW(ParseFormFile("T.form", head + "X = " + repeat("[", 200) + repeat("]", 200) + "\n}\n"),
                 EFormReadError);
}

} // namespace
} // namespace formfile_test
