// The depth measure under ParseJsonText: brackets inside strings, escaped
// quotes and unbalanced text must not confuse it.
#include "platform/json/JsonText.h"

#include "platform/json/JsonError.h"

#include <gtest/gtest.h>

#include <string>

namespace vcl {
namespace {

// The depth is the largest number of brackets open at once: {"a":[{"b":[]}],"c":{}} opens four
// before the first one closes. Surplus closing brackets must not count below zero, or "]]]][["
// would end at -2 instead of 2.
TEST(JsonText, MeasuresNestingOutsideStrings) {
    const struct {
        const char* Text;
        int Depth;
    } cases[] = {
        {"1", 0},
        {"[]", 1},
        {R"({"a":[{"b":[]}],"c":{}})", 4},
        {R"(["[[[[", "{{"])", 1},
        {R"(["a\"[[[", "\\", [[]]])", 3},
        {"]]]][[", 2}, // unbalanced: the parse reports it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(JsonNestingDepth(c.Text), c.Depth);
    }
}

// 201 levels are refused here and 200 accepted at the end, which fixes the limit exactly.
// "malformed (byte 6)" points one past the five bytes of {"a": because the text ends where a value
// is due. 1e308 still fits a Double, 1e999 does not.
TEST(JsonText, RefusesDepthOverflowAndMalformedTextAsOwnError) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const struct {
        std::string Text;
        const char* Part;
    } cases[] = {
        {deep, "nested deeper than 200 levels"},
        {std::string(201, '[') + std::string(201, ']'), "nested deeper than 200"},
        {"[1e999]", "a number past the Double range"},
        {R"({"a":)", "malformed (byte 6)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text.substr(0, 40));
        try {
            ParseJsonText(c.Text);
            ADD_FAILURE() << "no error";
        } catch (const EJsonError& e) {
            EXPECT_NE(e.Message().find(c.Part), std::string::npos) << e.Message();
        }
    }
    EXPECT_TRUE(ParseJsonText(std::string(200, '[') + std::string(200, ']')).is_array());
    EXPECT_EQ(ParseJsonText("[1e308]")[0].get<double>(), 1e308);
}

} // namespace
} // namespace vcl
