/*
 * Creates automation objects from a ProgID. CreateOleObject first searches a process-wide table of
 * factories, filled by RegisterOleClass, and on a miss has CreateFromRegistry read the class key,
 * load the library it names and call the exported factory. One mutex guards the table and is held
 * only for the lookup or change, not while a factory runs. Fail turns the errors detected here
 * into EOleException.
 */
#include "platform/variant/ComObj.h"

#include "platform/os/DynLib.h"
#include "platform/os/Registry.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Text.h"

#include <map>
#include <mutex>

namespace vcl {

namespace {

struct TClassTable {
    std::mutex Lock;
    std::map<std::string, TOleClassFactory> Factories; // by upper-case ProgID
};

// A function-local static is built on first use, so another file's static initializer can register
// a class whatever the order of initialization.
TClassTable& Classes() {
    static TClassTable table;
    return table;
}

// The member stays empty because none was invoked here; if creation happens inside a member call,
// DispatchInvoke or TDispatchObject::Invoke fills it in.
[[noreturn]] void Fail(const std::string& progID, const std::string& text, int code = -1) {
    throw EOleException(text, {}, progID, code);
}

// A ProgID names one key: it may not climb to or step into another.
bool IsValidProgID(const std::string& progID) {
    return !progID.empty() && progID.find_first_of("\\/") == std::string::npos &&
           Trim(progID) == progID;
}

std::shared_ptr<IDispatch> CreateFromRegistry(const std::string& progID) {
    TRegistry registry;
    registry.SetRootKey(HKEY_CLASSES_ROOT);
    // The name is checked first, so a malformed ProgID never reaches the registry as a key path.
    if (!IsValidProgID(progID) || !registry.OpenKeyReadOnly(progID))
        Fail(progID, "Invalid class string \"" + progID + "\"", CO_E_CLASSSTRING);
    const std::string library = registry.ReadString("Library");
    const std::string factory = registry.ReadString("Factory");
    if (library.empty() || factory.empty())
        Fail(progID, "Class \"" + progID + "\" is registered without a Library and a Factory (" +
                         RegistryFileName() + ")");
    HMODULE module = LoadLibrary(LibraryFileName(library));
    if (!module)
        Fail(progID, "Cannot load the library " + library + " of class \"" + progID +
                         "\": " + GetLastLibraryError());
    auto proc = reinterpret_cast<TOleFactoryProc>(GetProcAddress(module, factory));
    if (!proc)
        Fail(progID, "The library " + library + " of class \"" + progID + "\" has no factory " +
                         factory);
    IDispatch* object = proc(progID.c_str());
    if (!object)
        Fail(progID, "The factory " + factory + " of " + library + " could not create \"" +
                         progID + "\"");
    return std::shared_ptr<IDispatch>(object);
}

} // namespace

void RegisterOleClass(const std::string& progID, TOleClassFactory factory) {
    // An empty function must not enter the table: CreateOleObject takes an empty factory to mean
    // "not registered" and would go on to the registry.
    if (!factory)
        throw EInvalidOperation("RegisterOleClass(\"" + progID + "\") without a factory");
    TClassTable& t = Classes();
    std::lock_guard<std::mutex> hold(t.Lock);
    t.Factories[UpperCase(progID)] = std::move(factory);
}

bool UnregisterOleClass(const std::string& progID) {
    TClassTable& t = Classes();
    std::lock_guard<std::mutex> hold(t.Lock);
    return t.Factories.erase(UpperCase(progID)) != 0;
}

Variant CreateOleObject(const std::string& progID) {
    TOleClassFactory factory;
    {
        TClassTable& t = Classes();
        std::lock_guard<std::mutex> hold(t.Lock);
        const auto it = t.Factories.find(UpperCase(progID));
        // Copying the function keeps it usable even if another thread replaces or unregisters the
        // class before the call below.
        if (it != t.Factories.end())
            factory = it->second; // called outside the lock: it may create other objects
    }
    std::shared_ptr<IDispatch> object;
    if (factory) {
        try {
            object = factory();
        } catch (const EOleException&) {
            // Rethrown as it is, so the source and error code set by the factory survive instead
            // of being replaced by those of Fail.
            throw;
        } catch (const std::exception& e) {
            Fail(progID, "Creating \"" + progID + "\" failed: " + e.what());
        }
        if (!object)
            Fail(progID, "The factory of \"" + progID + "\" created no object");
    } else {
        object = CreateFromRegistry(progID);
    }
    return Variant(std::move(object));
}

} // namespace vcl
