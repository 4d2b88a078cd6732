#include "platform/remote/RemoteChannel.h"

#include "platform/remote/FrameIO.h"
#include "platform/remote/Frames.h"
#include "platform/remote/RemoteError.h"
#include "platform/rtl/Exception.h"
#include "platform/variant/Dispatch.h"

namespace vcl {

std::string TRemoteChannel::Where() const {
    return "the application server at " + HostPortText(FSettings.Host, FSettings.Port);
}

// Leaves FOpen set, so the next Call connects again instead of failing for good. Closing also
// discards a late answer, which the next call would otherwise read as its own.
void TRemoteChannel::Lost(const std::string& member, const std::string& text) {
    FSocket.Close();
    throw EOleException(text, member, FSettings.ServerName, RPC_E_DISCONNECTED);
}

// The handshake runs on a local socket that reaches FSocket only after an Opened frame, so a throw
// on the way leaves FSocket closed.
void TRemoteChannel::Connect() {
    FSocket.Close();
    TSocket socket = TSocket::Connect(FSettings.Host, FSettings.Port, FSettings.ConnectTimeout);
    const TDeadline deadline = TDeadline::After(FSettings.ConnectTimeout);
    WriteFrame(socket, EncodeOpen(FSettings.ServerName), deadline);
    std::string payload;
    switch (ReadFrame(socket, payload, FSettings.MaxFrameSize, deadline)) {
    case TFrameRead::Closed:
        throw ESocketError(Where() + " closed the connection while opening \"" +
                               FSettings.ServerName + "\"",
                           0);
    case TFrameRead::TimedOut:
        throw ESocketError(Where() + " did not answer the opening of \"" + FSettings.ServerName +
                               "\" within " + std::to_string(FSettings.ConnectTimeout) + " ms",
                           0);
    case TFrameRead::Frame:
        break;
    }
    if (PeekFrameKind(payload) == TFrameKind::Error) {
        const TAnswerFrame refusal = DecodeAnswer(payload);
        throw EOleException(refusal.Message, refusal.Member, refusal.Source, refusal.Code);
    }
    // An Opened frame is just the version and kind bytes, hence exactly 2.
    if (PeekFrameKind(payload) != TFrameKind::Opened || payload.size() != 2)
        throw EProtocolError(Where() + " answered the opening with an unexpected frame");
    FSocket = std::move(socket);
}

void TRemoteChannel::Open(const TChannelSettings& settings) {
    std::lock_guard<std::mutex> hold(FLock);
    // Cleared first, so that a failed Connect leaves the channel refusing calls until an Open
    // succeeds.
    FOpen = false;
    FSettings = settings;
    Connect();
    FOpen = true;
}

void TRemoteChannel::SetLimits(int connectTimeout, int callTimeout, std::size_t maxFrameSize) {
    std::lock_guard<std::mutex> hold(FLock);
    FSettings.ConnectTimeout = connectTimeout;
    FSettings.CallTimeout = callTimeout;
    FSettings.MaxFrameSize = maxFrameSize;
}

void TRemoteChannel::SetWaitHook(TCallWaitHook hook, int moment) {
    std::lock_guard<std::mutex> hold(FLock);
    FWaitHook = std::move(hook);
    FSettings.WaitMoment = moment;
}

namespace {

// Tells the hook; a failing hook (a window that cannot be painted) must not
// take the call down with it.
void Tell(const TCallWaitHook& hook, TCallWait what) noexcept {
    try {
        hook(what);
    } catch (...) {
    }
}

constexpr int kWaitTick = 100; // ms between two Ticks

} // namespace

bool TRemoteChannel::AwaitAnswer(TDeadline deadline) {
    if (!FWaitHook)
        return true; // ReadFrame waits by itself
    if (FSocket.WaitReadable(deadline.Within(FSettings.WaitMoment)))
        return true;
    if (deadline.Passed())
        return false;
    const TCallWaitHook hook = FWaitHook;
    Tell(hook, TCallWait::Begin);
    bool arrived = false;
    try {
        while (!(arrived = FSocket.WaitReadable(deadline.Within(kWaitTick))) && !deadline.Passed())
            Tell(hook, TCallWait::Tick);
    } catch (...) {
        Tell(hook, TCallWait::End);
        throw;
    }
    Tell(hook, TCallWait::End);
    return arrived;
}

void TRemoteChannel::Close() {
    std::lock_guard<std::mutex> hold(FLock);
    FOpen = false;
    FSocket.Close();
}

bool TRemoteChannel::Connected() const {
    std::lock_guard<std::mutex> hold(FLock);
    return FOpen && FSocket.IsOpen();
}

Variant TRemoteChannel::Call(const std::string& member, TInvokeKind kind,
                             std::vector<Variant>& args) {
    std::lock_guard<std::mutex> hold(FLock);
    if (!FOpen)
        throw EOleException("The connection to the application server is closed", member,
                            FSettings.ServerName, RPC_E_DISCONNECTED);
    if (member.empty())
        throw EOleException("A member name is required", member, FSettings.ServerName,
                            DISP_E_UNKNOWNNAME);
    std::string call;
    try {
        call = EncodeCall(TCallFrame{member, kind, args});
    } catch (const Exception& e) {
        throw EOleException(e.Message(), member, FSettings.ServerName, DISP_E_EXCEPTION);
    }
    bool reconnected = false;
    auto reconnect = [&](const std::string& why) {
        reconnected = true;
        try {
            Connect();
        } catch (const EOleException& e) {
            FSocket.Close();
            if (e.ErrorCode == RPC_E_SERVERCALL_RETRYLATER) // busy: keep the code for the form
                throw EOleException(e.Message(), member, FSettings.ServerName, e.ErrorCode);
            Lost(member, "The connection to " + Where() + " was lost (" + why +
                             ") and could not be made again: " + e.Message());
        } catch (const Exception& e) {
            Lost(member, "The connection to " + Where() + " was lost (" + why +
                             ") and could not be made again: " + e.Message());
        }
    };
    if (!FSocket.IsOpen() || FSocket.PeerGone())
        reconnect(FSocket.IsOpen() ? "closed by the server" : "not connected");
    const TDeadline deadline = TDeadline::After(FSettings.CallTimeout);
    for (;;) {
        try {
            WriteFrame(FSocket, call, deadline);
            break;
        } catch (const ESocketError& e) {
            // Nothing of an unwritten frame was carried out: one more try.
            if (reconnected)
                Lost(member, "Cannot send \"" + member + "\" to " + Where() + ": " + e.Message());
            reconnect(e.Message());
        }
    }
    std::string payload;
    TAnswerFrame answer;
    try {
        const TFrameRead read = AwaitAnswer(deadline)
                                    ? ReadFrame(FSocket, payload, FSettings.MaxFrameSize, deadline)
                                    : TFrameRead::TimedOut;
        switch (read) {
        case TFrameRead::Closed:
            Lost(member, "The connection to " + Where() + " was lost during the call of \"" +
                             member + "\"; it may or may not have been carried out");
        case TFrameRead::TimedOut:
            Lost(member, Where() + " did not answer \"" + member + "\" within " +
                             std::to_string(FSettings.CallTimeout) +
                             " ms; the connection was closed");
        case TFrameRead::Frame:
            break;
        }
        answer = DecodeAnswer(payload);
        if (!answer.IsError && answer.Args.size() != args.size())
            throw EProtocolError("the answer carries " + std::to_string(answer.Args.size()) +
                                 " arguments for " + std::to_string(args.size()));
    } catch (const EOleException&) {
        throw;
    } catch (const Exception& e) {
        Lost(member, "The answer of " + Where() + " to \"" + member +
                         "\" could not be read; the connection was closed: " + e.Message());
    }
    if (answer.IsError)
        throw EOleException(answer.Message, answer.Member.empty() ? member : answer.Member,
                            answer.Source, answer.Code);
    for (std::size_t i = 0; i < args.size(); ++i)
        args[i] = std::move(answer.Args[i]);
    return answer.Value;
}

} // namespace vcl
