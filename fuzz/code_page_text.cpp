// Arbitrary bytes as texts in the suite's code pages (GBK, Big5, the
// Western page, UTF-8): converting to UTF-16 and back never crashes or
// raises anything but EConvertError, and after one round the narrow text
// is stable.
#include "fuzz/FuzzSupport.h"

#include "platform/rtl/Exception.h"
#include "platform/variant/Variant.h"
#include "services/CodePageVar.h"

#include <cstdlib>

using namespace kqxr;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The conversion logs below the registry's client folder: a scratch one.
    static const bool logged = [] {
        const std::string root = fuzz::ScratchFolder();
        fuzz::WriteFile(root + "registry.ini",
                        "[HKEY_LOCAL_MACHINE\\Software\\VKR\\Relvane]\nClientPath=" + root + "\n");
        ::setenv("VKR_REGISTRY", (root + "registry.ini").c_str(), 1);
        return true;
    }();
    (void)logged;
    const std::string bytes(fuzz::Text(data, size));
    for (int codePage : {936, 950, 437, 65001}) {
        try {
            const vcl::WideString wide = CodePageToWide(bytes, codePage);
            const std::string back = WideToCodePage(wide, codePage);
            fuzz::Check(WideToCodePage(CodePageToWide(back, codePage), codePage) == back);
        } catch (const vcl::EConvertError&) {
        }
        (void)VarFromCodePage(vcl::Variant(bytes), codePage);
    }
    return 0;
}
