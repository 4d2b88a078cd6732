// The JSON form of every Variant kind, both ways, and the refusal of
// malformed input with the place of the fault.
#include "platform/json/VariantJson.h"

#include "platform/json/JsonError.h"
#include "platform/json/RecordedObject.h"
#include "platform/rtl/DateTime.h"
#include "platform/variant/DispatchObject.h"
#include "tests/platform/json/VariantSame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vcl {
namespace {

using testing::SameVariant;

// Gives a value a subtype that a plain C++ literal does not select, such as varByte for 200.
Variant Typed(const Variant& v, TVarType type) { return VarAsType(v, type); }

Variant Date(int y, int m, int d, int h, int n, int s, int z) {
    return Variant::FromDate(ComposeDateTime(EncodeDate(y, m, d), EncodeTime(h, n, s, z)));
}

// Bounds are inclusive, so one item at low 1 gives {1, 1}, and an empty list gives a high bound
// one below low, the form of an empty array. The index starts at low, not at 0.
Variant Array1(int low, std::initializer_list<Variant> items) {
    Variant a = VarArrayCreate({low, low + static_cast<int>(items.size()) - 1});
    int i = low;
    for (const Variant& item : items)
        VarArrayPut(a, item, {i++});
    return a;
}

// The first index selects the row and the second the place in it, so the JSON form is "low":[1,5]
// with the rows [1,"b"] and [null, nested array]. The four elements differ in kind, so a swapped
// index would show.
Variant Grid() { // [1..2, 5..6]
    Variant a = VarArrayCreate({1, 2, 5, 6});
    VarArrayPut(a, 1, {1, 5});
    VarArrayPut(a, "b", {1, 6});
    VarArrayPut(a, Null(), {2, 5});
    VarArrayPut(a, Array1(0, {true}), {2, 6});
    return a;
}

// A dispatch object with nothing but a name, which is all that the JSON form keeps of it.
class TThing : public TDispatchObject {
public:
    TThing() : TDispatchObject("Test.Thing") {}
};

struct TRoundTrip {
    const char* Name;
    Variant Value;
    const char* Json;
    Variant ReadBack; // Empty array marker below: when unset, the value itself
    bool Changes = false;
};

// For values that come back with kind and content unchanged; v is passed twice to fill ReadBack as
// well.
TRoundTrip Same(const char* name, Variant v, const char* text) { return {name, v, text, v}; }
// For values whose exact subtype JSON does not keep: the text is right, but reading it gives the
// subtype in back.
TRoundTrip Becomes(const char* name, Variant v, const char* text, Variant back) {
    return {name, v, text, back, true};
}

std::vector<TRoundTrip> RoundTrips() {
    // Only index 1 is written; index 0 keeps the initial 0 of an Integer array, hence [0,7]. The
    // element type is not in the JSON, so an array of Variants comes back.
    Variant typedInts = VarArrayCreate({0, 1}, varInteger);
    VarArrayPut(typedInts, 7, {1});
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so it would come back changed if
    // integers passed through one. An integer reads back as Integer when it fits and as Int64
    // otherwise: 5 against 4294967295. Currency counts ten-thousandths, so -125000 is -12.5. In a
    // negative date the fraction still runs forward in the day: -1.25 is one day before
    // 1899-12-30, at 06:00.
    return {
        Same("empty", Variant(), R"({"empty":true})"),
        Same("null", Null(), "null"),
        Same("true", true, "true"),
        Same("false", false, "false"),
        Same("integer", -42, "-42"),
        Same("int64", Variant(9007199254740993LL), "9007199254740993"),
        Becomes("int64 that fits", Variant(5LL), "5", 5),
        Becomes("smallint", Typed(-3, varSmallint), "-3", -3),
        Becomes("byte", Typed(200, varByte), "200", 200),
        Becomes("longword", Variant(4294967295u), "4294967295", Variant(4294967295LL)),
        Same("double", 0.1, R"({"float":0.1})"),
        Same("whole double", 2.0, R"({"float":2.0})"),
        Becomes("single", Typed(0.5, varSingle), R"({"float":0.5})", 0.5),
        Same("currency", Variant(Currency{-125000}), R"({"currency":"-12.5"})"),
        Same("currency fraction", Variant(Currency{12345}), R"({"currency":"1.2345"})"),
        Same("date", Date(2024, 3, 5, 8, 30, 15, 250), R"({"date":"2024-03-05T08:30:15.250"})"),
        Same("first date", Date(1, 1, 1, 0, 0, 0, 0), R"({"date":"0001-01-01T00:00:00.000"})"),
        Same("date before 1899", Variant::FromDate(-1.25), R"({"date":"1899-12-29T06:00:00.000"})"),
        Same("text", "abc", R"("abc")"),
        Same("empty text", "", R"("")"),
        Same("chinese text", "后台处理", R"("后台处理")"),
        Same("escapes", "a\"b\\c\n\x01", R"("a\"b\\c\n\u0001")"),
        Same("wide text", Variant(u"宽字符"), R"({"wide":"宽字符"})"),
        Same("empty wide text", Variant(WideString()), R"({"wide":""})"),
        Same("array low 0", VarArrayOf({"a", 3, Null()}), R"({"low":0,"items":["a",3,null]})"),
        Same("array low 1", Array1(1, {"x"}), R"({"low":1,"items":["x"]})"),
        Same("empty array low 1", VarArrayCreate({1, 0}), R"({"low":1,"items":[]})"),
        Same("negative low bound", Array1(-2, {1, 2}), R"({"low":-2,"items":[1,2]})"),
        Same("nested", VarArrayOf({Array1(1, {"\x04", "A", "B"}), VarArrayOf({})}),
             R"({"low":0,"items":[{"low":1,"items":["\u0004","A","B"]},{"low":0,"items":[]}]})"),
        Same("two dimensions", Grid(),
             R"({"low":[1,5],"rows":[[1,"b"],[null,{"low":0,"items":[true]}]]})"),
        Becomes("typed array", typedInts, R"({"low":0,"items":[0,7]})", VarArrayOf({0, 7})),
        Same("no object", Variant(std::shared_ptr<IDispatch>()), R"({"object":""})"),
    };
}

TEST(VariantJson, RoundTripsEveryKind) {
    for (const TRoundTrip& c : RoundTrips()) {
        SCOPED_TRACE(c.Name);
        const std::string text = VariantToJson(c.Value);
        EXPECT_EQ(text, c.Json);
        const Variant back = JsonToVariant(text);
        EXPECT_TRUE(SameVariant(back, c.ReadBack));
        // Writing the value read must give the same text again, even where the subtype changed on
        // the first pass.
        EXPECT_EQ(VariantToJson(back), text);
    }
}

TEST(VariantJson, ObjectsKeepTheirNameOnly) {
    const std::string text = VariantToJson(Variant(std::make_shared<TThing>()));
    EXPECT_EQ(text, R"({"object":"Test.Thing"})");
    const Variant back = JsonToVariant(text);
    // ASSERT stops the test here if the kind is wrong, before AsDispatch() is used; the null check
    // below guards the use of recorded in the same way.
    ASSERT_EQ(back.Type(), varDispatch);
    auto* recorded = dynamic_cast<TRecordedObject*>(back.AsDispatch().get());
    ASSERT_NE(recorded, nullptr);
    EXPECT_EQ(recorded->Name(), "Test.Thing");
    EXPECT_EQ(VariantToJson(back), text);
    // The object read back only records a name, so a call on it must throw.
    EXPECT_THROW(back.Call("Anything"), EOleException);
}

TEST(VariantJson, IndentedTextReadsBack) {
    const Variant v = VarArrayOf({1, Variant(u"w")});
    // Compares values, not text, since the line breaks and indentation asked for by the 2 must
    // make no difference to the reader.
    EXPECT_TRUE(SameVariant(JsonToVariant(VariantToJson(v, 2)), v));
}

// Passes only if action throws EJsonError with part somewhere in the message; an exception of
// another type is not caught here and fails the test.
void ExpectJsonError(const std::function<void()>& action, const std::string& part) {
    try {
        action();
        ADD_FAILURE() << "no error, expected one containing: " << part;
    } catch (const EJsonError& e) {
        EXPECT_NE(e.Message().find(part), std::string::npos) << e.Message();
    }
}

// Writing can fail too: JSON text must be valid Unicode, and JSON has no number for NaN or
// infinity. The path starts at $, the whole value, and leads to the faulty element, as in
// $.items[1].
TEST(VariantJson, RefusesValuesWithoutAForm) {
    const struct {
        const char* Name;
        Variant Value;
        const char* Part;
    } cases[] = {
        {"bad UTF-8", "\xff", "$: the text is not valid UTF-8"},
        {"lone surrogate", Variant(WideString(1, u'\xD800')), "lone surrogate"},
        {"NaN", std::nan(""), "has no JSON form"},
        {"infinity inside", VarArrayOf({1, std::numeric_limits<double>::infinity()}),
         "$.items[1]: the float"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ExpectJsonError([&] { VariantToJson(c.Value); }, c.Part);
    }
}

// Each level adds two levels of JSON nesting, an object and the array in it: Nested(100) makes
// 200, just at the limit, and Nested(500) makes 1000.
std::string Nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += R"({"low":0,"items":[)";
    text += "1";
    for (int i = 0; i < depth; ++i)
        text += "]}";
    return text;
}

// Several inputs are valid JSON and fail only by the rules for Variants: 1e3 is a whole number but
// written as a float, 18446744073709551615 fits 64 bits only without a sign, and February 30 has
// the right pattern but no such day. With low 2147483647 a second item would need the index
// 2147483648, past Integer. Paths may run through several levels, as in $.rows[0][0].wide.
TEST(VariantJson, RefusesMalformedInputSayingWhere) {
    const struct {
        const char* Text;
        const char* Part;
    } cases[] = {
        {"", "malformed (byte 1)"},
        {R"({"empty":true)", "malformed"},
        {"true false", "malformed"},
        {"1.5", R"(a bare number must be an integer; a float is written {"float":1.5})"},
        {"1e3", "bare number"},
        {"1e999", "a number past the Double range"},
        {R"({"float":-1e999})", "a number past the Double range"},
        {"[1,2]", "bare JSON array"},
        {"18446744073709551615", "leaves the Int64 range"},
        {R"({"empty":false})", R"(Empty is written {"empty":true})"},
        {R"({"float":"x"})", "$.float: a float must be a JSON number"},
        {R"({"date":"2024-02-30T00:00:00.000"})", "is not a date"},
        {R"({"date":"2024-02-03 00:00:00"})", "is not a date"},
        {R"({"date":5})", "$.date: a text is expected"},
        {R"({"currency":"1.23456"})", "is not a currency amount"},
        {R"({"currency":"$FF"})", "is not a currency amount"},
        {R"({"currency":"99999999999999999"})", "Overflow"},
        {R"({"wide":1})", "a text is expected"},
        {R"({"what":1})", R"(unknown Variant form {"what"})"},
        {R"({"empty":true,"float":1})", "unknown Variant form"},
        {R"({"low":0,"items":[],"x":1})", "unknown Variant form"},
        {R"({"low":0})", "unknown Variant form"},
        {R"({"low":0.5,"items":[]})", "$.low: a low bound must be an integer"},
        {R"({"low":0,"items":{}})", "\"items\" must be a JSON array"},
        {R"({"low":0,"items":[1,1.5]})", "$.items[1]: a bare number"},
        {R"({"low":2147483647,"items":[1,2]})", "leaves the Integer range"},
        {R"({"low":[0],"rows":[]})", "two low bounds"},
        {R"({"low":[0,0],"rows":[[1,2],[3]]})", "$.rows[1]: the row has 1 elements, the first 2"},
        {R"({"low":[0,0],"rows":[1]})", "$.rows[0]: a row must be a JSON array"},
        {R"({"low":[0,"a"],"rows":[]})", "$.low[1]: a low bound"},
        {R"({"low":[0,0],"rows":[[{"wide":2}]]})", "$.rows[0][0].wide"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        ExpectJsonError([&] { JsonToVariant(c.Text); }, c.Part);
    }
    ExpectJsonError([] { JsonToVariant(Nested(500)); }, "nested deeper than");
    // Bare arrays are refused anyway; the depth must be refused before the
    // JSON library builds (and would copy or write) 100,000 levels.
    ExpectJsonError([] { JsonToVariant(std::string(100000, '[') + std::string(100000, ']')); },
                    "nested deeper than 200 levels");
    // The accepting side of the limit, so that a stricter check cannot pass unnoticed.
    EXPECT_NO_THROW(JsonToVariant(Nested(100)));
}

} // namespace
} // namespace vcl
