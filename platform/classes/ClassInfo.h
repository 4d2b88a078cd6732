// The description of one class: name, base, published properties and
// methods, and the factory of registered component classes.
//
// Built once per class by TClassBuilder (ClassBuilder.h) into a
// function-local static, chained to the base's description. Property and
// method lookups are case-insensitive and walk the chain; the full property
// list has the inherited properties first, each class's in declaration
// order. A class that declares a property of an inherited name replaces the
// inherited one at its place in the list.
#pragma once

#include "platform/classes/PropInfo.h"
#include "platform/classes/TypeInfo.h"

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vcl {

class TComponent;
struct TMethodCode;

using TComponentFactory = TComponent* (*)(TComponent* owner);

// A method found by name on its class: form files bind "OnClick = btnOkClick"
// by it, and a form runs its method named "ViewIconExecute" by it.
struct TPublishedMethod {
    std::string Name;
    const TMethodCode* Code;
};

class TClassInfo {
public:
    TClassInfo(std::string name, const TClassInfo* parent, std::vector<TPropInfo> properties,
               std::vector<TPublishedMethod> methods, TComponentFactory factory);
    TClassInfo(const TClassInfo&) = delete;
    TClassInfo& operator=(const TClassInfo&) = delete;

    const std::string& Name() const { return FName; }
    const TClassInfo* Parent() const { return FParent; }
    bool InheritsFrom(const TClassInfo& other) const;

    // The properties this class declares, in declaration order.
    std::span<const TPropInfo> OwnProperties() const { return FOwnProperties; }
    // All properties: inherited first, then own, each in declaration order.
    const std::vector<const TPropInfo*>& Properties() const { return FProperties; }
    // Case-insensitive; nullptr when the chain has no property of that name.
    const TPropInfo* FindProperty(std::string_view name) const;

    std::span<const TPublishedMethod> OwnMethods() const { return FOwnMethods; }
    // Case-insensitive, this class first, then its ancestors; nullptr when none.
    const TPublishedMethod* FindMethod(std::string_view name) const;
    const TPublishedMethod* FindMethodByCode(const void* code) const;

    // Creates an instance with that owner; nullptr for classes that cannot be
    // created by name (abstract ones, non-components).
    TComponentFactory Factory() const { return FFactory; }
    // The tkClass type info of this class (for properties of this class type).
    const TTypeInfo& TypeInfo() const { return FTypeInfo; }

private:
    std::string FName;
    const TClassInfo* FParent;
    std::vector<TPropInfo> FOwnProperties;
    std::vector<TPublishedMethod> FOwnMethods;
    TComponentFactory FFactory;
    std::vector<const TPropInfo*> FProperties;
    std::unordered_map<std::string, const TPropInfo*> FIndex; // lower-case name -> property
    TTypeInfo FTypeInfo;
};

} // namespace vcl
