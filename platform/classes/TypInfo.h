// Published properties of any object, by name.
//
// The routines take the instance and either the property's name (found
// case-insensitively on the instance's class chain) or its TPropInfo.
// Errors (EPropertyError unless said otherwise), always naming class and
// property:
//   missing property     "Property Foo does not exist in TEdit"
//   nil instance         "Property Foo: the instance is nil"
//   wrong kind           "Property TEdit.Text (string) is not an ordinal property"
//   read-only            "Property TEdit.Modified is read-only"
//   refused value        "Invalid value 7 for property TEdit.Align (TAlign)"
//                        "Invalid value \"alFoo\" for property TEdit.Align (TAlign)"
//                        "Invalid value TBrush for property TEdit.Font (TFont)"
//   refused handler      "Incompatible handler for property TEdit.OnKeyDown (TKeyEvent): ..."
// Conversions of Variant values follow the Variant rules (EVariantError).
#pragma once

#include "platform/classes/ClassInfo.h"
#include "platform/classes/EnumInfo.h"
#include "platform/classes/Method.h"
#include "platform/classes/Object.h"
#include "platform/classes/PropInfo.h"
#include "platform/classes/TypeInfo.h"

#include <string>
#include <string_view>
#include <vector>

namespace vcl {

class Variant;

// Lookup. GetPropInfo gives nullptr for a nil instance or a missing property;
// FindPropInfo raises.
const TPropInfo* GetPropInfo(const TObject* instance, std::string_view name);
const TPropInfo* GetPropInfo(const TClassInfo& cls, std::string_view name);
const TPropInfo& FindPropInfo(const TObject* instance, std::string_view name);
bool IsPublishedProp(const TObject* instance, std::string_view name);
bool IsPublishedProp(const TClassInfo& cls, std::string_view name);
// The kind of the named property (raises when missing).
TTypeKind PropType(const TObject* instance, std::string_view name);
bool PropIsType(const TObject* instance, std::string_view name, TTypeKind kind);
// All published properties, inherited first, in declaration order.
const std::vector<const TPropInfo*>& GetPropList(const TClassInfo& cls);
const std::vector<const TPropInfo*>& GetPropList(const TObject* instance);

// Ordinal kinds (integer, char, wide char, enumeration, set): the value as a
// 32-bit integer (a set as its bitmask, a Boolean as 0/1). The writer checks
// the type's range.
int GetOrdProp(TObject* instance, std::string_view name);
int GetOrdProp(TObject* instance, const TPropInfo& prop);
void SetOrdProp(TObject* instance, std::string_view name, int value);
void SetOrdProp(TObject* instance, const TPropInfo& prop, int value);

// Int64 and integer kinds.
Int64 GetInt64Prop(TObject* instance, std::string_view name);
Int64 GetInt64Prop(TObject* instance, const TPropInfo& prop);
void SetInt64Prop(TObject* instance, std::string_view name, Int64 value);
void SetInt64Prop(TObject* instance, const TPropInfo& prop, Int64 value);

double GetFloatProp(TObject* instance, std::string_view name);
double GetFloatProp(TObject* instance, const TPropInfo& prop);
void SetFloatProp(TObject* instance, std::string_view name, double value);
void SetFloatProp(TObject* instance, const TPropInfo& prop, double value);

// String and wide-string kinds, each converted to the other's encoding when
// needed (UTF-8 <-> UTF-16; malformed text raises EConvertError).
std::string GetStrProp(TObject* instance, std::string_view name);
std::string GetStrProp(TObject* instance, const TPropInfo& prop);
void SetStrProp(TObject* instance, std::string_view name, const std::string& value);
void SetStrProp(TObject* instance, const TPropInfo& prop, const std::string& value);
WideString GetWideStrProp(TObject* instance, std::string_view name);
WideString GetWideStrProp(TObject* instance, const TPropInfo& prop);
void SetWideStrProp(TObject* instance, std::string_view name, const WideString& value);
void SetWideStrProp(TObject* instance, const TPropInfo& prop, const WideString& value);

// Enumerations by identifier ("alClient", "True"); identifiers case-insensitive.
std::string GetEnumProp(TObject* instance, std::string_view name);
std::string GetEnumProp(TObject* instance, const TPropInfo& prop);
void SetEnumProp(TObject* instance, std::string_view name, std::string_view identifier);
void SetEnumProp(TObject* instance, const TPropInfo& prop, std::string_view identifier);

// Sets as texts ("akLeft,akTop", with brackets when asked; both read back).
std::string GetSetProp(TObject* instance, std::string_view name, bool brackets = false);
std::string GetSetProp(TObject* instance, const TPropInfo& prop, bool brackets = false);
void SetSetProp(TObject* instance, std::string_view name, std::string_view text);
void SetSetProp(TObject* instance, const TPropInfo& prop, std::string_view text);

// Class kind. The writer accepts nullptr or an object of the declared class.
TObject* GetObjectProp(TObject* instance, std::string_view name);
TObject* GetObjectProp(TObject* instance, const TPropInfo& prop);
void SetObjectProp(TObject* instance, std::string_view name, TObject* value);
void SetObjectProp(TObject* instance, const TPropInfo& prop, TObject* value);

// Method kind (events). The writer accepts an unassigned method or a handler
// of the event's parameter list on an object of the handler's class.
TMethod GetMethodProp(TObject* instance, std::string_view name);
TMethod GetMethodProp(TObject* instance, const TPropInfo& prop);
void SetMethodProp(TObject* instance, std::string_view name, const TMethod& value);
void SetMethodProp(TObject* instance, const TPropInfo& prop, const TMethod& value);

// Binds the published method methodName of handlerObject (looked up on its
// class chain) to the event eventName of instance: what a form file's
// "OnClick = btnOkClick" does. Raises EPropertyError
//   "Method btnFoo does not exist in TfrmX"
//   "Method btnOkClick of TfrmX is not compatible with property TEdit.OnKeyDown (TKeyEvent)"
void BindMethodProp(TObject* instance, std::string_view eventName, TObject* handlerObject,
                    std::string_view methodName);

// Variant kind.
Variant GetVariantProp(TObject* instance, std::string_view name);
Variant GetVariantProp(TObject* instance, const TPropInfo& prop);
void SetVariantProp(TObject* instance, std::string_view name, const Variant& value);
void SetVariantProp(TObject* instance, const TPropInfo& prop, const Variant& value);

// Any kind but class and method, as a Variant:
//   integer, char, wide char -> Integer; Int64 -> Int64; Boolean -> Boolean;
//   other enumerations -> identifier (preferStrings) or Integer;
//   set -> text without brackets (preferStrings) or Integer; float -> Double
//   (TDateTime -> Date); string -> String; wide string -> WideString;
//   variant -> itself.
// The writer converts by the Variant rules; for enumerations and sets a
// text value is read as identifier(s), other values as the ordinal.
// Class and method properties raise EPropertyError
//   "Property TEdit.Font (TFont) cannot be read or written as a Variant".
Variant GetPropValue(TObject* instance, std::string_view name, bool preferStrings = true);
void SetPropValue(TObject* instance, std::string_view name, const Variant& value);
void SetPropValue(TObject* instance, const TPropInfo& prop, const Variant& value);

} // namespace vcl
