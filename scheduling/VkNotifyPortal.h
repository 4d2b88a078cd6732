// The portal's web service, reached through the relay library NetRelay.so
// ("NetRelay.dll" in the suite's terms), loaded beside the module when it
// is first needed and never unloaded.
//
// The relay's export
//     int NetRelayFx(const char* address, const char* method,
//                    const char* request, const char* resultFile);
// posts the request (UTF-8 XML) with the method name to the address and
// writes the answer into resultFile; it answers 0 on success. Its optional
// export `const char* NetRelayLastError()` tells why a call failed.
#pragma once

#include "platform/rtl/Exception.h"

#include <string>

namespace kqxr {

using TPortalErrorBase = vcl::Exception;
VCL_DECLARE_EXCEPTION(EPortalServiceError, TPortalErrorBase);

// The method that lists the portal's users.
inline constexpr const char* PortalUserMethod = "PORTAL.getAllUser";

// The request of the portal's user list for this user and company; the
// locale from the system code page: "936" zh_CN, "950" zh_TW, else ch_US.
std::string PortalRequestXml(const std::string& UserID, const std::string& CompanyID,
                             const std::string& SystemCodePage);

// Calls Method at Address through the relay. The answer is read from a
// fresh result file in the temporary folder (made by this call, readable
// only by the user, deleted afterwards) and returned as UTF-8 (an answer in
// GBK bytes is converted). Empty when the relay or its export cannot be
// found; EPortalServiceError when the relay reports a failure.
std::string CallPortalService(const std::string& Address, const std::string& Method,
                              const std::string& Request);

// The relay library to load instead of NetRelay.so beside the module
// (empty: that one). For programs whose relay lives elsewhere, and tests.
void SetNetRelayLibrary(const std::string& Path);

} // namespace kqxr
