// The automation interface: an object whose members are invoked by name.
//
// Every outside object of the module (the shell's host object and services,
// the application server, the queue manager, the browser) is reached through
// this one interface, late bound. Arguments are passed by reference: the
// callee may change them and the caller sees the change.
#pragma once

#include "platform/variant/Variant.h"

#include <memory>
#include <string>
#include <vector>

namespace vcl {

class IDispatch : public std::enable_shared_from_this<IDispatch> {
public:
    virtual ~IDispatch() = default;

    // Invokes member (a method, a property read or a property write; a write
    // carries the new value as the last element of args). Raises
    // EOleException with the member and the error text on failure.
    virtual Variant Invoke(const std::string& member, TInvokeKind kind,
                           std::vector<Variant>& args) = 0;
};

// Error codes carried by EOleException::ErrorCode.
constexpr int DISP_E_MEMBERNOTFOUND = static_cast<int>(0x80020003u);
constexpr int DISP_E_UNKNOWNNAME = static_cast<int>(0x80020006u);
constexpr int DISP_E_EXCEPTION = static_cast<int>(0x80020009u);
constexpr int DISP_E_BADPARAMCOUNT = static_cast<int>(0x8002000Eu);
constexpr int CO_E_CLASSSTRING = static_cast<int>(0x800401F3u);

// Invokes member of object the way every late-bound call does: a missing
// object raises EVariantError; any failure of the callee reaches the caller
// as EOleException naming the member (an EOleException passes unchanged,
// other exceptions keep their message).
Variant DispatchInvoke(IDispatch* object, const std::string& member, TInvokeKind kind,
                       std::vector<Variant>& args);

} // namespace vcl
