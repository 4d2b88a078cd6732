// A notice to a portal user (recipient type "5") through the portal relay
// the recipients dialog uses: the relay library NetRelay.so named by the
// server configuration ([Jobs] NetRelay, a file path), its export
// NetRelayFx(address, "PORTAL.sendMessage", request, result file), the
// portal's address from the company settings (CompanySetting.h:
// "StartupPortal" "Y", "Portal WS"). The request is the portal's request
// XML (the user, the company) with a RequestContent element
// <Message to="user" subject="...">text</Message>; the portal answers a
// Status element whose code "0" means delivered.
#pragma once

#include "standins/appserver/JobQueue.h"

#include <string>

namespace kqxr {

struct TJobRunnerSite;

// The portal's address when the company settings say the portal is in use;
// "" otherwise (no table, not switched on, no address).
std::string PortalAddressInUse(TJobQueue& queue);

// "" when the portal took the message, else why not.
std::string SendPortalNotice(const TJobRunnerSite& site, const std::string& address,
                             const std::string& company, const std::string& user,
                             const std::string& subject, const std::string& text);

} // namespace kqxr
