// One call into the shell's host object or a service, as the observer of
// the shell sees it once the call is over: the arguments as the callee left
// them (arguments are passed by reference), and the result or the error.
#pragma once

#include "platform/variant/Variant.h"

#include <functional>
#include <string>
#include <vector>

namespace kqxr {

struct THostCall {
    std::string Object;              // "Host", "Com_Counter", "Com_Validator", "Com_F2Window"
    std::string Member;              // as the caller named it
    vcl::TInvokeKind Kind = vcl::TInvokeKind::Method;
    std::vector<vcl::Variant> Args;  // a property write: the new value
    vcl::Variant Result;             // Empty after a failure
    bool Failed = false;
    std::string Error;               // the failure's message
};

// Runs after each call, before its result or error reaches the caller. An
// exception it throws reaches the caller instead.
using THostCallObserver = std::function<void(const THostCall& call)>;

// One transcript line (no line break):
//   {"event":"host_call","object":O,"member":M,"args":[...],"result":V}
// with "error":"text" in place of "result" after a failure. Values are in
// their Variant JSON form; a value that has none (a text that is not valid
// UTF-8) is written {"unwritable":"why"}.
std::string HostCallToJson(const THostCall& call);

} // namespace kqxr
