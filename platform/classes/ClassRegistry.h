// Classes registered by name, so that form files and callers can find and
// create them from their class name.
//
// Registration is explicit: each layer offers an idempotent
// Register...Classes() function that its users call before looking classes
// up (this layer: RegisterCoreClasses). Registering a class also registers
// its ancestors. Names are case-insensitive.
#pragma once

#include "platform/classes/ClassInfo.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

class TComponent;

// Registers cls (and its ancestors). Registering it again does nothing; a
// different class of the same name raises EInvalidOperation
// "A class named TFoo is already registered".
void RegisterClass(const TClassInfo& cls);
void RegisterClasses(std::initializer_list<const TClassInfo*> classes);
void UnRegisterClass(const TClassInfo& cls);

// nullptr when no class of that name is registered.
const TClassInfo* GetClass(std::string_view name);
// Raises EClassNotFound "Class TFoo not found".
const TClassInfo& FindClass(std::string_view name);

// Creates a registered component class by name with that owner. A name not
// registered raises EClassNotFound; a class without a factory raises
// EInvalidOperation "Class TStrings cannot be created by name".
TComponent* CreateComponent(std::string_view className, TComponent* owner);
TComponent* CreateComponent(const TClassInfo& cls, TComponent* owner);

// The registered class names, sorted.
std::vector<std::string> RegisteredClassNames();

// TPersistent, TComponent, TStrings, TStringList.
void RegisterCoreClasses();

} // namespace vcl
