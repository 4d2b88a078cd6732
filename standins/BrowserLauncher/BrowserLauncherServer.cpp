// The browser launcher as an in-process server library, registered in the
// registry stand-in as
//     [HKEY_CLASSES_ROOT\InternetExplorer.Application]
//     Library=<this file>  Factory=CreateBrowserLauncher  [Opener=<program>]
#include "standins/BrowserLauncher/BrowserLauncher.h"

#include "platform/os/Registry.h"
#include "platform/variant/ComObj.h"

#include <exception>
#include <string>

VCL_OLE_FACTORY(CreateBrowserLauncher) {
    // A factory must not throw: a failure is a null answer.
    try {
        vcl::TRegistry reg;
        reg.SetRootKey(vcl::HKEY_CLASSES_ROOT);
        const std::string key = progID != nullptr ? progID : browserlauncher::TBrowserLauncher::ProgID;
        std::string opener;
        if (reg.OpenKeyReadOnly("\\" + key)) opener = reg.ReadString("Opener");
        return new browserlauncher::TBrowserLauncher(opener);
    } catch (const std::exception&) {
        return nullptr;
    }
}
