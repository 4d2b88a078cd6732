// Enumerations with their name tables, and the texts of sets.
//
// One table per enumeration, shared by every reader and writer: declare the
// enumeration with VCL_DECLARE_ENUM at namespace scope and the identifiers are
// taken from the declaration itself, so they cannot drift apart:
//
//     VCL_DECLARE_ENUM(TAlign, alNone, alTop, alBottom, alLeft, alRight, alClient)
//
// gives `enum TAlign : int { alNone, ... }` and EnumInfoOf(TAlign) (found by
// argument-dependent lookup) returning the table. Enumerators are numbered
// from 0 without gaps; integer types with scattered named values (colours,
// cursors) use a TIdentMapEntry table instead (TypeInfo.h).
#pragma once

#include "platform/classes/TypeInfo.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vcl {

class TEnumInfo {
public:
    // identifierList: the enumerators as written in the declaration, "a, b, c".
    TEnumInfo(std::string typeName, std::string_view identifierList);
    TEnumInfo(std::string typeName, std::initializer_list<std::string_view> identifiers);
    TEnumInfo(const TEnumInfo&) = delete;
    TEnumInfo& operator=(const TEnumInfo&) = delete;

    const std::string& Name() const { return FTypeInfo.Name; }
    int Count() const { return static_cast<int>(FIdentifiers.size()); }
    const std::vector<std::string>& Identifiers() const { return FIdentifiers; }
    // The identifier of value; empty outside 0..Count()-1.
    std::string Identifier(int value) const;
    // The value named by identifier, case-insensitive; -1 when unknown.
    int ValueOf(std::string_view identifier) const;
    // tkEnumeration, range 0..Count()-1, Enum pointing back here.
    const TTypeInfo& TypeInfo() const { return FTypeInfo; }

private:
    void Init(std::vector<std::string> identifiers);
    std::vector<std::string> FIdentifiers;
    TTypeInfo FTypeInfo;
};

// GetEnumName / GetEnumValue on an enumeration type info (Booleans included).
// A type that is not an enumeration raises EPropertyError.
std::string GetEnumName(const TTypeInfo& enumType, int value);        // "" outside the range
int GetEnumValue(const TTypeInfo& enumType, std::string_view name);   // -1 when unknown

template <class E>
    requires std::is_enum_v<E>
std::string GetEnumName(E value) {
    return EnumInfoOf(value).Identifier(static_cast<int>(value));
}

// The type info of a set of the enumeration elementEnum: tkSet, range
// 0..2^n-1. Sets have at most 32 elements; more raise EPropertyError.
TTypeInfo MakeSetTypeInfo(std::string setName, const TEnumInfo& elementEnum);

// Set texts: the identifiers of the members in element order, separated by
// "," without blanks, in brackets when asked: "[akLeft,akTop]", "[]".
std::string SetToString(const TTypeInfo& setType, int value, bool brackets = false);
// Reads such a text back: brackets optional, blanks around names ignored,
// names case-insensitive. An unknown name raises EPropertyError
// "Invalid set element X for TAnchors".
int StringToSet(const TTypeInfo& setType, std::string_view text);

namespace detail {
constexpr int CountEnumIdentifiers(std::string_view list) {
    int count = 0;
    bool any = false;
    for (char c : list) {
        if (c == ',') ++count;
        else if (c != ' ' && c != '\t' && c != '\n') any = true;
    }
    return any ? count + 1 : 0;
}
} // namespace detail

} // namespace vcl

#define VCL_DECLARE_ENUM(Type, ...)                                                        \
    enum Type : int { __VA_ARGS__ };                                                       \
    inline const ::vcl::TEnumInfo& EnumInfoOf(Type) {                                      \
        static const ::vcl::TEnumInfo info(#Type, #__VA_ARGS__);                           \
        return info;                                                                       \
    }                                                                                      \
    constexpr int EnumCountOf(Type) { return ::vcl::detail::CountEnumIdentifiers(#__VA_ARGS__); }
