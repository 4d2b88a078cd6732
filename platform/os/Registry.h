// Read-only registry stand-in.
//
// The registry is a file in INI syntax: one section per key, named by its full
// path with the root key first, and string values as Name=Value lines:
//
//     [HKEY_LOCAL_MACHINE\Software\VKR\Relvane]
//     ClientPath=/opt/erp/
//
// The file is the one named by the environment variable VKR_REGISTRY, or
// /etc/vkr/registry.ini. It is read again each time a key is opened, so a
// change between two uses is seen; the values of an open key are those read
// when it was opened.
#pragma once

#include "platform/rtl/Exception.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vcl {

VCL_DECLARE_EXCEPTION(ERegistryException, Exception);

using HKEY = std::uintptr_t;
constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
constexpr HKEY HKEY_USERS = 0x80000003u;

// "HKEY_LOCAL_MACHINE" for HKEY_LOCAL_MACHINE ...; empty for an unknown key.
std::string RootKeyName(HKEY rootKey);

// The registry file in force now: $VKR_REGISTRY when set and not empty,
// otherwise /etc/vkr/registry.ini.
std::string RegistryFileName();

class TRegistry {
public:
    struct TValue {
        std::string Name;
        std::string Value;
        int Line = 0; // line in the registry file, for messages
    };

    TRegistry() = default;

    HKEY RootKey() const { return FRootKey; }
    // Changing the root key closes the open key.
    void SetRootKey(HKEY rootKey);

    // Opens `key` below the root key: relative to the open key unless it
    // starts with a separator or no key is open. "\" and "/" both separate
    // parts; case does not matter. False, leaving the open key as it was,
    // when the file or the key's section is missing.
    bool OpenKeyReadOnly(const std::string& key);
    // Whether `key` could be opened (same path rules); the open key stays.
    bool KeyExists(const std::string& key) const;
    void CloseKey();

    // The open key's path below the root, parts joined by "\", without a
    // leading separator, spelt as the caller spelt it; empty when none is open.
    const std::string& CurrentPath() const { return FCurrentPath; }
    bool HasCurrentKey() const { return FOpen; }

    // Values of the open key. Names are case-insensitive; "" (or "@" in the
    // file) is the key's default value. With no key open there are no values.
    bool ValueExists(const std::string& name) const;
    std::string ReadString(const std::string& name) const; // absent: ""
    // The value as a decimal integer (optional sign, surrounding blanks
    // allowed). Raises ERegistryException when the value is absent, not a
    // number or out of range, naming the value, the key and the file line.
    int ReadInteger(const std::string& name) const;
    std::vector<std::string> GetValueNames() const; // in file order
    // Names of the keys one level below the open key (or below the root when
    // none is open), in file order, from the file as it is now.
    std::vector<std::string> GetKeyNames() const;

private:
    // The full section name for `key`, case folded; empty when the root key
    // is unknown. `callerPath` receives the path below the root.
    std::string FoldedPath(const std::string& key, std::string* callerPath) const;
    const TValue* Find(const std::string& name) const;

    HKEY FRootKey = HKEY_CURRENT_USER;
    bool FOpen = false;
    std::string FCurrentPath;
    std::string FFileName; // file the open key was read from
    std::vector<TValue> FValues;
};

} // namespace vcl
