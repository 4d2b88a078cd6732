/*
 * Builds a class's run-time table and answers lookups in it. The constructor merges the parent's
 * property list and index with the class's own, so a property is found in one step; methods stay
 * with their declaring class and are found by walking up the parents. The tables hold pointers
 * into one another, so a parent must be complete before its descendants and outlive them.
 */
#include "platform/classes/ClassInfo.h"

#include "platform/classes/Method.h"
#include "platform/classes/TextHelpers.h"
#include "platform/rtl/Text.h"
#include "platform/rtl/Exception.h"

namespace vcl {

TClassInfo::TClassInfo(std::string name, const TClassInfo* parent,
                       std::vector<TPropInfo> properties, std::vector<TPublishedMethod> methods,
                       TComponentFactory factory)
    : FName(std::move(name)), FParent(parent), FOwnProperties(std::move(properties)),
      FOwnMethods(std::move(methods)), FFactory(factory) {
    if (!detail::IsValidIdent(FName))
        throw EInvalidOperation("\"" + FName + "\" is not a valid class name");
    if (FParent != nullptr) {
        FProperties = FParent->FProperties;
        FIndex = FParent->FIndex;
    }
    for (TPropInfo& p : FOwnProperties) {
        if (!detail::IsValidIdent(p.Name()))
            throw EPropertyError("Class " + FName + ": \"" + p.Name() +
                                 "\" is not a valid property name");
        // This address and the pointers to FOwnProperties elements stay in the tables, so the
        // object must remain where it was constructed.
        p.FDeclaringClass = this;
        std::string key = detail::LowerAscii(p.Name());
        auto it = FIndex.find(key);
        // Keys are in lower case, so Color and COLOR collide. If the parent lists Caption, Color
        // and this class declares Color and Hint, the result is Caption, the new Color, Hint; the
        // parent's own list is unchanged.
        if (it != FIndex.end()) {
            if (&it->second->DeclaringClass() == this)
                throw EPropertyError("Class " + FName + " declares property " + p.Name() + " twice");
            // A redeclared inherited property keeps its place in the list.
            for (const TPropInfo*& slot : FProperties)
                if (slot == it->second) slot = &p;
            it->second = &p;
        } else {
            FProperties.push_back(&p);
            FIndex.emplace(std::move(key), &p);
        }
    }
    for (const TPublishedMethod& m : FOwnMethods)
        if (!detail::IsValidIdent(m.Name))
            throw EPropertyError("Class " + FName + ": \"" + m.Name +
                                 "\" is not a valid method name");
    FTypeInfo.Kind = tkClass;
    FTypeInfo.Name = FName;
    FTypeInfo.ClassType = this;
}

bool TClassInfo::InheritsFrom(const TClassInfo& other) const {
    // A class counts as inheriting from itself.
    for (const TClassInfo* c = this; c != nullptr; c = c->FParent)
        if (c == &other) return true;
    return false;
}

const TPropInfo* TClassInfo::FindProperty(std::string_view name) const {
    if (name.empty()) return nullptr;
    auto it = FIndex.find(detail::LowerAscii(name));
    return it != FIndex.end() ? it->second : nullptr;
}

const TPublishedMethod* TClassInfo::FindMethod(std::string_view name) const {
    if (name.empty()) return nullptr;
    // The walk starts at the class itself, so its method hides an ancestor's of the same name.
    for (const TClassInfo* c = this; c != nullptr; c = c->FParent)
        for (const TPublishedMethod& m : c->FOwnMethods)
            if (SameText(m.Name, name)) return &m;
    return nullptr;
}

const TPublishedMethod* TClassInfo::FindMethodByCode(const void* code) const {
    if (code == nullptr) return nullptr;
    for (const TClassInfo* c = this; c != nullptr; c = c->FParent)
        for (const TPublishedMethod& m : c->FOwnMethods)
            if (static_cast<const void*>(m.Code) == code) return &m;
    return nullptr;
}

} // namespace vcl
