// The portal's web service as the relay reaches it in process: it answers
// the one method it knows, "PORTAL.getAllUser", with the portal's users.
//
// The users come from the file named by VKR_PORTAL_USERS (UTF-8, one user
// a line: id, a tab, the name; blank lines and lines starting with "#" are
// skipped), else from a small built-in list. Nothing in a request decides
// what is read or run: the request is only checked for its shape and its
// user. Every value in an answer is escaped.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace netrelay {

using TPortalUsers = std::vector<std::pair<std::string, std::string>>;

// The users the portal knows (see above).
TPortalUsers LoadPortalUsers();

// The answer to Method with Request: a Status element (code "0", or "1"
// unknown method, "2" malformed request, "3" no user named) and, for the
// user list, one Record per user with the Fields "Id" and "Name".
std::string PortalRespond(const std::string& Method, const std::string& Request,
                          const TPortalUsers& Users);

} // namespace netrelay
