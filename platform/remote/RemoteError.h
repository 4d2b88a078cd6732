// Failures of the remote-data connection: bytes that break the wire format,
// and a socket that cannot be opened, written or read.
#pragma once

#include "platform/rtl/Exception.h"

namespace vcl {

// Incoming data that is not a well-formed frame: too large, truncated, or
// not what the protocol allows at that point. The connection is closed.
VCL_DECLARE_EXCEPTION(EProtocolError, Exception);

// A socket operation failed; ErrorCode is the system's errno (0 for a time-out).
class ESocketError : public Exception {
public:
    ESocketError(std::string message, int errorCode)
        : Exception(std::move(message)), ErrorCode(errorCode) {}
    std::string ClassName() const override { return "ESocketError"; }
    int ErrorCode;
};

// EOleException::ErrorCode of a call that could not reach the server.
constexpr int RPC_E_DISCONNECTED = static_cast<int>(0x80010108u);
// Code of the refusal a server sends when it serves as many connections as
// it may: the client is to try again later.
constexpr int RPC_E_SERVERCALL_RETRYLATER = static_cast<int>(0x8001010Au);

} // namespace vcl
