// The lookup request a control sends to its form (synchronously, with the
// control in LParam): the form opens the lookup for that control as it does
// for F2 on it.
#pragma once

#include "platform/ui/Messages.h"

namespace kqxr {

inline constexpr vcl::Cardinal WM_LOOKUPREQUEST = vcl::WM_USER + 10;

} // namespace kqxr
