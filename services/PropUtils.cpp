/*
 * Reads and writes published properties by name on top of the run-time type information. The named
 * accessors resolve the property through Find and touch the object only when it was found.
 * SetPropByPath walks a dotted path with the same lookup and leaves the last step to
 * SetLastProperty, which picks the setter by property kind. The plain accessors let exceptions
 * from the property system through; SetPropByPath turns them into false.
 */
#include "services/PropUtils.h"

#include "platform/classes/TypInfo.h"
#include "platform/rtl/Text.h"
#include "platform/variant/Variant.h"

namespace kqxr {

using namespace vcl;

namespace {

// The property of that name, or nullptr for a nil instance, an empty name or
// a missing property.
const TPropInfo* Find(const TObject* instance, const std::string& name) {
    if (instance == nullptr || name.empty()) return nullptr;
    return GetPropInfo(instance, name);
}

// Tells ordinals from values to be read as names. Booleans are not listed, so they reach an
// enumeration property as text.
bool IsIntegerVariant(const Variant& v) {
    switch (VarType(v)) {
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64: return true;
    default: return false;
    }
}

// Sets the final property of a path. Cases that handle the value by name return at once; the
// others break out to SetPropValue at the end.
void SetLastProperty(TObject* instance, const TPropInfo& prop, const Variant& value) {
    const TTypeInfo& type = prop.PropType();
    switch (type.Kind) {
    case tkInteger:
        if (!type.Idents.empty()) {
            int mapped;
            // A text that is no identifier, such as a plain number, is no error here: it falls
            // through to SetPropValue.
            if (IdentToInt(Trim(VarToStr(value)), mapped, type.Idents)) {
                SetOrdProp(instance, prop, mapped);
                return;
            }
        }
        break;
    case tkEnumeration:
        // An integer skips the name lookup and is set as the ordinal by SetPropValue below.
        if (!IsIntegerVariant(value)) {
            SetEnumProp(instance, prop, Trim(VarToStr(value)));
            return;
        }
        break;
    case tkSet:
        if (!IsIntegerVariant(value)) {
            SetSetProp(instance, prop, Trim(VarToStr(value)));
            return;
        }
        break;
    default: break;
    }
    SetPropValue(instance, prop, value);
}

} // namespace

bool HasPropByName(TComponent* Instance, const std::string& PropName) {
    return Find(Instance, PropName) != nullptr;
}

std::string GetStrPropByName(TComponent* Instance, const std::string& PropName) {
    const TPropInfo* p = Find(Instance, PropName);
    return p != nullptr ? GetStrProp(Instance, *p) : std::string();
}

void SetStrPropByName(TComponent* Instance, const std::string& PropName, const std::string& Value) {
    if (const TPropInfo* p = Find(Instance, PropName)) SetStrProp(Instance, *p, Value);
}

int GetOrdPropByName(TObject* Instance, const std::string& PropName) {
    const TPropInfo* p = Find(Instance, PropName);
    // A missing property and a stored 0 look the same to the caller.
    return p != nullptr ? GetOrdProp(Instance, *p) : 0;
}

void SetOrdPropByName(TObject* Instance, const std::string& PropName, int Value) {
    if (const TPropInfo* p = Find(Instance, PropName)) SetOrdProp(Instance, *p, Value);
}

TMethod GetMethodPropByName(TComponent* Instance, const std::string& PropName) {
    const TPropInfo* p = Find(Instance, PropName);
    return p != nullptr ? GetMethodProp(Instance, *p) : TMethod{};
}

void SetMethodPropByName(TObject* Instance, const std::string& PropName, const TMethod& Value) {
    if (const TPropInfo* p = Find(Instance, PropName)) SetMethodProp(Instance, *p, Value);
}

bool SetPropByPath(TPersistent* Instance, const std::string& Path, const Variant& Value) {
    try {
        // For "Font.Name" the first round finds the dot at 4, looks up "Font" and moves target to
        // that object; the second finds no dot and sets "Name" on it.
        TObject* target = Instance;
        std::string_view rest = Path;
        for (;;) {
            std::size_t dot = rest.find('.');
            std::string name(rest.substr(0, dot));
            const TPropInfo* p = Find(target, name);
            // This also ends the walk after a nil object or an empty part: Find returns nullptr
            // for a nil target and for the "" left by "Font.".
            if (p == nullptr) return false;
            if (dot == std::string_view::npos) {
                SetLastProperty(target, *p, Value);
                return true;
            }
            // Only a class-kind property holds an object to step into, so the kind is tested
            // before GetObjectProp.
            if (p->Kind() != tkClass) return false;
            target = GetObjectProp(target, *p);
            rest.remove_prefix(dot + 1);
        }
    } catch (...) {
        // Every failure is the answer False; nothing reaches the caller.
        return false;
    }
}

TObject* GetObjectPropByName(TPersistent* Instance, const std::string& PropName) {
    const TPropInfo* p = Find(Instance, PropName);
    // The kind test keeps GetObjectProp from being asked for an object that an ordinal or text
    // property does not hold.
    if (p == nullptr || p->Kind() != tkClass) return nullptr;
    return GetObjectProp(Instance, *p);
}

} // namespace kqxr
