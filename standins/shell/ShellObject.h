// The base of the shell's automation objects: a member table
// (TDispatchObject) whose every call is reported to an observer.
#pragma once

#include "standins/shell/HostCall.h"

#include "platform/variant/DispatchObject.h"

#include <string>

namespace kqxr {

class TShellObject : public vcl::TDispatchObject {
public:
    // objectName: how the transcript names the object ("Com_Counter").
    TShellObject(std::string oleClassName, std::string objectName);

    const std::string& ObjectName() const { return FObjectName; }
    void SetCallObserver(THostCallObserver observer) { FObserver = std::move(observer); }

    vcl::Variant Invoke(const std::string& member, vcl::TInvokeKind kind, Args& args) override;

private:
    std::string FObjectName;
    THostCallObserver FObserver;
};

} // namespace kqxr
