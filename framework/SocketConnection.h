// TSocketConnection: the form's connection component to its application
// server over the platform's remote-data socket client (or to a server
// object created in process and handed over with SetAppServer).
#pragma once

#include "framework/DispatchConnection.h"
#include "platform/remote/SocketConnection.h"

#include <string>

namespace kqxr {

class TSimpleObjectBroker;

class TSocketConnection : public TDispatchConnection {
    VCL_CLASS(TSocketConnection, TDispatchConnection)

public:
    explicit TSocketConnection(vcl::TComponent* owner);
    ~TSocketConnection() override;

    const std::string& Address() const { return FClient.Address(); }
    void SetAddress(const std::string& value) { FClient.SetAddress(value); }
    const std::string& Host() const { return FClient.Host(); }
    void SetHost(const std::string& value) { FClient.SetHost(value); }
    int Port() const { return FClient.Port(); }
    void SetPort(int value) { FClient.SetPort(value); }
    bool SupportCallbacks() const { return FSupportCallbacks; }
    void SetSupportCallbacks(bool value) { FSupportCallbacks = value; }
    TSimpleObjectBroker* ObjectBroker() const { return FObjectBroker; }
    void SetObjectBroker(TSimpleObjectBroker* value);
    int ConnectTimeout() const { return FClient.ConnectTimeout(); }
    void SetConnectTimeout(int ms) { FClient.SetConnectTimeout(ms); }
    // ms an answer may take (30 s unless set; the start-up sets it from the
    // client configuration).
    int CallTimeout() const { return FClient.CallTimeout(); }
    void SetCallTimeout(int ms) { FClient.SetCallTimeout(ms); }
    // Told of answers slower than a moment (platform/remote/RemoteChannel.h).
    void SetWaitHook(vcl::TCallWaitHook hook) { FClient.SetWaitHook(std::move(hook)); }

    const std::string& ServerName() const override { return FClient.ServerName(); }
    void SetServerName(const std::string& value) override { FClient.SetServerName(value); }
    bool Connected() const override { return FClient.Connected(); }
    // ESocketError or EOleException when the server cannot be reached.
    void Open() override { FClient.Open(); }
    void Close() override { FClient.Close(); }
    vcl::Variant AppServer() const override { return FClient.AppServer(); }
    void SetAppServer(const vcl::Variant& server) override { FClient.SetAppServer(server); }

protected:
    void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

private:
    vcl::TSocketConnection FClient;
    bool FSupportCallbacks = true;
    TSimpleObjectBroker* FObjectBroker = nullptr;
};

} // namespace kqxr
