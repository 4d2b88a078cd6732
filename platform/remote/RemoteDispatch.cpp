/*
 * Hands member calls to the shared channel, which puts by-reference results into args.
 */
#include "platform/remote/RemoteDispatch.h"

namespace vcl {

Variant TRemoteDispatch::Invoke(const std::string& member, TInvokeKind kind,
                                std::vector<Variant>& args) {
    return FChannel->Call(member, kind, args);
}

} // namespace vcl
