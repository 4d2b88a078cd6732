/*
 * Reads and writes properties of an object by name or by TPropInfo, with checks in front of the
 * raw access. Overloads that take a name resolve it through FindPropInfo and pass on to those that
 * take a TPropInfo. These check the instance, then the kind, then, for writes, whether the
 * property is writable and the value fits. The order matters: Read and Write are told the C++ type
 * by the caller, and the type details used to test values depend on the kind. GetPropValue and
 * SetPropValue choose by kind and convert to and from Variant.
 */
#include "platform/classes/TypInfo.h"

#include "platform/classes/TextHelpers.h"
#include "platform/rtl/Unicode.h"
#include "platform/rtl/Exception.h"
#include "platform/variant/Variant.h"

#include <cstdint>
#include <limits>

namespace vcl {

namespace detail {

// "TEdit.Text" for messages.
std::string QualifiedName(const TPropInfo& prop) {
    return prop.DeclaringClass().Name() + "." + prop.Name();
}

// expected carries its own article, as in "an ordinal", because the message adds just the word
// property after it. Not returning is part of the contract: GetStrProp and GetWideStrProp end with
// this call and have no return after it.
[[noreturn]] void RaiseWrongKind(const TPropInfo& prop, const char* expected) {
    throw EPropertyError("Property " + QualifiedName(prop) + " (" + prop.PropType().Name +
                         ") is not " + expected + " property");
}

// shown goes into the message as it is, so callers put texts through Quoted first and pass numbers
// and class names bare.
[[noreturn]] void RaiseInvalidValue(const TPropInfo& prop, const std::string& shown) {
    throw EPropertyError("Invalid value " + shown + " for property " + QualifiedName(prop) +
                         " (" + prop.PropType().Name + ")");
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// The instance must be of the property's class: a TPropInfo taken from
// another class would read through the wrong member.
void CheckInstance(const TObject* instance, const TPropInfo& prop) {
    if (instance == nullptr)
        throw EPropertyError("Property " + prop.Name() + ": the instance is nil");
    if (!instance->InheritsFrom(prop.DeclaringClass()))
        throw EPropertyError("Property " + QualifiedName(prop) + " does not belong to " +
                             instance->ClassName());
}

void CheckWritable(const TPropInfo& prop) {
    if (!prop.IsWritable())
        throw EPropertyError("Property " + QualifiedName(prop) + " is read-only");
}

} // namespace detail

using detail::CheckInstance;
using detail::CheckWritable;
using detail::RaiseInvalidValue;
using detail::RaiseWrongKind;

// ---------------------------------------------------------------- lookup

const TPropInfo* GetPropInfo(const TObject* instance, std::string_view name) {
    // A null instance and an unknown name both give null; FindPropInfo raises for both.
    return instance != nullptr ? instance->ClassInfo().FindProperty(name) : nullptr;
}

const TPropInfo* GetPropInfo(const TClassInfo& cls, std::string_view name) {
    return cls.FindProperty(name);
}

const TPropInfo& FindPropInfo(const TObject* instance, std::string_view name) {
    if (instance == nullptr)
        throw EPropertyError("Property " + std::string(name) + ": the instance is nil");
    const TPropInfo* p = instance->ClassInfo().FindProperty(name);
    if (p == nullptr)
        throw EPropertyError("Property " + std::string(name) + " does not exist in " +
                             instance->ClassName());
    return *p;
}

bool IsPublishedProp(const TObject* instance, std::string_view name) {
    return GetPropInfo(instance, name) != nullptr;
}

bool IsPublishedProp(const TClassInfo& cls, std::string_view name) {
    return cls.FindProperty(name) != nullptr;
}

TTypeKind PropType(const TObject* instance, std::string_view name) {
    // Goes through FindPropInfo, so an unknown name raises here and in PropIsType, while
    // IsPublishedProp just returns false.
    return FindPropInfo(instance, name).Kind();
}

bool PropIsType(const TObject* instance, std::string_view name, TTypeKind kind) {
    return PropType(instance, name) == kind;
}

const std::vector<const TPropInfo*>& GetPropList(const TClassInfo& cls) {
    return cls.Properties();
}

const std::vector<const TPropInfo*>& GetPropList(const TObject* instance) {
    if (instance == nullptr) throw EPropertyError("GetPropList: the instance is nil");
    return instance->ClassInfo().Properties();
}

// ---------------------------------------------------------------- ordinal

namespace {

Int64 ReadOrdinal(TObject* instance, const TPropInfo& prop) {
    CheckInstance(instance, prop);
    if (!IsOrdinalKind(prop.Kind())) RaiseWrongKind(prop, "an ordinal");
    return prop.Read<Int64>(instance);
}

// Last step of ordinal writes. The caller must have checked instance and kind, since the limits
// are meant for ordinal types. The comparison is made on 64 bits before anything is narrowed, so
// 300 for a type with limits 0 and 255 raises instead of being stored as 44.
void WriteOrdinal(TObject* instance, const TPropInfo& prop, Int64 value) {
    CheckWritable(prop);
    const TTypeInfo& t = prop.PropType();
    if (value < t.MinValue || value > t.MaxValue) RaiseInvalidValue(prop, std::to_string(value));
    prop.Write<Int64>(instance, value);
}

} // namespace

int GetOrdProp(TObject* instance, std::string_view name) {
    return GetOrdProp(instance, FindPropInfo(instance, name));
}

// The value is cut to its low 32 bits and those are read as a signed int: a stored 4294967295
// comes back as -1, which SetOrdProp turns into 4294967295 again.
int GetOrdProp(TObject* instance, const TPropInfo& prop) {
    // Unsigned 32-bit values (Cardinal, sets of 32) keep their bit pattern.
    return static_cast<int>(static_cast<std::uint32_t>(ReadOrdinal(instance, prop)));
}

void SetOrdProp(TObject* instance, std::string_view name, int value) {
    SetOrdProp(instance, FindPropInfo(instance, name), value);
}

void SetOrdProp(TObject* instance, const TPropInfo& prop, int value) {
    CheckInstance(instance, prop);
    if (!IsOrdinalKind(prop.Kind())) RaiseWrongKind(prop, "an ordinal");
    Int64 v = value;
    // When the upper limit lies beyond int32, an int can carry the upper half of the range just as
    // negative numbers, so -1 becomes 4294967295. For a narrower type -1 stays -1 and faces the
    // range check.
    if (v < 0 && prop.PropType().MaxValue > std::numeric_limits<std::int32_t>::max())
        v = static_cast<std::uint32_t>(value);
    WriteOrdinal(instance, prop, v);
}

Int64 GetInt64Prop(TObject* instance, std::string_view name) {
    return GetInt64Prop(instance, FindPropInfo(instance, name));
}

Int64 GetInt64Prop(TObject* instance, const TPropInfo& prop) {
    CheckInstance(instance, prop);
    // Narrower than the ordinal test: an enumeration or a set raises here.
    if (prop.Kind() != tkInt64 && prop.Kind() != tkInteger) RaiseWrongKind(prop, "an integer");
    return prop.Read<Int64>(instance);
}

void SetInt64Prop(TObject* instance, std::string_view name, Int64 value) {
    SetInt64Prop(instance, FindPropInfo(instance, name), value);
}

void SetInt64Prop(TObject* instance, const TPropInfo& prop, Int64 value) {
    CheckInstance(instance, prop);
    if (prop.Kind() != tkInt64 && prop.Kind() != tkInteger) RaiseWrongKind(prop, "an integer");
    // The value is taken as it stands, without the reading of negative numbers that SetOrdProp
    // does: -1 is refused by a type whose MinValue is 0.
    WriteOrdinal(instance, prop, value);
}

// ---------------------------------------------------------------- float

double GetFloatProp(TObject* instance, std::string_view name) {
    return GetFloatProp(instance, FindPropInfo(instance, name));
}

double GetFloatProp(TObject* instance, const TPropInfo& prop) {
    CheckInstance(instance, prop);
    if (prop.Kind() != tkFloat) RaiseWrongKind(prop, "a float");
    return prop.Read<double>(instance);
}

void SetFloatProp(TObject* instance, std::string_view name, double value) {
    SetFloatProp(instance, FindPropInfo(instance, name), value);
}

void SetFloatProp(TObject* instance, const TPropInfo& prop, double value) {
    CheckInstance(instance, prop);
    if (prop.Kind() != tkFloat) RaiseWrongKind(prop, "a float");
    // Floats do not go through WriteOrdinal, so the read-only test has to be made here; no range
    // is checked.
    CheckWritable(prop);
    prop.Write<double>(instance, value);
}

// ---------------------------------------------------------------- strings

std::string GetStrProp(TObject* instance, std::string_view name) {
    return GetStrProp(instance, FindPropInfo(instance, name));
}

// Serves both string kinds, so callers need not know which one a property has; a wide string is
// converted to UTF-8. Read must be given the type that matches the kind, hence the two branches.
std::string GetStrProp(TObject* instance, const TPropInfo& prop) {
    CheckInstance(instance, prop);
    if (prop.Kind() == tkString) return prop.Read<std::string>(instance);
    if (prop.Kind() == tkWString) return WideToUtf8(prop.Read<WideString>(instance));
    RaiseWrongKind(prop, "a string");
}

void SetStrProp(TObject* instance, std::string_view name, const std::string& value) {
    SetStrProp(instance, FindPropInfo(instance, name), value);
}

void SetStrProp(TObject* instance, const TPropInfo& prop, const std::string& value) {
    CheckInstance(instance, prop);
    if (prop.Kind() != tkString && prop.Kind() != tkWString) RaiseWrongKind(prop, "a string");
    CheckWritable(prop);
    if (prop.Kind() == tkString) prop.Write<std::string>(instance, value);
    else prop.Write<WideString>(instance, Utf8ToWide(value));
}

WideString GetWideStrProp(TObject* instance, std::string_view name) {
    return GetWideStrProp(instance, FindPropInfo(instance, name));
}

WideString GetWideStrProp(TObject* instance, const TPropInfo& prop) {
    CheckInstance(instance, prop);
    if (prop.Kind() == tkWString) return prop.Read<WideString>(instance);
    if (prop.Kind() == tkString) return Utf8ToWide(prop.Read<std::string>(instance));
    RaiseWrongKind(prop, "a string");
}

void SetWideStrProp(TObject* instance, std::string_view name, const WideString& value) {
    SetWideStrProp(instance, FindPropInfo(instance, name), value);
}

void SetWideStrProp(TObject* instance, const TPropInfo& prop, const WideString& value) {
    CheckInstance(instance, prop);
    if (prop.Kind() != tkString && prop.Kind() != tkWString) RaiseWrongKind(prop, "a string");
    CheckWritable(prop);
    if (prop.Kind() == tkWString) prop.Write<WideString>(instance, value);
    else prop.Write<std::string>(instance, WideToUtf8(value));
}

// ---------------------------------------------------------------- enumerations and sets

std::string GetEnumProp(TObject* instance, std::string_view name) {
    return GetEnumProp(instance, FindPropInfo(instance, name));
}

std::string GetEnumProp(TObject* instance, const TPropInfo& prop) {
    CheckInstance(instance, prop);
    if (prop.Kind() != tkEnumeration) RaiseWrongKind(prop, "an enumeration");
    return GetEnumName(prop.PropType(), static_cast<int>(prop.Read<Int64>(instance)));
}

void SetEnumProp(TObject* instance, std::string_view name, std::string_view identifier) {
    SetEnumProp(instance, FindPropInfo(instance, name), identifier);
}

void SetEnumProp(TObject* instance, const TPropInfo& prop, std::string_view identifier) {
    CheckInstance(instance, prop);
    if (prop.Kind() != tkEnumeration) RaiseWrongKind(prop, "an enumeration");
    int v = GetEnumValue(prop.PropType(), identifier);
    // A negative result stands for an identifier the type does not have, so it is reported with
    // the quoted text before WriteOrdinal sees it.
    if (v < 0) RaiseInvalidValue(prop, detail::Quoted(identifier));
    WriteOrdinal(instance, prop, v);
}

std::string GetSetProp(TObject* instance, std::string_view name, bool brackets) {
    return GetSetProp(instance, FindPropInfo(instance, name), brackets);
}

std::string GetSetProp(TObject* instance, const TPropInfo& prop, bool brackets) {
    CheckInstance(instance, prop);
    if (prop.Kind() != tkSet) RaiseWrongKind(prop, "a set");
    return SetToString(prop.PropType(), static_cast<int>(prop.Read<Int64>(instance)), brackets);
}

void SetSetProp(TObject* instance, std::string_view name, std::string_view text) {
    SetSetProp(instance, FindPropInfo(instance, name), text);
}

void SetSetProp(TObject* instance, const TPropInfo& prop, std::string_view text) {
    CheckInstance(instance, prop);
    if (prop.Kind() != tkSet) RaiseWrongKind(prop, "a set");
    int bits;
    // An EPropertyError from StringToSet is replaced by one that names this property and quotes
    // the whole text. RaiseInvalidValue does not return, so bits has a value after the block.
    try {
        bits = StringToSet(prop.PropType(), text);
    } catch (const EPropertyError&) {
        RaiseInvalidValue(prop, detail::Quoted(text));
    }
    // Going through unsigned, a set that uses bit 31 is compared with the limits as 2147483648 or
    // more, not as a negative number.
    WriteOrdinal(instance, prop, static_cast<std::uint32_t>(bits));
}

// ---------------------------------------------------------------- objects

TObject* GetObjectProp(TObject* instance, std::string_view name) {
    return GetObjectProp(instance, FindPropInfo(instance, name));
}

TObject* GetObjectProp(TObject* instance, const TPropInfo& prop) {
    CheckInstance(instance, prop);
    if (prop.Kind() != tkClass) RaiseWrongKind(prop, "a class");
    return prop.Read<TObject*>(instance);
}

void SetObjectProp(TObject* instance, std::string_view name, TObject* value) {
    SetObjectProp(instance, FindPropInfo(instance, name), value);
}

void SetObjectProp(TObject* instance, const TPropInfo& prop, TObject* value) {
    CheckInstance(instance, prop);
    if (prop.Kind() != tkClass) RaiseWrongKind(prop, "a class");
    CheckWritable(prop);
    // Null needs no class test and is passed on. Another object must be of the property's class or
    // a descendant, because the Write below hands over a plain TObject pointer that no longer
    // shows its class.
    if (value != nullptr && !value->InheritsFrom(*prop.PropType().ClassType))
        RaiseInvalidValue(prop, value->ClassName());
    prop.Write<TObject*>(instance, value);
}

// ---------------------------------------------------------------- methods

TMethod GetMethodProp(TObject* instance, std::string_view name) {
    return GetMethodProp(instance, FindPropInfo(instance, name));
}

TMethod GetMethodProp(TObject* instance, const TPropInfo& prop) {
    CheckInstance(instance, prop);
    if (prop.Kind() != tkMethod) RaiseWrongKind(prop, "a method");
    return prop.Read<TMethod>(instance);
}

void SetMethodProp(TObject* instance, std::string_view name, const TMethod& value) {
    SetMethodProp(instance, FindPropInfo(instance, name), value);
}

void SetMethodProp(TObject* instance, const TPropInfo& prop, const TMethod& value) {
    CheckInstance(instance, prop);
    if (prop.Kind() != tkMethod) RaiseWrongKind(prop, "a method");
    CheckWritable(prop);
    // An unassigned Code clears the event whatever Data holds.
    TMethod m = value.Code != nullptr ? value : TMethod{};
    // An empty reason means that the method fits; otherwise the text ends the message. The check
    // is made on m, the form that is written.
    std::string reason = CheckMethodCompatible(m, *prop.PropType().Signature);
    if (!reason.empty())
        throw EPropertyError("Incompatible handler for property " + detail::QualifiedName(prop) +
                             " (" + prop.PropType().Name + "): " + reason);
    prop.Write<TMethod>(instance, m);
}

// Finds a published method of handlerObject by name and assigns it to an event. Lookup and
// signature failures raise errors that name the method, which SetMethodProp could not do, as it is
// given no name. Whether the property belongs to the instance is left to SetMethodProp.
void BindMethodProp(TObject* instance, std::string_view eventName, TObject* handlerObject,
                    std::string_view methodName) {
    const TPropInfo& prop = FindPropInfo(instance, eventName);
    // Must come before the signatures are compared below, where the property's Signature is
    // dereferenced without a further test.
    if (prop.Kind() != tkMethod) RaiseWrongKind(prop, "a method");
    if (handlerObject == nullptr)
        throw EPropertyError("Method " + std::string(methodName) + ": the handler's object is nil");
    const TPublishedMethod* m = handlerObject->ClassInfo().FindMethod(methodName);
    if (m == nullptr)
        throw EPropertyError("Method " + std::string(methodName) + " does not exist in " +
                             handlerObject->ClassName());
    if (*m->Code->Signature != *prop.PropType().Signature)
        throw EPropertyError("Method " + m->Name + " of " + handlerObject->ClassName() +
                             " is not compatible with property " + detail::QualifiedName(prop) +
                             " (" + prop.PropType().Name + ")");
    SetMethodProp(instance, prop, TMethod{detail::CodeAddress(*m->Code), handlerObject});
}

// ---------------------------------------------------------------- variants

Variant GetVariantProp(TObject* instance, std::string_view name) {
    return GetVariantProp(instance, FindPropInfo(instance, name));
}

Variant GetVariantProp(TObject* instance, const TPropInfo& prop) {
    CheckInstance(instance, prop);
    if (prop.Kind() != tkVariant) RaiseWrongKind(prop, "a variant");
    return prop.Read<Variant>(instance);
}

void SetVariantProp(TObject* instance, std::string_view name, const Variant& value) {
    SetVariantProp(instance, FindPropInfo(instance, name), value);
}

void SetVariantProp(TObject* instance, const TPropInfo& prop, const Variant& value) {
    CheckInstance(instance, prop);
    if (prop.Kind() != tkVariant) RaiseWrongKind(prop, "a variant");
    CheckWritable(prop);
    prop.Write<Variant>(instance, value);
}

namespace {

[[noreturn]] void RaiseNotVariant(const TPropInfo& prop) {
    throw EPropertyError("Property " + detail::QualifiedName(prop) + " (" + prop.PropType().Name +
                         ") cannot be read or written as a Variant");
}

// A Boolean is an enumeration here; it is recognised by sharing the Enum member of the Boolean
// type information, whatever its Name.
bool IsBooleanType(const TTypeInfo& t) { return t.Enum == TypeInfoBoolean().Enum; }

// Picks the conversion by kind. CheckInstance must have run already, because the integer and float
// cases write without repeating it. Conversion errors of the Variant pass through to SetPropValue,
// which adds the property's name. Object and method properties end in RaiseNotVariant.
void SetPropValueUnchecked(TObject* instance, const TPropInfo& prop, const Variant& value) {
    const TTypeInfo& t = prop.PropType();
    switch (t.Kind) {
    case tkInteger:
    case tkChar:
    case tkWChar:
    case tkInt64: WriteOrdinal(instance, prop, value.AsInt64()); return;
    case tkEnumeration:
        // The string test comes first, so a string is looked up as an identifier even for a
        // Boolean property, with blanks around it ignored. The trimmed view points into the result
        // of AsString, which, even as a temporary, lives until the full statement ends.
        if (VarIsStr(value)) SetEnumProp(instance, prop, detail::TrimBlanks(value.AsString()));
        else if (IsBooleanType(t)) WriteOrdinal(instance, prop, value.AsBoolean() ? 1 : 0);
        else WriteOrdinal(instance, prop, value.AsInt64());
        return;
    case tkSet:
        // A string is parsed as a set text; otherwise the number is the bit mask, and SetOrdProp
        // accepts a negative int for a set that uses bit 31.
        if (VarIsStr(value)) SetSetProp(instance, prop, value.AsString());
        else SetOrdProp(instance, prop, value.AsInteger());
        return;
    case tkFloat:
        CheckWritable(prop);
        // Dates share tkFloat with plain numbers, so the type name is what tells them apart.
        prop.Write<double>(instance, t.Name == "TDateTime" ? value.AsDate() : value.AsDouble());
        return;
    case tkString: SetStrProp(instance, prop, value.AsString()); return;
    case tkWString: SetWideStrProp(instance, prop, value.AsWideString()); return;
    case tkVariant: SetVariantProp(instance, prop, value); return;
    default: RaiseNotVariant(prop);
    }
}

} // namespace

// Reads mostly straight through prop, as the switch has settled the kind. preferStrings matters
// for sets and for enumerations other than Boolean: they come back as text when it is true, else
// as numbers.
Variant GetPropValue(TObject* instance, std::string_view name, bool preferStrings) {
    const TPropInfo& prop = FindPropInfo(instance, name);
    CheckInstance(instance, prop);
    const TTypeInfo& t = prop.PropType();
    switch (t.Kind) {
    case tkInteger: {
        Int64 v = prop.Read<Int64>(instance);
        // An upper limit beyond int32 means unsigned: 4294967295 then stays 4294967295 in the
        // Variant instead of turning into -1.
        if (t.MaxValue > std::numeric_limits<std::int32_t>::max())
            return Variant(static_cast<unsigned>(v));
        return Variant(static_cast<int>(v));
    }
    case tkChar:
    case tkWChar: return Variant(static_cast<int>(prop.Read<Int64>(instance)));
    case tkInt64: return Variant(prop.Read<Int64>(instance));
    case tkEnumeration: {
        int v = static_cast<int>(prop.Read<Int64>(instance));
        // Tested before preferStrings, so a Boolean gives a Boolean Variant and not the text of
        // its name.
        if (IsBooleanType(t)) return Variant(v != 0);
        return preferStrings ? Variant(GetEnumName(t, v)) : Variant(v);
    }
    case tkSet: {
        int v = GetOrdProp(instance, prop);
        return preferStrings ? Variant(SetToString(t, v)) : Variant(v);
    }
    case tkFloat: {
        double v = prop.Read<double>(instance);
        return t.Name == "TDateTime" ? Variant::FromDate(v) : Variant(v);
    }
    case tkString: return Variant(prop.Read<std::string>(instance));
    case tkWString: return Variant(prop.Read<WideString>(instance));
    case tkVariant: return prop.Read<Variant>(instance);
    default: RaiseNotVariant(prop);
    }
}

void SetPropValue(TObject* instance, std::string_view name, const Variant& value) {
    SetPropValue(instance, FindPropInfo(instance, name), value);
}

void SetPropValue(TObject* instance, const TPropInfo& prop, const Variant& value) {
    CheckInstance(instance, prop);
    try {
        SetPropValueUnchecked(instance, prop, value);
    } catch (EVariantError& e) {
        // Keep the class, say which property refused the value.
        e.SetMessage("Property " + detail::QualifiedName(prop) + ": " + e.Message());
        // A bare throw sends on the same object with its new message and its real class; throw e
        // would copy it as a plain EVariantError.
        throw;
    }
}

} // namespace vcl
