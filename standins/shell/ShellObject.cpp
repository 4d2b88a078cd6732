/*
 * Wraps the member dispatch of the base class so that an observer sees each finished call. Success
 * and failure both lead through the observer before the caller hears of them.
 */
#include "standins/shell/ShellObject.h"

#include "platform/rtl/Exception.h"

namespace kqxr {

TShellObject::TShellObject(std::string oleClassName, std::string objectName)
    : TDispatchObject(std::move(oleClassName)), FObjectName(std::move(objectName)) {}

vcl::Variant TShellObject::Invoke(const std::string& member, vcl::TInvokeKind kind, Args& args) {
    // Without an observer no THostCall is built and nothing is copied.
    if (!FObserver)
        return TDispatchObject::Invoke(member, kind, args);
    THostCall call;
    call.Object = FObjectName;
    call.Member = member;
    call.Kind = kind;
    vcl::Variant result;
    try {
        result = TDispatchObject::Invoke(member, kind, args);
    } catch (const vcl::EOleException& e) {
        // TDispatchObject turns every failure into EOleException.
        call.Args = args;
        call.Failed = true;
        call.Error = e.Message();
        FObserver(call);
        throw;
    }
    // Taken after the call, since the callee may have changed its arguments.
    call.Args = args;
    call.Result = result;
    FObserver(call);
    return result;
}

} // namespace kqxr
