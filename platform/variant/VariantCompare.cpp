// Comparing Variants by the platform's rules (docs/platform-variant.md).
#include "platform/variant/Variant.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/Unicode.h"
#include "platform/variant/VariantRep.h"
#include "platform/variant/VariantText.h"

#include <cmath>
#include <limits>

namespace vcl {

using A = VariantAccess;
using R = TVariantRelationship;
using vartext::TParse;

namespace {

// CompareNumbers picks the arithmetic from the two kinds: floating point if either side is Flt,
// else scaled integers if either is Cur, else plain integers.
enum class TNumKind { Int, Cur, Flt };

// D counts only when Kind is Flt; the other kinds carry their value in I.
struct TNum {
    TNumKind Kind;
    Int64 I = 0; // Int: the value; Cur: scaled
    double D = 0;
};

// Needs nothing but operator<. Unordered values such as NaN would come out as equal, so
// CompareNumbers filters them out beforehand.
template <class T> R Order(const T& a, const T& b) {
    return a < b ? R::vrLessThan : (b < a ? R::vrGreaterThan : R::vrEqual);
}

bool IsText(TVarType t) { return t == varString || t == varOleStr; }

// Callers must have dealt with Null, texts, arrays and objects already, since the default branch
// reads the integer field unchecked.
TNum NumberOf(const Variant& v) {
    switch (v.Type()) {
    case varEmpty:
        return {TNumKind::Int, 0};
    case varBoolean:
        // True counts as -1, so it equals the integer -1 and is less than False.
        return {TNumKind::Int, A::Bool(v) ? -1 : 0};
    case varCurrency:
        return {TNumKind::Cur, A::Int(v)};
    case varSingle: case varDouble: case varDate:
        return {TNumKind::Flt, 0, A::Dbl(v)};
    default:
        return {TNumKind::Int, A::Int(v)};
    }
}

// A text compared with a number (or with a Date, when it reads as one).
TNum TextNumber(const Variant& text, TVarType otherType) {
    const std::string s = text.Type() == varString ? A::Str(text) : text.AsString();
    // A text that is no date falls through to the number rules, so "1.5" is compared with the
    // Date's own floating-point value.
    if (otherType == varDate) {
        TDateTime d;
        if (vartext::ParseDate(s, d))
            return {TNumKind::Flt, 0, d};
    }
    Int64 i;
    // Integers are tried before floating point to keep every digit of a 64-bit value. One too
    // large, such as "9223372036854775808", goes on to ParseFloat and is compared approximately.
    if (vartext::ParseInteger(s, i) == TParse::Ok)
        return {TNumKind::Int, i};
    double d;
    switch (vartext::ParseFloat(s, d)) {
    case TParse::Ok:
        return {TNumKind::Flt, 0, d};
    // A number beyond the range of double still has an order: "1e999" becomes plus infinity and
    // "-1e999" minus infinity, so they sort outside all finite values.
    case TParse::Overflow: {
        const std::size_t first = s.find_first_not_of(" \t\r\n");
        const double inf = std::numeric_limits<double>::infinity();
        return {TNumKind::Flt, 0, first != std::string::npos && s[first] == '-' ? -inf : inf};
    }
    case TParse::Invalid:
        break;
    }
    bool b;
    if (vartext::ParseBoolean(s, b))
        return {TNumKind::Int, b ? -1 : 0};
    throw EVariantError("Could not convert variant of type (" + VarTypeAsText(text.Type()) +
                        ") into type (" + VarTypeAsText(otherType == varDate ? varDate : varDouble) +
                        ")");
}

double AsFloat(const TNum& n) {
    switch (n.Kind) {
    case TNumKind::Int: return static_cast<double>(n.I);
    case TNumKind::Cur: return static_cast<double>(n.I) / 10000.0;
    default: return n.D;
    }
}

R CompareNumbers(const TNum& a, const TNum& b) {
    // Both sides become double here, so integers beyond 2^53 may be rounded: 9007199254740993
    // equals the Double 9007199254740992.
    if (a.Kind == TNumKind::Flt || b.Kind == TNumKind::Flt) {
        const double x = AsFloat(a), y = AsFloat(b);
        if (std::isnan(x) || std::isnan(y))
            return R::vrNotEqual;
        return Order(x, y);
    }
    if (a.Kind == TNumKind::Cur || b.Kind == TNumKind::Cur) {
        // The plain integer is scaled to match: Integer 2 against Currency 1.5 compares 20000 with
        // 15000. The product needs 128 bits, because 10^15 * 10000 already exceeds Int64.
        const __int128 x = a.Kind == TNumKind::Cur ? a.I : static_cast<__int128>(a.I) * 10000;
        const __int128 y = b.Kind == TNumKind::Cur ? b.I : static_cast<__int128>(b.I) * 10000;
        return Order(x, y);
    }
    return Order(a.I, b.I);
}

// Each side must be a String, a WideString or Empty. Narrow texts are ordered byte by byte, so
// case matters and "B" sorts before "a".
R CompareTexts(const Variant& a, const Variant& b) {
    const TVarType ta = a.Type(), tb = b.Type();
    if (ta == varOleStr && tb == varOleStr)
        return Order(A::WStr(a), A::WStr(b));
    if (ta != varOleStr && tb != varOleStr) { // String or Empty on both sides
        // Empty has no text block, so A::Str must not be called on it; a static empty string
        // stands in.
        static const std::string empty;
        return Order(ta == varEmpty ? empty : A::Str(a), tb == varEmpty ? empty : A::Str(b));
    }
    // One wide and one narrow (or Empty) text: compare as UTF-8, or as UTF-16
    // when the wide one is malformed.
    const Variant& wide = ta == varOleStr ? a : b;
    const Variant& other = ta == varOleStr ? b : a;
    const std::string otherText = other.IsEmpty() ? std::string() : A::Str(other);
    std::string narrow;
    R r;
    if (TryWideToUtf8(A::WStr(wide), narrow)) {
        r = Order(narrow, otherText);
    } else {
        WideString otherWide;
        if (!TryUtf8ToWide(otherText, otherWide))
            return R::vrNotEqual;
        r = Order(A::WStr(wide), otherWide);
    }
    // r describes the wide text against the other one, so it is turned round when the wide text is
    // b. For "a" against u"b", r is vrGreaterThan and the result vrLessThan.
    if (&wide == &a || r == R::vrEqual)
        return r;
    return r == R::vrLessThan ? R::vrGreaterThan : R::vrLessThan;
}

// Arrays are equal or not equal, never ordered. Element types are not compared, so an Integer
// array holding 1 equals a Double array holding 1.0.
R CompareArrays(const Variant& a, const Variant& b) {
    const vardetail::ArrRep& x = A::Arr(a);
    const vardetail::ArrRep& y = A::Arr(b);
    // A shared block equals itself without a look at its elements, even if one of them is NaN.
    if (&x == &y)
        return R::vrEqual;
    if (x.DimCount != y.DimCount || x.Low[0] != y.Low[0] || x.Low[1] != y.Low[1] ||
        x.Count[0] != y.Count[0] || x.Count[1] != y.Count[1])
        return R::vrNotEqual;
    for (std::size_t i = 0; i < x.Items.size(); ++i) {
        try {
            if (VarCompareValue(x.Items[i], y.Items[i]) != R::vrEqual)
                return R::vrNotEqual;
        } catch (const EVariantError&) { // elements that cannot be compared differ
            return R::vrNotEqual;
        }
    }
    return R::vrEqual;
}

} // namespace

// The order of the tests matters: Null, arrays and objects must be gone before the text and number
// helpers read the data fields.
TVariantRelationship VarCompareValue(const Variant& a, const Variant& b) {
    const TVarType ta = a.Type(), tb = b.Type();
    if (ta == varNull || tb == varNull)
        return ta == tb ? R::vrEqual : R::vrNotEqual;
    if (a.IsArray() || b.IsArray())
        return a.IsArray() && b.IsArray() ? CompareArrays(a, b) : R::vrNotEqual;
    if (ta == varDispatch || tb == varDispatch) {
        const IDispatch* x = ta == varDispatch ? A::Disp(a).get() : nullptr;
        const IDispatch* y = tb == varDispatch ? A::Disp(b).get() : nullptr;
        // Objects compare by identity, with Empty counting as no object. Without this test an
        // absent object would equal the number 5, as both pointers would be null.
        const bool comparable = (ta == varDispatch || ta == varEmpty) &&
                                (tb == varDispatch || tb == varEmpty);
        return comparable && x == y ? R::vrEqual : R::vrNotEqual;
    }
    if (ta == varEmpty && tb == varEmpty)
        return R::vrEqual;
    const bool textA = IsText(ta), textB = IsText(tb);
    // Empty acts as "" beside a text but as 0 beside a number, where NumberOf handles it further
    // down.
    if ((textA || ta == varEmpty) && (textB || tb == varEmpty))
        return CompareTexts(a, b);
    if (textA)
        return CompareNumbers(TextNumber(a, tb), NumberOf(b));
    if (textB)
        return CompareNumbers(NumberOf(a), TextNumber(b, ta));
    return CompareNumbers(NumberOf(a), NumberOf(b));
}

bool Variant::operator==(const Variant& other) const {
    return VarCompareValue(*this, other) == R::vrEqual;
}

bool Variant::operator<(const Variant& other) const {
    return VarCompareValue(*this, other) == R::vrLessThan;
}

// This is not the negation of operator>: for vrNotEqual, as with Null against 1, all four ordering
// operators return false. Like the others, it raises when a text cannot be read as a number.
bool Variant::operator<=(const Variant& other) const {
    const R r = VarCompareValue(*this, other);
    return r == R::vrLessThan || r == R::vrEqual;
}

bool Variant::operator>(const Variant& other) const {
    return VarCompareValue(*this, other) == R::vrGreaterThan;
}

bool Variant::operator>=(const Variant& other) const {
    const R r = VarCompareValue(*this, other);
    return r == R::vrGreaterThan || r == R::vrEqual;
}

} // namespace vcl
