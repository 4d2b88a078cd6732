// Catalogue messages of this port's own, beyond the suite's numbers: the
// texts are in the message catalogue (data/company/messages.sql.inc) and
// docs/messages.md lists them.
#pragma once

namespace kqxr {

// The application server refused the connection because it serves as many
// as it may ("the application server is busy"); not a client setting.
constexpr const char* kServerBusyMessage = "E;900001";

} // namespace kqxr
