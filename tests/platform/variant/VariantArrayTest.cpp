// Variant arrays: bounds, two dimensions, redim, nesting, copy on write and
// out-of-bounds access.
#include "platform/variant/Variant.h"

#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <functional>

namespace vcl {
namespace {

// Runs the action and requires an EVariantError with exactly this message. Other exception types
// pass through and fail the test.
void ExpectError(const std::function<void()>& action, const std::string& message) {
    try {
        action();
        ADD_FAILURE() << "no error, expected: " << message;
    } catch (const EVariantError& e) {
        EXPECT_EQ(e.Message(), message);
    }
}

TEST(VariantArray, TwoDimensionsWithAnyBounds) {
    // Bounds come in low and high pairs, so this is 1..3 by -1..0, six elements. The bound
    // functions count dimensions from 1.
    Variant a = VarArrayCreate({1, 3, -1, 0});
    EXPECT_EQ(VarType(a), varArray | varVariant);
    EXPECT_EQ(VarArrayDimCount(a), 2);
    EXPECT_EQ(VarArrayLowBound(a, 1), 1);
    EXPECT_EQ(VarArrayHighBound(a, 1), 3);
    EXPECT_EQ(VarArrayLowBound(a, 2), -1);
    EXPECT_EQ(VarArrayHighBound(a, 2), 0);
    // The formula gives each element its own value, from 9 at (1, -1) to 30 at (3, 0), so an
    // offset computed wrongly would show up as a mismatch.
    for (int i = 1; i <= 3; ++i)
        for (int j = -1; j <= 0; ++j)
            a(i, j) = i * 10 + j;
    for (int i = 1; i <= 3; ++i)
        for (int j = -1; j <= 0; ++j)
            EXPECT_EQ(a(i, j).AsInteger(), i * 10 + j) << i << "," << j;
    // The const view selects the reading overload of the call operator.
    EXPECT_TRUE(std::as_const(a)(2, 0).Type() == varInteger);
    EXPECT_EQ(VarArrayGet(a, {3, -1}).AsInteger(), 29);
}

TEST(VariantArray, TypedElementsStartAtZeroAndPutConverts) {
    Variant a = VarArrayCreate({0, 2}, varInteger);
    EXPECT_EQ(VarType(a), varArray | varInteger);
    EXPECT_EQ(a[1].Type(), varInteger);
    EXPECT_EQ(a[1].AsInteger(), 0);
    // The value comes before the indexes. The string is converted to the array's element type, so
    // the slot stays an integer.
    VarArrayPut(a, "7", {1});
    EXPECT_EQ(a[1].Type(), varInteger);
    EXPECT_EQ(a[1].AsInteger(), 7);
    ExpectError([&] { VarArrayPut(a, "x", {1}); },
                "Could not convert variant of type (String) into type (Integer)");
    EXPECT_EQ(VarType(VarArrayCreate({0, 0}, varString)[0]), varString);
}

TEST(VariantArray, RedimOfTheLastDimensionKeepsElements) {
    Variant a = VarArrayOf({"a", "b", "c"});
    // The argument is the new high bound, not a count: 4 makes five elements, and the added ones
    // are empty.
    VarArrayRedim(a, 4);
    EXPECT_EQ(VarArrayHighBound(a, 1), 4);
    EXPECT_EQ(a[2].AsString(), "c");
    EXPECT_TRUE(a[4].IsEmpty());
    VarArrayRedim(a, 0);
    EXPECT_EQ(VarArrayHighBound(a, 1), 0);
    EXPECT_EQ(a[0].AsString(), "a");
    // A high bound one below the low bound describes an array without elements.
    VarArrayRedim(a, -1); // empty
    EXPECT_EQ(VarArrayHighBound(a, 1), -1);

    // Two rows by one column, 5..5, grow to three columns, 5..7. Both rows must keep their values
    // although the row length changes, and new elements take the integer type.
    Variant m = VarArrayCreate({0, 1, 5, 5}, varInteger);
    m(0, 5) = 1;
    m(1, 5) = 2;
    VarArrayRedim(m, 7);
    EXPECT_EQ(VarArrayHighBound(m, 2), 7);
    EXPECT_EQ(m(0, 5).AsInteger(), 1);
    EXPECT_EQ(m(1, 5).AsInteger(), 2);
    EXPECT_EQ(m(1, 7).Type(), varInteger);
    // Redim moves only the high bound, so the low bound of 5 remains and 3 falls below it.
    ExpectError([&] { VarArrayRedim(m, 3); }, "Invalid variant array bounds 5..3");
}

TEST(VariantArray, NestedArraysAreValues) {
    Variant record = VarArrayOf({VarArrayOf({1, "user"}), VarArrayOf({VarArrayOf({"x", "y"})})});
    EXPECT_EQ(record[0][1].AsString(), "user");
    EXPECT_EQ(record[1][0][1].AsString(), "y");

    // The write goes three levels deep, so each level on the way must be separated from the
    // original before it is changed.
    Variant copy = record;
    copy[1][0][1] = "changed";
    EXPECT_EQ(record[1][0][1].AsString(), "y");
    EXPECT_EQ(copy[1][0][1].AsString(), "changed");
    EXPECT_EQ(record[0][1].AsString(), "user");
}

TEST(VariantArray, CopiesAreIndependent) {
    Variant a = VarArrayOf({1, 2, 3});
    Variant b = a;
    b[0] = 10;
    VarArrayRedim(b, 5);
    EXPECT_EQ(a[0].AsInteger(), 1);
    EXPECT_EQ(VarArrayHighBound(a, 1), 2);
    VarArrayPut(a, 20, {1});
    EXPECT_EQ(b[1].AsInteger(), 2);

    // A reference taken before the copy must not write into the copy.
    Variant c = VarArrayOf({1, 2});
    // This reference points into storage that the copy might share. Writing 99 through it may
    // change c but must leave d at 1.
    Variant& first = c[0];
    Variant d = c;
    first = 99;
    EXPECT_EQ(c[0].AsInteger(), 99);
    EXPECT_EQ(d[0].AsInteger(), 1);
}

TEST(VariantArray, ArrayStoredIntoItsOwnElement) {
    Variant a = VarArrayOf({1, 2});
    a[0] = a; // the element receives the array as it was
    EXPECT_TRUE(a[0].IsArray());
    EXPECT_EQ(a[0][0].AsInteger(), 1);
    EXPECT_EQ(a[1].AsInteger(), 2);
    // The source lives inside the array being replaced, so it must survive until the assignment is
    // complete.
    a = a[0];
    EXPECT_EQ(a[0].AsInteger(), 1);
}

TEST(VariantArray, BadIndexesAndBoundsRaise) {
    Variant a = VarArrayOf({1, 2, 3});
    // Reads through the const reference take a different overload from writes, and both must check
    // bounds.
    const Variant& ca = a;
    Variant m = VarArrayCreate({0, 1, 1, 2});
    Variant scalar = 5;
    // Each action must fail with the exact message beside it. In the huge 2-D row, 65537 times
    // 65537 is 4295098369, which would wrap to 131073 in 32 bits, so the count has to be computed
    // in a wider type.
    struct TCase {
        const char* Name;
        std::function<void()> Action;
        const char* Message;
    } cases[] = {
        {"below", [&] { (void)ca[-1]; }, "Variant array index -1 out of bounds (0..2)"},
        {"above", [&] { (void)ca[3]; }, "Variant array index 3 out of bounds (0..2)"},
        {"above, mutable", [&] { a[3] = 1; }, "Variant array index 3 out of bounds (0..2)"},
        {"2-D first", [&] { (void)m(2, 1); },
         "Variant array index 2 of dimension 1 out of bounds (0..1)"},
        {"2-D second", [&] { m(0, 0) = 1; },
         "Variant array index 0 of dimension 2 out of bounds (1..2)"},
        {"2-D by one index", [&] { (void)m[0]; },
         "Variant array has 2 dimensions, indexed with 1"},
        {"1-D by two", [&] { (void)ca(0, 0); }, "Variant array has 1 dimension, indexed with 2"},
        {"get", [&] { VarArrayGet(a, {7}); }, "Variant array index 7 out of bounds (0..2)"},
        {"not an array", [&] { (void)scalar[0]; }, "Variant of type (Integer) is not an array"},
        {"bounds of scalar", [&] { VarArrayHighBound(scalar, 1); },
         "Variant of type (Integer) is not an array"},
        {"dimension", [&] { VarArrayLowBound(a, 2); },
         "Variant array dimension 2 out of range (1..1)"},
        {"inverted", [&] { VarArrayCreate({3, 1}); }, "Invalid variant array bounds 3..1"},
        {"huge", [&] { VarArrayCreate({0, 1 << 30}); }, "Invalid variant array bounds 0..1073741824"},
        {"huge 2-D", [&] { VarArrayCreate({0, 1 << 16, 0, 1 << 16}); },
         "Variant array of 4295098369 elements is too large"},
        {"three bounds", [&] { VarArrayCreate({0, 1, 2}); },
         "VarArrayCreate needs a low and a high bound for each of one or two dimensions, not 3 "
         "bounds"},
        {"element type", [&] { VarArrayCreate({0, 1}, varNull); },
         "Invalid variant array element type (Null)"},
        {"empty array", [&] { (void)VarArrayCreate({0, -1})[0]; },
         "Variant array index 0 out of bounds (0..-1)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ExpectError(c.Action, c.Message);
    }
    // The rejected write to index 3 has left the last valid element alone. Asking a scalar for its
    // dimension count gives 0 and raises nothing, unlike asking for its bounds.
    EXPECT_EQ(a[2].AsInteger(), 3);
    EXPECT_EQ(VarArrayDimCount(scalar), 0);
}

} // namespace
} // namespace vcl
