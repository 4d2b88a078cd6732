// The HTTP request object as an in-process server library, registered in
// the registry stand-in as
//     [HKEY_CLASSES_ROOT\Msxml2.XMLHTTP.3.0]
//     Library=<this file>  Factory=CreateXmlHttpRequest  [TimeoutMs=<n>]
#include "standins/XmlHttp/XmlHttpRequest.h"

#include "platform/os/Registry.h"
#include "platform/variant/ComObj.h"

#include <exception>
#include <string>

VCL_OLE_FACTORY(CreateXmlHttpRequest) {
    // A factory must not throw: a failure is a null answer.
    try {
        int timeout = 10000;
        vcl::TRegistry reg;
        reg.SetRootKey(vcl::HKEY_CLASSES_ROOT);
        const std::string key = progID != nullptr ? progID : xmlhttp::TXmlHttpRequest::ProgID;
        if (reg.OpenKeyReadOnly("\\" + key)) {
            const std::string text = reg.ReadString("TimeoutMs");
            if (!text.empty()) timeout = std::stoi(text);
        }
        if (timeout <= 0) return nullptr;
        return new xmlhttp::TXmlHttpRequest(timeout);
    } catch (const std::exception&) {
        return nullptr;
    }
}
