/*
 * Checks the string helpers on UTF-8 text and, for some, on UTF-16 text. Positions count from one,
 * in bytes for the first and in 16-bit units for the second. UpperCase, LowerCase and CompareText
 * touch ASCII letters alone, while the Ansi case functions and StringReplace with rfIgnoreCase
 * also fold accented and other letters.
 */
#include "platform/rtl/Text.h"

#include <gtest/gtest.h>

namespace vcl {
namespace {

TEST(Text, TrimsBlanksAndControlCharacters) {
    struct Case {
        // Left holds what TrimLeft returns, so its blanks on the right are still there; Right is
        // the reverse.
        std::string Text, Both, Left, Right;
    };
    const Case cases[] = {
        {"  x  ", "x", "x  ", "  x"},
        {"\t\r\n x y \x01", "x y", "x y \x01", "\t\r\n x y"},
        {"   ", "", "", ""},
        {"", "", "", ""},
        {"\u3000中\u3000", "\u3000中\u3000", "\u3000中\u3000", "\u3000中\u3000"}, // not <= ' '
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Trim(c.Text), c.Both) << c.Text;
        EXPECT_EQ(TrimLeft(c.Text), c.Left) << c.Text;
        EXPECT_EQ(TrimRight(c.Text), c.Right) << c.Text;
    }
    EXPECT_EQ(Trim(u" \t宽 "), u"宽");
}

TEST(Text, MapsCase) {
    EXPECT_EQ(UpperCase("abc é 1"), "ABC é 1");
    EXPECT_EQ(LowerCase("ABC É"), "abc É");
    // ß stays because it has no single-letter upper case in common use.
    EXPECT_EQ(AnsiUpperCase("abcé ÿ ǎ ǜ ß ａｂ ε ж ş ł ž ế 中"), "ABCÉ Ÿ Ǎ Ǜ ß ＡＢ Ε Ж Ş Ł Ž Ế 中");
    // İ takes two bytes in UTF-8 and its result i just one, so the length of the text may change.
    EXPECT_EQ(AnsiLowerCase("ÀÉÎ ΣΑ Ж Ё İ Ǎ Ł Ž Ế ＡＢ 中"), "àéî σα ж ё i ǎ ł ž ế ａｂ 中");
    // The literal is split because a hex escape would otherwise take the b as a further digit.
    EXPECT_EQ(AnsiUpperCase("a\xFF" "b"), "A\xFF" "B"); // malformed bytes stay
}

TEST(Text, ComparesIgnoringAsciiCase) {
    struct Case {
        const char *A, *B;
        int Expected;
    };
    // The result is exactly -1, 0 or 1. é and É share their first byte and differ in the second,
    // A9 against 89, hence 1.
    const Case cases[] = {
        {"abc", "ABC", 0}, {"a", "_", -1}, // letters fold to upper case: 'A' < '_'
        {"ab", "abc", -1}, {"b", "A", 1},  {"é", "É", 1}, // only ASCII folds
        {"", "", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompareText(c.A, c.B), c.Expected) << c.A << " " << c.B;
        EXPECT_EQ(SameText(c.A, c.B), c.Expected == 0);
    }
    // Without folding 'a' (97) follows 'B' (66); CompareText would put it first.
    EXPECT_EQ(CompareStr("a", "B"), 1);
}

TEST(Text, PosAndCopyCountFromOne) {
    EXPECT_EQ(Pos("b", "abc"), 2);
    EXPECT_EQ(Pos("c", "abc"), 3);
    EXPECT_EQ(Pos("x", "abc"), 0);
    EXPECT_EQ(Pos("", "abc"), 0);
    EXPECT_EQ(Pos("文", "中文"), 4); // bytes
    EXPECT_EQ(Pos(u"文", u"中文"), 2);
    // The result counts from the start of the text, not from the offset. Offsets outside the text,
    // here 0 and 4, find nothing.
    EXPECT_EQ(PosEx("a", "aba", 2), 3);
    EXPECT_EQ(PosEx("a", "aba", 1), 1);
    EXPECT_EQ(PosEx("a", "aba", 0), 0);
    EXPECT_EQ(PosEx("a", "aba", 4), 0);

    struct Case {
        int Index, Count;
        const char* Expected;
    };
    // An index below 1 is moved to 1 without shortening the count: 0 and 2 give "ab", not "a". A
    // count running past the end is cut, and a negative one gives an empty text.
    const Case cases[] = {
        {2, 3, "bcd"}, {1, 6, "abcdef"}, {0, 2, "ab"},  {-5, 2, "ab"}, {5, 100, "ef"},
        {7, 1, ""},    {6, 1, "f"},      {1, -1, ""},   {1, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Copy("abcdef", c.Index, c.Count), c.Expected) << c.Index << "," << c.Count;
    EXPECT_EQ(Copy(u"中文字", 2, 1), u"文");
}

TEST(Text, ReplacesFirstOrAllOccurrences) {
    struct Case {
        const char *Text, *Old, *New;
        TReplaceFlags Flags;
        const char* Expected;
    };
    // Without rfReplaceAll the first match alone is replaced. An empty search text matches nothing
    // and returns the input, which also rules out an endless loop.
    const Case cases[] = {
        {"a-b-c", "-", "+", {}, "a+b-c"},
        {"a-b-c", "-", "+", rfReplaceAll, "a+b+c"},
        {"Hello hello", "HELLO", "x", {rfReplaceAll, rfIgnoreCase}, "x x"},
        {"Hello hello", "HELLO", "x", rfReplaceAll, "Hello hello"},
        {"Hello hello", "hello", "x", rfIgnoreCase, "x hello"},
        {"aaa", "a", "aa", rfReplaceAll, "aaaaaa"}, // replacements are not searched again
        {"abc", "", "x", rfReplaceAll, "abc"},
        {"Ärger ärger", "ÄRGER", "x", {rfReplaceAll, rfIgnoreCase}, "x x"},
        {"xıy", "I", "-", rfIgnoreCase, "x-y"}, // match of a different byte length
        {"客户;客户", "客户", "部门", rfReplaceAll, "部门;部门"},
        {"line\r\nline\r\n", "\r\n", "", rfReplaceAll, "lineline"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringReplace(c.Text, c.Old, c.New, c.Flags), c.Expected) << c.Text;
}

TEST(Text, QuotesDoublingQuotes) {
    EXPECT_EQ(QuotedStr("it's"), "'it''s'");
    EXPECT_EQ(QuotedStr(""), "''");
    EXPECT_EQ(AnsiQuotedStr("say \"hi\"", '"'), "\"say \"\"hi\"\"\"");
}

} // namespace
} // namespace vcl
