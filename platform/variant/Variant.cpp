/*
 * Converts a Variant from the type it holds to the type a caller asks for, and manages the heap
 * blocks behind text, object and array values. The As methods and VarAsType lead to file-local
 * converters that switch on the held type; text is offered to one parser after another until one
 * accepts it or reports an overflow. A value without meaning in the target type raises
 * EVariantError through CastError, one out of range through OverflowError. Text and object
 * constructors put a counted Rep into FData and mark FType with kShared; Release drops a count,
 * and the type tag tells it which class to delete.
 */
#include "platform/variant/Variant.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Unicode.h"
#include "platform/variant/Dispatch.h"
#include "platform/variant/VariantRep.h"
#include "platform/variant/VariantText.h"

#include <cmath>
#include <limits>

namespace vcl {

using vardetail::ArrRep;
using vardetail::DispRep;
using vardetail::StrRep;
using vardetail::WStrRep;
using vartext::TParse;
using A = VariantAccess;

namespace {

// A Date is kept inside the calendar: before 1899-12-30 the fraction counts
// forward from midnight, so 0001-01-01 12:00 is -693593.5.
constexpr double kFirstDate = MinDateTime - 0.99999999;

// Being noreturn matters here and in OverflowError: the converters call them as the last statement
// of a switch case or function, with no break or return after them.
[[noreturn]] void CastError(TVarType from, TVarType to) {
    throw EVariantError("Could not convert variant of type (" + VarTypeAsText(from) +
                        ") into type (" + VarTypeAsText(to) + ")");
}

[[noreturn]] void OverflowError(TVarType from, TVarType to) {
    throw EVariantError("Overflow while converting variant of type (" + VarTypeAsText(from) +
                        ") into type (" + VarTypeAsText(to) + ")");
}

bool IsIntegerType(TVarType t) {
    switch (t) {
    case varSmallint: case varInteger: case varShortInt: case varByte: case varWord:
    case varLongWord: case varInt64:
        return true;
    default:
        return false;
    }
}

// The text of a String or WideString Variant as UTF-8.
std::string TextOf(const Variant& v, TVarType to) {
    // String bytes are returned as they are, without a check. A WideString that has no UTF-8 form
    // raises the cast error, naming the type the caller was converting to.
    if (v.Type() == varString)
        return A::Str(v);
    std::string text;
    if (!TryWideToUtf8(A::WStr(v), text))
        CastError(varOleStr, to);
    return text;
}

// Rounds ties to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. NaN is a cast error, infinity
// an overflow.
Int64 RoundToInt64(double value, TVarType from, TVarType to) {
    if (std::isnan(value))
        CastError(from, to);
    const double r = std::nearbyint(value); // half to even, the platform's rounding
    // The upper bound is exclusive because 2^63 is exact as a double but one more than Int64 can
    // hold; the lower bound, -2^63, does fit. The test must precede the cast, which is undefined
    // for values out of range.
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0))
        OverflowError(from, to);
    return static_cast<Int64>(r);
}

// Currency to a whole number, half to even.
Int64 RoundCurrency(Int64 scaled) {
    // Division truncates toward zero and r takes the sign of scaled. 25000 (2.5) gives q 2, r
    // 5000; q is even and stays 2. 35000 gives q 3, which is odd and becomes 4.
    Int64 q = scaled / 10000, r = scaled % 10000;
    const Int64 ar = r < 0 ? -r : r;
    if (ar > 5000 || (ar == 5000 && (q & 1) != 0))
        q += scaled < 0 ? -1 : 1;
    return q;
}

// The parameter to serves the error texts only; narrowing to a smaller type is left to ToRange.
// Null, objects and arrays end in the default case and raise.
Int64 ToInt64(const Variant& v, TVarType to) {
    const TVarType t = v.Type();
    if (IsIntegerType(t) || t == varCurrency) {
        // For Currency, A::Int yields ten-thousandths, so it has to be rounded down to whole units
        // first; the integer types need no such step.
        return t == varCurrency ? RoundCurrency(A::Int(v)) : A::Int(v);
    }
    switch (t) {
    case varEmpty:
        return 0;
    case varBoolean:
        // True is -1 as a number, here and in the other numeric conversions.
        return A::Bool(v) ? -1 : 0;
    case varSingle: case varDouble: case varDate:
        return RoundToInt64(A::Dbl(v), t, to);
    case varString: case varOleStr: {
        const std::string text = TextOf(v, to);
        Int64 value;
        // Integers are tried before floats so that long numbers keep all their digits; a double is
        // exact only up to 2^53. An overflow ends the conversion here instead of trying the text
        // as a float.
        switch (vartext::ParseInteger(text, value)) {
        case TParse::Ok:
            return value;
        case TParse::Overflow:
            OverflowError(t, to);
        case TParse::Invalid:
            break;
        }
        double d;
        switch (vartext::ParseFloat(text, d)) {
        case TParse::Ok:
            return RoundToInt64(d, t, to);
        case TParse::Overflow:
            OverflowError(t, to);
        case TParse::Invalid:
            break;
        }
        bool b;
        if (vartext::ParseBoolean(text, b))
            return b ? -1 : 0;
        CastError(t, to);
    }
    default:
        CastError(t, to);
    }
}

Int64 ToRange(const Variant& v, TVarType to, Int64 low, Int64 high) {
    // The range is checked after rounding: for a Smallint, 32767.4 becomes 32767 and passes, while
    // 32767.5 becomes 32768 and raises.
    const Int64 value = ToInt64(v, to);
    if (value < low || value > high)
        OverflowError(v.Type(), to);
    return value;
}

// Null, objects and arrays raise. An Int64 beyond 2^53 may lose its lowest digits in the result.
double ToDouble(const Variant& v, TVarType to) {
    const TVarType t = v.Type();
    if (IsIntegerType(t))
        return static_cast<double>(A::Int(v));
    switch (t) {
    case varEmpty:
        return 0;
    case varBoolean:
        return A::Bool(v) ? -1 : 0;
    case varSingle: case varDouble: case varDate:
        return A::Dbl(v);
    case varCurrency:
        return static_cast<double>(A::Int(v)) / 10000.0;
    case varString: case varOleStr: {
        const std::string text = TextOf(v, to);
        double d;
        // Floats come first here, the reverse of ToInt64, since the result is a double anyway.
        switch (vartext::ParseFloat(text, d)) {
        case TParse::Ok:
            return d;
        case TParse::Overflow:
            OverflowError(t, to);
        case TParse::Invalid:
            break;
        }
        Int64 i; // hexadecimal integers
        if (vartext::ParseInteger(text, i) == TParse::Ok)
            return static_cast<double>(i);
        bool b;
        if (vartext::ParseBoolean(text, b))
            return b ? -1 : 0;
        CastError(t, to);
    }
    default:
        CastError(t, to);
    }
}

Int64 DoubleToCurrency(double value, TVarType from) {
    // Scaling comes before rounding, so the tie rule applies to the fourth decimal: 0.03125
    // becomes 312.5 and is stored as 312, that is 0.0312.
    const double x = value * 10000.0;
    if (std::isnan(x))
        CastError(from, varCurrency);
    if (!(x > -9223372036854775808.0 && x < 9223372036854775808.0))
        OverflowError(from, varCurrency);
    return static_cast<Int64>(std::nearbyint(x));
}

// The result is in ten-thousandths: the integer 3 gives 30000, and True, which counts as -1, gives
// -10000.
Int64 ToCurrency(const Variant& v) {
    const TVarType t = v.Type();
    // The largest whole amount, 922337203685477, whose product with 10000 still fits Int64. Both
    // multiplications below rely on this check being made first.
    constexpr Int64 maxUnits = std::numeric_limits<Int64>::max() / 10000;
    if (IsIntegerType(t) || t == varBoolean || t == varEmpty) {
        const Int64 i = ToInt64(v, varCurrency);
        if (i > maxUnits || i < -maxUnits)
            OverflowError(t, varCurrency);
        return i * 10000;
    }
    switch (t) {
    case varCurrency:
        return A::Int(v);
    case varSingle: case varDouble: case varDate:
        return DoubleToCurrency(A::Dbl(v), t);
    case varString: case varOleStr: {
        const std::string text = TextOf(v, varCurrency);
        Int64 scaled;
        // Parsed straight into scaled units, so decimal text does not pass through a double and
        // pick up its rounding.
        switch (vartext::ParseCurrency(text, scaled)) {
        case TParse::Ok:
            return scaled;
        case TParse::Overflow:
            OverflowError(t, varCurrency);
        case TParse::Invalid:
            break;
        }
        Int64 i;
        bool b;
        if (vartext::ParseInteger(text, i) == TParse::Ok) { // hexadecimal
            if (i > maxUnits || i < -maxUnits)
                OverflowError(t, varCurrency);
            return i * 10000;
        }
        if (vartext::ParseBoolean(text, b))
            return b ? -10000 : 0;
        CastError(t, varCurrency);
    }
    default:
        CastError(t, varCurrency);
    }
}

// Every number that becomes a date passes here, so the result lies between kFirstDate and
// MaxDateTime; infinity is reported as an overflow.
TDateTime CheckedDate(double value, TVarType from) {
    if (std::isnan(value))
        CastError(from, varDate);
    if (!(value >= kFirstDate && value <= MaxDateTime))
        OverflowError(from, varDate);
    return value;
}

TDateTime ToDate(const Variant& v) {
    const TVarType t = v.Type();
    switch (t) {
    case varDate:
        // A held Date is returned without a new range check.
        return A::Dbl(v);
    case varString: case varOleStr: {
        TDateTime d;
        // Text has to parse as a date; unlike the numeric conversions, there is no second attempt
        // to read it as a number.
        if (vartext::ParseDate(TextOf(v, varDate), d))
            return d;
        CastError(t, varDate);
    }
    case varNull: case varDispatch:
        CastError(t, varDate);
    default:
        if (v.IsArray())
            CastError(t, varDate);
        // Numbers count as days, so Empty gives day 0, 1899-12-30, and True gives -1, the day
        // before.
        return CheckedDate(ToDouble(v, varDate), t);
    }
}

bool ToBoolean(const Variant& v) {
    const TVarType t = v.Type();
    // Currency is compared in its scaled form, without rounding, so 0.0001 is true although it
    // would round to the integer 0.
    if (IsIntegerType(t) || t == varCurrency)
        return A::Int(v) != 0;
    switch (t) {
    case varEmpty:
        return false;
    case varBoolean:
        return A::Bool(v);
    case varSingle: case varDouble: case varDate:
        return A::Dbl(v) != 0;
    case varString: case varOleStr: {
        const std::string text = TextOf(v, varBoolean);
        bool b;
        // Words are tried before numbers; text that no parser accepts raises rather than counting
        // as false.
        if (vartext::ParseBoolean(text, b))
            return b;
        double d;
        switch (vartext::ParseFloat(text, d)) {
        case TParse::Ok:
            return d != 0;
        case TParse::Overflow: // a number too large for a Double is not zero
            return true;
        case TParse::Invalid:
            break;
        }
        Int64 i;
        if (vartext::ParseInteger(text, i) == TParse::Ok)
            return i != 0;
        CastError(t, varBoolean);
    }
    default:
        CastError(t, varBoolean);
    }
}

// Empty becomes an empty string, but Null raises; VarToStr is the form that accepts Null.
std::string ToString(const Variant& v, TVarType to) {
    const TVarType t = v.Type();
    if (IsIntegerType(t))
        return Int64ToStr(A::Int(v));
    switch (t) {
    case varEmpty:
        return {};
    case varBoolean:
        return vartext::BooleanText(A::Bool(v));
    case varSingle:
        return vartext::FloatText(A::Dbl(v), 7);
    case varDouble:
        return vartext::FloatText(A::Dbl(v), 15);
    case varCurrency:
        return vartext::CurrencyText(A::Int(v));
    case varDate:
        return vartext::DateText(A::Dbl(v));
    case varString: case varOleStr:
        return TextOf(v, to);
    default:
        CastError(t, to);
    }
}

// Expects a type without the array and by-reference bits. An unlisted code gives nullptr, which
// VarTypeAsText replaces with a hexadecimal number.
const char* SimpleTypeName(TVarType t) {
    switch (t) {
    case varEmpty: return "Empty";
    case varNull: return "Null";
    case varSmallint: return "Smallint";
    case varInteger: return "Integer";
    case varSingle: return "Single";
    case varDouble: return "Double";
    case varCurrency: return "Currency";
    case varDate: return "Date";
    case varOleStr: return "OleStr";
    case varDispatch: return "Dispatch";
    case varError: return "Error";
    case varBoolean: return "Boolean";
    case varVariant: return "Variant";
    case varUnknown: return "Unknown";
    case varShortInt: return "ShortInt";
    case varByte: return "Byte";
    case varWord: return "Word";
    case varLongWord: return "LongWord";
    case varInt64: return "Int64";
    case varString: return "String";
    default: return nullptr;
    }
}

} // namespace

// ---------------------------------------------------------------- lifetime

Variant::Variant(const char* text) : Variant(std::string(text ? text : "")) {}

Variant::Variant(std::string text) : FType(varString | kShared) {
    FData.Rep = new StrRep(std::move(text));
}

Variant::Variant(std::string_view text) : Variant(std::string(text)) {}

// A null pointer makes a WideString Variant with empty text, not an Empty or Null one.
Variant::Variant(const char16_t* text) : Variant(WideString(text ? text : u"")) {}

Variant::Variant(WideString text) : FType(varOleStr | kShared) {
    FData.Rep = new WStrRep(std::move(text));
}

// A null object is accepted and still gives a Dispatch Variant, which differs from Empty; ZeroOf
// builds one this way.
Variant::Variant(std::shared_ptr<IDispatch> object) : FType(varDispatch | kShared) {
    FData.Rep = new DispRep(std::move(object));
}

// Gives this Variant its own copy of other's array block. Only FData.Rep is set: FType and any
// block held before are the caller's concern.
void Variant::CopyUnshareable(const Variant& other) {
    const ArrRep& source = A::Arr(other);
    auto* copy = new ArrRep;
    copy->ElemType = source.ElemType;
    copy->DimCount = source.DimCount;
    copy->Low[0] = source.Low[0];
    copy->Low[1] = source.Low[1];
    copy->Count[0] = source.Count[0];
    copy->Count[1] = source.Count[1];
    try {
        // Copying the items can throw. The new block is not yet attached to the Variant at that
        // point, so it must be deleted here or it would leak.
        copy->Items = source.Items;
    } catch (...) {
        delete copy;
        throw;
    }
    FData.Rep = copy;
}

// Call it only while FData holds a Rep and FType still describes it. FData keeps the old pointer
// afterwards, so the Variant must then be refilled or discarded.
void Variant::Release() noexcept {
    vardetail::VarRep* rep = FData.Rep;
    // fetch_sub returns the count before the decrement, so 1 means this was the last holder. The
    // acquire-release order makes other threads' earlier use of the block complete before it is
    // deleted.
    if (rep->Refs.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    const TVarType t = Type();
    if (t & varArray)
        delete static_cast<ArrRep*>(rep);
    else if (t == varString)
        delete static_cast<StrRep*>(rep);
    else if (t == varOleStr)
        delete static_cast<WStrRep*>(rep);
    else
        delete static_cast<DispRep*>(rep);
}

// The range is enforced on creation; an unusable number is reported as a failed conversion from
// Double.
Variant Variant::FromDate(TDateTime value) {
    return A::MakeDbl(varDate, CheckedDate(value, varDouble));
}

// The starting value of a type: zero, False, empty text or a null object. Array types and codes
// not listed raise.
Variant Variant::ZeroOf(TVarType type) {
    switch (type) {
    case varEmpty: case varVariant:
        return Variant();
    case varNull:
        return Null();
    case varSmallint: case varInteger: case varShortInt: case varByte: case varWord:
    case varLongWord: case varInt64: case varCurrency:
        return A::MakeInt(type, 0);
    case varSingle: case varDouble: case varDate:
        return A::MakeDbl(type, 0);
    case varBoolean:
        return Variant(false);
    case varString:
        return Variant(std::string());
    case varOleStr:
        return Variant(WideString());
    case varDispatch:
        return Variant(std::shared_ptr<IDispatch>());
    default:
        throw EVariantError("Invalid variant type (" + VarTypeAsText(type) + ")");
    }
}

// ---------------------------------------------------------------- conversions

int Variant::AsInteger() const {
    return static_cast<int>(ToRange(*this, varInteger, std::numeric_limits<int>::min(),
                                    std::numeric_limits<int>::max()));
}

Int64 Variant::AsInt64() const { return ToInt64(*this, varInt64); }
double Variant::AsDouble() const { return ToDouble(*this, varDouble); }
bool Variant::AsBoolean() const { return ToBoolean(*this); }
Currency Variant::AsCurrency() const { return Currency{ToCurrency(*this)}; }
std::string Variant::AsString() const { return ToString(*this, varString); }
TDateTime Variant::AsDate() const { return ToDate(*this); }

// A WideString is returned directly, with no detour through UTF-8 that could refuse it. Other
// types are turned into UTF-8 text first, and bytes that cannot be converted raise.
WideString Variant::AsWideString() const {
    if (Type() == varOleStr)
        return A::WStr(*this);
    WideString wide;
    if (!TryUtf8ToWide(ToString(*this, varOleStr), wide))
        CastError(Type(), varOleStr);
    return wide;
}

std::shared_ptr<IDispatch> Variant::AsDispatch() const {
    if (Type() == varDispatch)
        return A::Disp(*this);
    // Empty counts as no object, whereas Null and all other types raise.
    if (IsEmpty())
        return nullptr;
    CastError(Type(), varDispatch);
}

Variant VarAsType(const Variant& v, TVarType type) {
    // This comes before the array test so that an array asked for its own exact type is returned;
    // any other conversion from or to an array raises.
    const TVarType from = v.Type();
    if (type == from)
        return v;
    if (v.IsArray() || (type & varArray))
        CastError(from, type);
    switch (type) {
    case varEmpty:
        return Variant();
    case varNull:
        return Null();
    case varSmallint:
        return A::MakeInt(type, ToRange(v, type, -32768, 32767));
    case varShortInt:
        return A::MakeInt(type, ToRange(v, type, -128, 127));
    case varByte:
        return A::MakeInt(type, ToRange(v, type, 0, 255));
    case varWord:
        return A::MakeInt(type, ToRange(v, type, 0, 65535));
    case varLongWord:
        return A::MakeInt(type, ToRange(v, type, 0, 4294967295LL));
    case varInteger:
        return Variant(v.AsInteger());
    case varInt64:
        return Variant(v.AsInt64());
    case varSingle: {
        const double d = ToDouble(v, type);
        // A finite value beyond the Single range, such as 1e39, raises before the narrowing cast,
        // for which it would be undefined. Infinity and NaN pass through.
        if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())
            OverflowError(from, type);
        // The value is stored as a double but cut to Single precision: 0.1 becomes about
        // 0.10000000149.
        return A::MakeDbl(type, static_cast<double>(static_cast<float>(d)));
    }
    case varDouble:
        return Variant(v.AsDouble());
    case varCurrency:
        return Variant(v.AsCurrency());
    case varDate:
        // MakeDbl needs no range check here, as AsDate has already parsed or checked the value.
        return A::MakeDbl(varDate, v.AsDate());
    case varBoolean:
        return Variant(v.AsBoolean());
    case varString:
        return Variant(v.AsString());
    case varOleStr:
        return Variant(v.AsWideString());
    case varDispatch:
        return Variant(v.AsDispatch());
    case varVariant:
        return v;
    default:
        CastError(from, type);
    }
}

// ---------------------------------------------------------------- queries

Variant Unassigned() { return Variant(); }
Variant Null() { return A::MakeInt(varNull, 0); }

TVarType VarType(const Variant& v) { return v.Type(); }
bool VarIsArray(const Variant& v) { return v.IsArray(); }
bool VarIsEmpty(const Variant& v) { return v.IsEmpty(); }
bool VarIsNull(const Variant& v) { return v.IsNull(); }
bool VarIsStr(const Variant& v) { return v.Type() == varString || v.Type() == varOleStr; }
bool VarIsInteger(const Variant& v) { return IsIntegerType(v.Type()); }
// Null gives empty text here, where AsString would raise.
std::string VarToStr(const Variant& v) { return v.IsNull() ? std::string() : v.AsString(); }
WideString VarToWideStr(const Variant& v) { return v.IsNull() ? WideString() : v.AsWideString(); }

// The flag bits become prefixes and the rest is looked up by name, so an Integer array passed by
// reference reads ByRef Array of Integer.
std::string VarTypeAsText(TVarType type) {
    std::string prefix;
    if (type & varByRef)
        prefix = "ByRef ";
    if (type & varArray)
        prefix += "Array of ";
    const TVarType base = type & varTypeMask;
    if (const char* name = SimpleTypeName(base))
        return prefix + name;
    return prefix + "$" + IntToHex(static_cast<unsigned>(base), 4);
}

} // namespace vcl
