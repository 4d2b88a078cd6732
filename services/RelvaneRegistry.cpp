#include "services/RelvaneRegistry.h"

#include "platform/os/Registry.h"

namespace kqxr {

const char* const RelvaneRegistryKey = "Software\\VKR\\Relvane";

TRelvaneRegistry ReadRelvaneRegistry() {
    TRelvaneRegistry result;
    try {
        vcl::TRegistry reg;
        reg.SetRootKey(vcl::HKEY_LOCAL_MACHINE);
        if (!reg.OpenKeyReadOnly(RelvaneRegistryKey)) return result;
        result.ClientPath = reg.ReadString("ClientPath");
        result.ServerPath = reg.ReadString("ServerPath");
        result.ProfileType = reg.ReadString("ProfileType");
        result.Opened = true;
        reg.CloseKey();
    } catch (...) {
        // The logs read this key too and must never raise; a registry that
        // cannot be read counts as one without the key.
        return TRelvaneRegistry{};
    }
    return result;
}

} // namespace kqxr
