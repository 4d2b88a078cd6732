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
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace vcl {

// A call's answer is waited for this long unless the connection says otherwise.
constexpr int kDefaultCallTimeout = 30000;
// An answer that takes longer than this is told to the wait hook.
constexpr int kDefaultWaitMoment = 500;

// What a call's wait hook hears: Begin once the answer has taken longer than
// the moment, Tick about every 100 ms after that, End when the answer came
// or the call failed. A hook can show a waiting window and repaint it; it
// runs on the calling thread, inside the call, and must not call the server.
enum class TCallWait { Begin, Tick, End };
using TCallWaitHook = std::function<void(TCallWait)>;

struct TChannelSettings {
    std::string Host;       // a name or a numeric address
    int Port = 211;
    std::string ServerName; // the class the server is to serve (its ProgID)
    int ConnectTimeout = 5000; // ms, for connecting and the Open answer
    int CallTimeout = kDefaultCallTimeout; // ms to wait for an answer; 0: as long as it takes
    std::size_t MaxFrameSize = std::size_t{16} << 20;
    int WaitMoment = kDefaultWaitMoment; // ms before the wait hook hears Begin
};

class TRemoteChannel {
public:
    // Connects and opens the server (ESocketError, EProtocolError, or
    // EOleException with the server's refusal); the settings stay for
    // reconnecting.
    void Open(const TChannelSettings& settings);
    // Time-outs and the frame limit for the calls from now on.
    void SetLimits(int connectTimeout, int callTimeout, std::size_t maxFrameSize);
    // The hook told of slow answers (empty: none); moment in ms.
    void SetWaitHook(TCallWaitHook hook, int moment = kDefaultWaitMoment);
    // Closes; later calls fail until the next Open.
    void Close();
    bool Connected() const;

    Variant Call(const std::string& member, TInvokeKind kind, std::vector<Variant>& args);

private:
    void Connect();          // with FSettings, into FSocket
    // Waits for the answer's first byte, telling the hook when that takes
    // longer than the moment; false when the deadline passed first.
    bool AwaitAnswer(TDeadline deadline);
    std::string Where() const;
    [[noreturn]] void Lost(const std::string& member, const std::string& text);

    mutable std::mutex FLock;
    TChannelSettings FSettings;
    TSocket FSocket;
    bool FOpen = false; // Open was called and Close was not
    TCallWaitHook FWaitHook;
};

} // namespace vcl
