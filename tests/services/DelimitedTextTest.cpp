// Delimited texts, ReplaceAllText and PackCountedList.
#include "services/DelimitedText.h"

#include "platform/rtl/Exception.h"
#include "platform/variant/Variant.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace services_test {
namespace {

using namespace kqxr;

// Items are numbered from 1, and an index outside the text gives an empty item, so the result
// alone cannot tell an empty item from a missing one. With an empty delimiter the whole text is
// item 1. A single ":" splits "a::b" into "a", an empty item and "b", which is why "b" is item 3.
TEST(DelimitedText, ItemsAndCounts) {
    struct Case {
        const char* text;
        const char* delimiter;
        int index;
        const char* item;
    };
    const Case items[] = {
        {"a;b;", ";", 1, "a"},  {"a;b;", ";", 2, "b"}, {"a;b;", ";", 3, ""},
        {"a;b", ";", 2, "b"},   {"a;b", ";", 3, ""},   {"a;b", ";", 0, ""},
        {"a;b", ";", -1, ""},   {"", ";", 1, ""},      {";x", ";", 1, ""},
        {";x", ";", 2, "x"},    {"k\x03v\x03", "\x03", 2, "v"},
        {"a::b::c", "::", 3, "c"}, {"a::b", ":", 3, "b"}, {"ab", "", 1, "ab"},
        {"ab", "", 2, ""},      {"甲；乙", "；", 2, "乙"},
    };
    for (const Case& c : items) {
        SCOPED_TRACE(std::string(c.text) + " #" + std::to_string(c.index));
        EXPECT_EQ(GetDelimitedItem(c.text, c.delimiter, c.index), c.item);
    }
    // A closing delimiter opens one more, empty item, so "a;b;" counts 3 and ";" counts 2. The
    // empty text is the exception with 0 items.
    const std::tuple<const char*, const char*, int> counts[] = {
        {"a;b;", ";", 3}, {"a;b", ";", 2}, {"", ";", 0}, {";", ";", 2},
        {"a", ";", 1},    {"a::b::", "::", 3}, {"a", "", 1}, {";;;", ";", 4},
    };
    for (const auto& [text, delimiter, count] : counts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(CountDelimitedItems(text, delimiter), count);
    }
}

TEST(DelimitedText, CutFirstItem) {
    struct Case {
        const char* text;
        const char* delimiter;
        const char* item;
        const char* rest;
    };
    const Case cases[] = {
        {"x", ";", "x", ""},   {"a;b;c", ";", "a", "b;c"}, {";b", ";", "", "b"},
        {"a;", ";", "a", ""},  {"", ";", "", ""},          {"a::b", "::", "a", "b"},
        {"a;b", "", "a;b", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A copy, because CutFirstItem shortens the text it is given: it returns the first item
        // and leaves what follows the delimiter. Without a delimiter the whole text is the item
        // and nothing remains.
        std::string text = c.text;
        EXPECT_EQ(CutFirstItem(text, c.delimiter), c.item);
        EXPECT_EQ(text, c.rest);
    }
}

// Replacing repeats until the old part is gone: "aabb" without its inner "ab" is "ab" again, which
// goes too and leaves nothing. Such repeating could not end when the new part contains the old
// one, so "aaa" with "a" made "aa" gets one pass and has six letters. When both parts are equal
// ignoring case, the text keeps its letters, but trimming is still done.
TEST(DelimitedText, ReplaceAllText) {
    struct Case {
        const char* text;
        const char* oldPart;
        const char* newPart;
        bool trim;
        const char* expected;
    };
    const Case cases[] = {
        {" a\r\nb\r\n ", "\r\n", "", true, "ab"},
        {" a\r\nb\r\n ", "\r\n", "", false, " ab "},
        {"a;b;;c", ";", "", false, "abc"},
        {"aabb", "ab", "", false, ""},        // parts that meet are replaced too
        {"xaabbx", "ab", "-", false, "xa-bx"}, // "a-b" holds no "ab"
        {"abab", "ab", "b", false, "bb"},
        {"xaaabbby", "ab", "", false, "xy"},
        {"aabb", "ab", "a", false, "aa"},     // "aab" is searched again
        {" AbC ", "abc", "ABC", true, "AbC"}, // equal ignoring case: unchanged
        {" AbC ", "abc", "ABC", false, " AbC "},
        {"abc", "", "x", false, "abc"},       // nothing to look for
        {"aaa", "a", "aa", false, "aaaaaa"},  // would never end: one pass
        {"banana", "an", "AN", false, "banana"},
        {"banana", "an", "on", false, "bonona"},
        {"文字，文字", "，", "", false, "文字文字"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.oldPart + " -> " + c.newPart);
        EXPECT_EQ(ReplaceAllText(c.text, c.oldPart, c.newPart, c.trim), c.expected);
    }
}

TEST(DelimitedText, PackCountedList) {
    // Element 0 is the count and the items follow it. The result is the prefix, the count and the
    // counted items, each closed by \x03.
    vcl::Variant list = vcl::VarArrayOf({2, "甲", vcl::Variant(u"B")});
    EXPECT_EQ(PackCountedList("P", list), u"P\x03" u"2\x03甲\x03" u"B\x03");
    // The literals are split after \x03 because a hex escape takes in every hex digit that
    // follows: "\x030" would be one character and not a separator and a zero.
    EXPECT_EQ(PackCountedList("", vcl::VarArrayOf({0})), u"\x03" u"0\x03");
    // Extra elements beyond the count are not packed.
    EXPECT_EQ(PackCountedList("X", vcl::VarArrayOf({1, "a", "b"})), u"X\x03" u"1\x03" u"a\x03");
    // A count larger than the list is an error, not a shorter text.
    EXPECT_THROW(PackCountedList("X", vcl::VarArrayOf({3, "a"})), vcl::EVariantError);
}

} // namespace
} // namespace services_test
