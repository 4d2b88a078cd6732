// Arbitrary registry files for the registry stand-in: opening the keys the
// suite uses, listing and reading every value. Nothing may raise or crash;
// a key that opens must list values that exist.
#include "fuzz/FuzzSupport.h"

#include "platform/os/Registry.h"

#include <cstdlib>

using namespace vcl;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string file = [] {
        const std::string name = fuzz::ScratchFolder() + "registry.ini";
        ::setenv("VKR_REGISTRY", name.c_str(), 1);
        return name;
    }();
    fuzz::WriteFile(file, fuzz::Text(data, size));
    const struct {
        HKEY Root;
        const char* Key;
    } keys[] = {
        {HKEY_LOCAL_MACHINE, "Software\\VKR\\Relvane"},
        {HKEY_LOCAL_MACHINE, "Software\\Qrnt\\Upkeeper"},
        {HKEY_CLASSES_ROOT, "ReveveVovuzavA.dmReportCounter"},
        {HKEY_LOCAL_MACHINE, "Software"},
        {HKEY_CURRENT_USER, ""},
    };
    for (const auto& k : keys) {
        TRegistry registry;
        registry.SetRootKey(k.Root);
        if (!registry.OpenKeyReadOnly(k.Key))
            continue;
        for (const std::string& name : registry.GetValueNames()) {
            fuzz::Check(registry.ValueExists(name));
            (void)registry.ReadString(name);
        }
        for (const std::string& sub : registry.GetKeyNames()) {
            TRegistry child;
            child.SetRootKey(k.Root);
            (void)child.KeyExists(std::string(k.Key) + "\\" + sub);
        }
    }
    return 0;
}
