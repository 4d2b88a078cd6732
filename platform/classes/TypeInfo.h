// Descriptions of the types a published property can have.
//
// A TTypeInfo says what kind of value a property holds and what the readers
// and writers need to know about it: the accepted range of an ordinal type,
// the identifiers of an enumeration or of a set's elements, the identifier
// mapping of an integer type such as TColor, the class of an object property,
// the parameter list of an event. Type infos live in function-local statics
// and are compared by address only within one program; compare names across
// loaded libraries.
#pragma once

#include "platform/rtl/Types.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>

namespace vcl {

class TClassInfo;
class TEnumInfo;

// Property kinds. tkString is a narrow (UTF-8) text, tkWString a WideString;
// Booleans are the enumeration (False, True), as on the platform.
enum TTypeKind : int {
    tkUnknown,
    tkInteger,
    tkChar,
    tkEnumeration,
    tkFloat,
    tkString,
    tkSet,
    tkClass,
    tkMethod,
    tkWChar,
    tkWString,
    tkVariant,
    tkInt64
};

// "integer", "char", "enumeration", ... for messages.
std::string_view TypeKindName(TTypeKind kind);

// True for the kinds read and written with GetOrdProp / SetOrdProp:
// integer, char, wide char, enumeration, set.
bool IsOrdinalKind(TTypeKind kind);

// One identifier of an integer type that has named values (clRed, crHourGlass).
struct TIdentMapEntry {
    int Value;
    const char* Name;
};

struct TTypeInfo {
    TTypeKind Kind = tkUnknown;
    std::string Name;                        // "Integer", "TColor", "TAlign", "TFont", "TNotifyEvent"
    Int64 MinValue = 0;                      // ordinal kinds: the range the writers accept
    Int64 MaxValue = 0;
    const TEnumInfo* Enum = nullptr;         // enumeration: its identifiers; set: its elements'
    std::span<const TIdentMapEntry> Idents;  // integer types with named values
    const TClassInfo* ClassType = nullptr;   // class kind: the declared class
    const std::type_info* Signature = nullptr; // method kind: typeid(void(parameters...))
};

// The identifier maps (case-insensitive on reading, like the platform).
// IdentToInt: true and value set when ident is one of the map's names.
bool IdentToInt(std::string_view ident, int& value, std::span<const TIdentMapEntry> map);
// IntToIdent: true and ident set to the first name with that value.
bool IntToIdent(int value, std::string& ident, std::span<const TIdentMapEntry> map);

// The built-in types, as the platform names them.
const TTypeInfo& TypeInfoShortInt();  // int8
const TTypeInfo& TypeInfoByte();      // uint8
const TTypeInfo& TypeInfoSmallInt();  // int16
const TTypeInfo& TypeInfoWord();      // uint16
const TTypeInfo& TypeInfoInteger();   // int32
const TTypeInfo& TypeInfoCardinal();  // uint32
const TTypeInfo& TypeInfoInt64();     // int64
const TTypeInfo& TypeInfoChar();      // char, tkChar 0..255
const TTypeInfo& TypeInfoWideChar();  // char16_t, tkWChar
const TTypeInfo& TypeInfoSingle();    // float
const TTypeInfo& TypeInfoDouble();    // double
const TTypeInfo& TypeInfoDateTime();  // TDateTime: a double named "TDateTime"
const TTypeInfo& TypeInfoString();    // std::string, "string"
const TTypeInfo& TypeInfoWideString();// WideString
const TTypeInfo& TypeInfoVariant();   // Variant
const TTypeInfo& TypeInfoBoolean();   // bool: enumeration (False, True)

} // namespace vcl
