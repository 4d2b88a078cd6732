// The client end of one remote-data connection, shared by the connection
// component and the automation objects it hands out, so that an object
// outliving its component fails cleanly instead of dangling.
//
// Calls are serialized. A call that finds the connection dead (closed by the
// server, or never made) connects once more before sending; a call whose
// frame could not be written is sent once more on the new connection. A
// connection lost after the call went out is not retried: the server may
// have carried the call out. Every failure raises EOleException naming the
// member, with the server name as Source and RPC_E_DISCONNECTED as code for
// a connection problem (RPC_E_SERVERCALL_RETRYLATER when a reconnect finds
// the server busy).
#pragma once

#include "platform/remote/Socket.h"
#include "platform/variant/Variant.h"

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace vcl {

// A call's answer is waited for this long unless the connection says otherwise.
constexpr int kDefaultCallTimeout = 30000;

struct TChannelSettings {
    std::string Host;       // a name or a numeric address
    int Port = 211;
    std::string ServerName; // the class the server is to serve (its ProgID)
    int ConnectTimeout = 5000; // ms, for connecting and the Open answer
    int CallTimeout = kDefaultCallTimeout; // ms to wait for an answer; 0: as long as it takes
    std::size_t MaxFrameSize = std::size_t{16} << 20;
};

class TRemoteChannel {
public:
    // Connects and opens the server (ESocketError, EProtocolError, or
    // EOleException with the server's refusal); the settings stay for
    // reconnecting.
    void Open(const TChannelSettings& settings);
    // Time-outs and the frame limit for the calls from now on.
    void SetLimits(int connectTimeout, int callTimeout, std::size_t maxFrameSize);
    // Closes; later calls fail until the next Open.
    void Close();
    bool Connected() const;

    Variant Call(const std::string& member, TInvokeKind kind, std::vector<Variant>& args);

private:
    void Connect();          // with FSettings, into FSocket
    std::string Where() const;
    [[noreturn]] void Lost(const std::string& member, const std::string& text);

    mutable std::mutex FLock;
    TChannelSettings FSettings;
    TSocket FSocket;
    bool FOpen = false; // Open was called and Close was not
};

} // namespace vcl
