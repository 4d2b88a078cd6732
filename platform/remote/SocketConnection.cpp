#include "platform/remote/SocketConnection.h"

#include "platform/remote/RemoteDispatch.h"
#include "platform/remote/RemoteError.h"

#include <cerrno>

namespace vcl {

// FChannel is declared before FRemote and so is initialised first; the dispatch object is built
// over it once and stays the same through every close and reopen.
TSocketConnection::TSocketConnection()
    : FChannel(std::make_shared<TRemoteChannel>()),
      FRemote(std::make_shared<TRemoteDispatch>(FChannel)) {}

// The hook belongs to the component's owner: an automation object that
// outlives the component must not reach it.
TSocketConnection::~TSocketConnection() {
    FChannel->SetWaitHook({});
    FChannel->Close();
}

void TSocketConnection::SetWaitHook(TCallWaitHook hook, int moment) {
    FChannel->SetWaitHook(std::move(hook), moment);
}

void TSocketConnection::Changed() {
    if (FChannel->Connected())
        FChannel->Close();
}

void TSocketConnection::SetHost(const std::string& value) {
    if (value == FSettings.Host)
        return;
    Changed();
    FSettings.Host = value;
}

void TSocketConnection::SetAddress(const std::string& value) {
    if (value == FAddress)
        return;
    Changed();
    FAddress = value;
}

void TSocketConnection::SetPort(int value) {
    if (value == FSettings.Port)
        return;
    Changed();
    FSettings.Port = value;
}

void TSocketConnection::SetServerName(const std::string& value) {
    if (value == FSettings.ServerName)
        return;
    Changed();
    FSettings.ServerName = value;
}

void TSocketConnection::LimitsChanged() {
    FChannel->SetLimits(FSettings.ConnectTimeout, FSettings.CallTimeout, FSettings.MaxFrameSize);
}

void TSocketConnection::SetConnectTimeout(int milliseconds) {
    if (milliseconds == FSettings.ConnectTimeout)
        return;
    FSettings.ConnectTimeout = milliseconds;
    LimitsChanged();
}

void TSocketConnection::SetCallTimeout(int milliseconds) {
    if (milliseconds == FSettings.CallTimeout)
        return;
    FSettings.CallTimeout = milliseconds;
    LimitsChanged();
}

void TSocketConnection::SetMaxFrameSize(std::size_t bytes) {
    if (bytes == FSettings.MaxFrameSize)
        return;
    FSettings.MaxFrameSize = bytes;
    LimitsChanged();
}

bool TSocketConnection::Connected() const { return FChannel->Connected(); }

void TSocketConnection::SetConnected(bool value) {
    if (value)
        Open();
    else
        Close();
}

void TSocketConnection::Open() {
    if (FChannel->Connected())
        return;
    // The address fills in for an empty host in a copy, so Host() still returns what was set.
    TChannelSettings settings = FSettings;
    if (settings.Host.empty())
        settings.Host = FAddress;
    if (settings.Host.empty())
        throw ESocketError("The connection has neither a host nor an address", EINVAL);
    FChannel->Open(settings);
}

void TSocketConnection::Close() { FChannel->Close(); }

Variant TSocketConnection::AppServer() const {
    // A server handed over wins even while the channel is connected; handing over an empty Variant
    // brings the remote object back.
    if (!FLocal.IsEmpty())
        return FLocal;
    return FChannel->Connected() ? FRemote : Variant();
}

void TSocketConnection::SetAppServer(const Variant& server) { FLocal = server; }

} // namespace vcl
