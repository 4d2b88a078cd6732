/*
 * Supplies the descriptors of the built-in property types and the small lookups that go with them.
 * Each accessor builds its descriptor on first use and then hands out the same object. Ordinal
 * fills in an accepted range and Plain leaves it at zero, while Boolean takes its descriptor from
 * an enumeration description instead. The identifier lookups work on whatever map the caller
 * passes and keep no state.
 */
#include "platform/classes/TypeInfo.h"

#include "platform/classes/EnumInfo.h"
#include "platform/classes/TextHelpers.h"
#include "platform/rtl/Text.h"

#include <cstdint>
#include <limits>

namespace vcl {

// There is no default label, so a compiler can warn when a new kind has no name here; a value
// outside the enumeration still gets "unknown".
std::string_view TypeKindName(TTypeKind kind) {
    switch (kind) {
    case tkInteger: return "integer";
    case tkChar: return "char";
    case tkEnumeration: return "enumeration";
    case tkFloat: return "float";
    case tkString: return "string";
    case tkSet: return "set";
    case tkClass: return "class";
    case tkMethod: return "method";
    case tkWChar: return "wide char";
    case tkWString: return "wide string";
    case tkVariant: return "variant";
    case tkInt64: return "Int64";
    case tkUnknown: break;
    }
    return "unknown";
}

// tkInt64 is left out because these kinds travel as a 32-bit int.
bool IsOrdinalKind(TTypeKind kind) {
    return kind == tkInteger || kind == tkChar || kind == tkWChar || kind == tkEnumeration ||
           kind == tkSet;
}

// Scans in map order and stops at the first match; on a miss value keeps what the caller put
// there.
bool IdentToInt(std::string_view ident, int& value, std::span<const TIdentMapEntry> map) {
    for (const TIdentMapEntry& e : map)
        if (SameText(ident, e.Name)) {
            value = e.Value;
            return true;
        }
    return false;
}

bool IntToIdent(int value, std::string& ident, std::span<const TIdentMapEntry> map) {
    for (const TIdentMapEntry& e : map)
        if (e.Value == value) {
            ident = e.Name;
            return true;
        }
    return false;
}

namespace {
// The range comes from T, so Byte gets 0..255. Int64 can hold the limits of each T used below,
// including the unsigned 32-bit maximum.
template <class T> TTypeInfo Ordinal(const char* name, TTypeKind kind = tkInteger) {
    TTypeInfo t;
    t.Kind = kind;
    t.Name = name;
    t.MinValue = static_cast<Int64>(std::numeric_limits<T>::min());
    t.MaxValue = static_cast<Int64>(std::numeric_limits<T>::max());
    return t;
}
TTypeInfo Plain(const char* name, TTypeKind kind) {
    TTypeInfo t;
    t.Kind = kind;
    t.Name = name;
    return t;
}
} // namespace

// The local static gives each type one address for the whole run, and lets initializers in other
// files call the accessor whatever the start-up order.
#define VCL_TYPEINFO(Func, Expr)                                                           \
    const TTypeInfo& Func() {                                                              \
        static const TTypeInfo info = Expr;                                                \
        return info;                                                                       \
    }

VCL_TYPEINFO(TypeInfoShortInt, Ordinal<std::int8_t>("ShortInt"))
VCL_TYPEINFO(TypeInfoByte, Ordinal<std::uint8_t>("Byte"))
VCL_TYPEINFO(TypeInfoSmallInt, Ordinal<std::int16_t>("SmallInt"))
VCL_TYPEINFO(TypeInfoWord, Ordinal<std::uint16_t>("Word"))
VCL_TYPEINFO(TypeInfoInteger, Ordinal<std::int32_t>("Integer"))
VCL_TYPEINFO(TypeInfoCardinal, Ordinal<std::uint32_t>("Cardinal"))
VCL_TYPEINFO(TypeInfoInt64, Ordinal<std::int64_t>("Int64", tkInt64))
VCL_TYPEINFO(TypeInfoChar, Ordinal<std::uint8_t>("Char", tkChar))
VCL_TYPEINFO(TypeInfoWideChar, Ordinal<std::uint16_t>("WideChar", tkWChar))
VCL_TYPEINFO(TypeInfoSingle, Plain("Single", tkFloat))
VCL_TYPEINFO(TypeInfoDouble, Plain("Double", tkFloat))
VCL_TYPEINFO(TypeInfoDateTime, Plain("TDateTime", tkFloat))
VCL_TYPEINFO(TypeInfoString, Plain("string", tkString))
VCL_TYPEINFO(TypeInfoWideString, Plain("WideString", tkWString))
VCL_TYPEINFO(TypeInfoVariant, Plain("Variant", tkVariant))

#undef VCL_TYPEINFO

const TTypeInfo& TypeInfoBoolean() {
    // Static because the returned reference is taken from it. The order matters: False is 0 and
    // True is 1.
    static const TEnumInfo info("Boolean", {"False", "True"});
    return info.TypeInfo();
}

} // namespace vcl
