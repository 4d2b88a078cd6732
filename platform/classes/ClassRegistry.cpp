/*
 * Keeps one process-wide map from lower-cased class names to class descriptions, and creates
 * components through it. Registering walks from a class up its parents, so its ancestors can be
 * looked up as well. Creation by name goes through FindClass, then to the overload that calls the
 * class's factory. One mutex guards the map; it is released before the factory runs, so a factory
 * may itself use the registry.
 */
#include "platform/classes/ClassRegistry.h"

#include "platform/classes/Component.h"
#include "platform/classes/Persistent.h"
#include "platform/classes/StringList.h"
#include "platform/classes/Strings.h"
#include "platform/classes/TextHelpers.h"
#include "platform/rtl/Exception.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace vcl {

namespace {
struct TRegistry {
    std::mutex Lock;
    // Bare pointers: a description must stay alive for as long as it is registered.
    std::map<std::string, const TClassInfo*> Classes; // lower-case name -> class
};

TRegistry& Registry() {
    // Built on the first call, so registration from another file's static initialiser works in any
    // initialisation order.
    static TRegistry registry;
    return registry;
}
} // namespace

void RegisterClass(const TClassInfo& cls) {
    TRegistry& r = Registry();
    std::lock_guard lock(r.Lock);
    for (const TClassInfo* c = &cls; c != nullptr; c = c->Parent()) {
        auto [it, inserted] = r.Classes.emplace(detail::LowerAscii(c->Name()), c);
        // emplace keeps an existing entry. The same pointer means a repeated registration and the
        // walk goes on; another pointer is a clash, also when only the case differs, as with TFoo
        // and tfoo.
        if (!inserted && it->second != c)
            throw EInvalidOperation("A class named " + c->Name() + " is already registered");
    }
}

void RegisterClasses(std::initializer_list<const TClassInfo*> classes) {
    for (const TClassInfo* c : classes)
        if (c != nullptr) RegisterClass(*c);
}

void UnRegisterClass(const TClassInfo& cls) {
    TRegistry& r = Registry();
    std::lock_guard lock(r.Lock);
    auto it = r.Classes.find(detail::LowerAscii(cls.Name()));
    // Comparing the pointer keeps a different class of that name registered. Ancestors stay
    // registered too.
    if (it != r.Classes.end() && it->second == &cls) r.Classes.erase(it);
}

const TClassInfo* GetClass(std::string_view name) {
    TRegistry& r = Registry();
    std::lock_guard lock(r.Lock);
    auto it = r.Classes.find(detail::LowerAscii(name));
    return it != r.Classes.end() ? it->second : nullptr;
}

const TClassInfo& FindClass(std::string_view name) {
    const TClassInfo* c = GetClass(name);
    if (c == nullptr) throw EClassNotFound("Class " + std::string(name) + " not found");
    return *c;
}

TComponent* CreateComponent(std::string_view className, TComponent* owner) {
    return CreateComponent(FindClass(className), owner);
}

TComponent* CreateComponent(const TClassInfo& cls, TComponent* owner) {
    if (cls.Factory() == nullptr)
        throw EInvalidOperation("Class " + cls.Name() + " cannot be created by name");
    return cls.Factory()(owner);
}

std::vector<std::string> RegisteredClassNames() {
    TRegistry& r = Registry();
    std::lock_guard lock(r.Lock);
    std::vector<std::string> names;
    for (const auto& [key, cls] : r.Classes) names.push_back(cls->Name());
    // The map is ordered by lower-case key, which differs from the order of the names as written:
    // TaB precedes TBa there but follows it here.
    std::sort(names.begin(), names.end());
    return names;
}

void RegisterCoreClasses() {
    RegisterClasses({&TPersistent::StaticClassInfo(), &TComponent::StaticClassInfo(),
                     &TStrings::StaticClassInfo(), &TStringList::StaticClassInfo()});
}

} // namespace vcl
