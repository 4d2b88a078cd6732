// The automation object a socket connection hands out: every member call
// travels to the remote server through the shared channel.
#pragma once

#include "platform/remote/RemoteChannel.h"
#include "platform/variant/Dispatch.h"

#include <memory>

namespace vcl {

class TRemoteDispatch : public IDispatch {
public:
    explicit TRemoteDispatch(std::shared_ptr<TRemoteChannel> channel)
        : FChannel(std::move(channel)) {}

    Variant Invoke(const std::string& member, TInvokeKind kind, std::vector<Variant>& args) override;

private:
    std::shared_ptr<TRemoteChannel> FChannel;
};

} // namespace vcl
