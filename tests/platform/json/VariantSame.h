// Structural equality of two Variants for tests: the same type, the same
// bounds, and the same value element by element (doubles bit for bit,
// objects by identity). The failure names the place.
#pragma once

#include "platform/variant/Variant.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace vcl::testing {

// Calls itself for array elements and extends the path in where at each level, so a failure deep
// inside reads like value[0][1]. The first difference ends the comparison.
inline ::testing::AssertionResult SameVariantAt(const Variant& a, const Variant& b,
                                                const std::string& where) {
    // Comes first because everything below picks its accessor from the type of a and uses it on b
    // as well.
    if (a.Type() != b.Type())
        return ::testing::AssertionFailure() << where << ": type " << VarTypeAsText(a.Type())
                                             << " vs " << VarTypeAsText(b.Type());
    if (a.IsArray()) {
        const int dims = VarArrayDimCount(a);
        if (dims != VarArrayDimCount(b))
            return ::testing::AssertionFailure() << where << ": dimension count";
        // The bounds must match before the elements are read, since the loops below index b with
        // the bounds of a.
        for (int d = 1; d <= dims; ++d)
            if (VarArrayLowBound(a, d) != VarArrayLowBound(b, d) ||
                VarArrayHighBound(a, d) != VarArrayHighBound(b, d))
                return ::testing::AssertionFailure() << where << ": bounds of dimension " << d;
        // An empty array has a high bound below its low bound, so the loop does not run and equal
        // bounds are enough.
        for (int i = VarArrayLowBound(a, 1); i <= VarArrayHighBound(a, 1); ++i) {
            if (dims == 1) {
                auto r = SameVariantAt(a[i], b[i], where + "[" + std::to_string(i) + "]");
                if (!r)
                    return r;
                continue;
            }
            for (int j = VarArrayLowBound(a, 2); j <= VarArrayHighBound(a, 2); ++j) {
                auto r = SameVariantAt(a(i, j), b(i, j),
                                       where + "[" + std::to_string(i) + "," + std::to_string(j) +
                                           "]");
                if (!r)
                    return r;
            }
        }
        return ::testing::AssertionSuccess();
    }
    switch (a.Type()) {
    case varEmpty: case varNull:
        return ::testing::AssertionSuccess();
    // Comparing the bytes is stricter than ==: 0.0 and -0.0 differ, while a NaN equals one with
    // the same bits.
    case varSingle: case varDouble: case varDate: {
        const double x = a.AsDouble(), y = b.AsDouble();
        if (std::memcmp(&x, &y, sizeof x) == 0)
            return ::testing::AssertionSuccess();
        // The stream prints six significant digits by default, so two values that differ in their
        // last bits can look the same in this message.
        return ::testing::AssertionFailure() << where << ": " << x << " vs " << y;
    }
    case varOleStr:
        if (a.AsWideString() == b.AsWideString())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << where << ": wide texts differ";
    // Compares the pointers, not the contents. Two null pointers are equal, which lets the round
    // trip of a Variant without an object pass.
    case varDispatch:
        if (a.AsDispatch() == b.AsDispatch())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << where << ": different objects";
    // The other kinds are compared by their text. That is enough because the types are already
    // known to be equal, so the integer 5 cannot pass for the text "5".
    default:
        if (a.AsString() == b.AsString())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << where << ": \"" << a.AsString() << "\" vs \""
                                             << b.AsString() << "\"";
    }
}

// The entry point for tests; it names the root of the path "value".
inline ::testing::AssertionResult SameVariant(const Variant& a, const Variant& b) {
    return SameVariantAt(a, b, "value");
}

} // namespace vcl::testing
