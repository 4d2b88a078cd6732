// The suite's installation key: HKEY_LOCAL_MACHINE "Software\VKR\Relvane",
// read-only, as the configuration readers and the logs need it.
#pragma once

#include <string>

namespace kqxr {

extern const char* const RelvaneRegistryKey; // "Software\VKR\Relvane"

// The values of the key, as stored (not yet made folder texts).
struct TRelvaneRegistry {
    bool Opened = false;     // the key exists and was read
    std::string ClientPath;  // "ClientPath"
    std::string ServerPath;  // "ServerPath"
    std::string ProfileType; // "ProfileType"
};

// Opens the key, reads its three values and closes it again. Never raises:
// a key that cannot be opened (or any failure of the registry stand-in)
// leaves Opened false and every value empty.
TRelvaneRegistry ReadRelvaneRegistry();

} // namespace kqxr
