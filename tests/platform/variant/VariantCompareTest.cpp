// Comparing Variants: numbers across types, texts, Booleans, Empty and Null,
// arrays and objects.
#include "platform/variant/Variant.h"

#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

namespace vcl {
namespace {

using R = TVariantRelationship;

// Expected tells how A stands to B, in that order; exchanging the two turns less into greater.
// Literals in a row become Variants by implicit conversion, so the C++ type of the literal picks
// the Variant type, as with 1 against Int64{2}.
struct TCompareCase {
    Variant A, B;
    R Expected;
};

// vrNotEqual has no case of its own and is named by the default.
const char* Name(R r) {
    switch (r) {
    case R::vrEqual: return "equal";
    case R::vrLessThan: return "less";
    case R::vrGreaterThan: return "greater";
    default: return "not equal";
    }
}

TEST(VariantCompare, Table) {
    // 9007199254740993 is 2^53 + 1, which a double rounds to 2^53, so a comparison through doubles
    // would answer equal. Currency counts ten-thousandths: 15000 is 1.5 and 10001 is 1.0001, just
    // over 1. True counts as -1, hence less than false.
    const TCompareCase cases[] = {
        {1, 1.0, R::vrEqual},
        {1, Int64{2}, R::vrLessThan},
        {Int64{9007199254740993}, Int64{9007199254740992}, R::vrGreaterThan}, // exact, not via double
        {1, "1", R::vrEqual},
        {"10", 9, R::vrGreaterThan},
        {1.5, "1.25", R::vrGreaterThan},
        {"abc", "abc", R::vrEqual},
        {"a", "b", R::vrLessThan},
        {"a", "A", R::vrGreaterThan}, // case matters
        {u"b", "a", R::vrGreaterThan},
        {"a", u"b", R::vrLessThan},
        {u"汉", "汉", R::vrEqual},
        {true, -1, R::vrEqual},
        {true, "True", R::vrEqual},
        {false, 0.0, R::vrEqual},
        {true, false, R::vrLessThan},
        {Variant(), 0, R::vrEqual},
        {Variant(), "", R::vrEqual},
        {Variant(), "a", R::vrLessThan},
        {Variant(), Variant(), R::vrEqual},
        {Null(), Null(), R::vrEqual},
        {Null(), 0, R::vrNotEqual},
        {Null(), Variant(), R::vrNotEqual},
        {"", Null(), R::vrNotEqual},
        {Currency{15000}, 1.5, R::vrEqual},
        {Currency{10000}, 1, R::vrEqual},
        {Currency{10001}, Int64{1}, R::vrGreaterThan},
        {Currency{std::numeric_limits<Int64>::max()}, std::numeric_limits<Int64>::max(),
         R::vrLessThan},
        {Variant::FromDate(45000), "2023/03/15", R::vrEqual},
        {Variant::FromDate(45000), 45000, R::vrEqual},
        {Variant::FromDate(45000), "2023-03-16", R::vrLessThan},
        {std::numeric_limits<double>::quiet_NaN(), 1.0, R::vrNotEqual},
        {VarArrayOf({1, "a"}), VarArrayOf({1.0, "a"}), R::vrEqual},
        {VarArrayOf({1, "a"}), VarArrayOf({1, "b"}), R::vrNotEqual},
        {VarArrayOf({1}), VarArrayOf({1, 2}), R::vrNotEqual},
        {VarArrayOf({"x"}), VarArrayOf({1}), R::vrNotEqual}, // elements that cannot compare
        {VarArrayOf({1}), 1, R::vrNotEqual},
    };
    for (const TCompareCase& c : cases) {
        // Only the types are named here, so rows with the same pair of types give the same trace.
        SCOPED_TRACE(VarTypeAsText(c.A.Type()) + " vs " + VarTypeAsText(c.B.Type()));
        EXPECT_STREQ(Name(VarCompareValue(c.A, c.B)), Name(c.Expected));
    }
}

TEST(VariantCompare, Operators) {
    const Variant one = 1, two = "2";
    EXPECT_TRUE(one < two);
    EXPECT_TRUE(one <= two);
    EXPECT_TRUE(two > one);
    EXPECT_TRUE(two >= two);
    EXPECT_TRUE(one != two);
    EXPECT_TRUE(one == 1.0);
    EXPECT_TRUE(1 == one);
    // Null against a number is vrNotEqual, neither less nor greater, so < and >= are both false
    // and one can't be had by negating the other.
    EXPECT_FALSE(Null() < one);
    EXPECT_FALSE(Null() >= one);
}

TEST(VariantCompare, TextThatIsNoNumberRaises) {
    try {
        (void)(Variant("abc") == Variant(1));
        ADD_FAILURE() << "no error";
    } catch (const EVariantError& e) {
        // The message names Double although the other side is an Integer: the text is read as a
        // floating-point number before the two are compared.
        EXPECT_EQ(e.Message(), "Could not convert variant of type (String) into type (Double)");
    }
    EXPECT_THROW((void)(Variant::FromDate(1) < Variant("soon")), EVariantError);
}

} // namespace
} // namespace vcl
