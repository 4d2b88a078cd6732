// The remote-data connection a form uses to reach its application server.
//
//     TSocketConnection midas;
//     midas.SetAddress("127.0.0.1");
//     midas.SetPort(211);
//     midas.SetServerName("ReveveVovuzavA.dmReportCounter");
//     midas.Open();                         // ESocketError when unreachable
//     Variant server = midas.AppServer();   // an automation object
//     server.Call("Request", job);
//
// Host (a name) wins over Address (a numeric address) when both are set.
// Changing where the connection goes closes it. A server created in process
// can be handed over with SetAppServer; AppServer then returns it and no
// socket is used. Calls through the object are described in RemoteChannel.h.
#pragma once

#include "platform/remote/RemoteChannel.h"
#include "platform/variant/Variant.h"

#include <memory>
#include <string>

namespace vcl {

class TSocketConnection {
public:
    TSocketConnection();
    ~TSocketConnection();
    TSocketConnection(const TSocketConnection&) = delete;
    TSocketConnection& operator=(const TSocketConnection&) = delete;

    const std::string& Host() const { return FSettings.Host; }
    void SetHost(const std::string& value);
    const std::string& Address() const { return FAddress; }
    void SetAddress(const std::string& value);
    int Port() const { return FSettings.Port; }
    void SetPort(int value);
    const std::string& ServerName() const { return FSettings.ServerName; }
    void SetServerName(const std::string& value);
    int ConnectTimeout() const { return FSettings.ConnectTimeout; }
    void SetConnectTimeout(int milliseconds);
    // kDefaultCallTimeout (30 s) unless set; 0: a call waits as long as the
    // server takes.
    int CallTimeout() const { return FSettings.CallTimeout; }
    void SetCallTimeout(int milliseconds);
    std::size_t MaxFrameSize() const { return FSettings.MaxFrameSize; }
    void SetMaxFrameSize(std::size_t bytes);

    // Told of answers slower than moment ms (RemoteChannel.h); empty: none.
    void SetWaitHook(TCallWaitHook hook, int moment = kDefaultWaitMoment);

    bool Connected() const;
    void SetConnected(bool value);
    // ESocketError (no host, unreachable, time-out) or EOleException (the
    // server does not serve ServerName, or is busy: ErrorCode
    // RPC_E_SERVERCALL_RETRYLATER); nothing when already connected.
    void Open();
    void Close();

    // The server: the object handed over, else the remote object while
    // connected, else Unassigned.
    Variant AppServer() const;
    void SetAppServer(const Variant& server);

private:
    void Changed();       // closes a connection made with the old address
    void LimitsChanged(); // hands time-outs and the frame limit to the channel

    TChannelSettings FSettings; // Host here is the Host property
    std::string FAddress;
    std::shared_ptr<TRemoteChannel> FChannel;
    Variant FRemote;  // the object over FChannel, made once
    Variant FLocal;   // handed over by SetAppServer
};

} // namespace vcl
