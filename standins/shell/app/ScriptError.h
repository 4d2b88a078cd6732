// A script step that cannot run: a malformed step, an unknown component or
// key name, an operation the state does not allow. The runner reports it
// as an "error" event and goes on with the next step.
#pragma once

#include "platform/rtl/Exception.h"

namespace kqxr::shell {

using vcl::Exception;

VCL_DECLARE_EXCEPTION(EScriptError, Exception);

} // namespace kqxr::shell
