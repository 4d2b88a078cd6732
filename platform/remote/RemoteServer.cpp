#include "platform/remote/RemoteServer.h"

#include "platform/remote/FrameIO.h"
#include "platform/remote/Frames.h"
#include "platform/remote/RemoteError.h"
#include "platform/rtl/Exception.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace vcl {

TRemoteServer::TRemoteServer(TFactory factory)
    : FFactory(std::move(factory)), FMaxFrameSize(kDefaultMaxFrameSize) {
    if (!FFactory)
        throw EInvalidOperation("TRemoteServer needs a factory");
}

// Delegates with a factory that ignores the name and shares the one object. Connections run on
// their own threads, so FSerialize makes Answer take FCallLock around each call; objects from the
// other constructor get no such lock.
TRemoteServer::TRemoteServer(std::shared_ptr<IDispatch> object)
    : TRemoteServer([object](const std::string&) { return object; }) {
    if (!object)
        throw EInvalidOperation("TRemoteServer needs an object to serve");
    FSerialize = true;
}

TRemoteServer::~TRemoteServer() { Stop(); }

void TRemoteServer::SetLog(TLog log) {
    std::lock_guard<std::mutex> hold(FLogLock);
    FLog = std::move(log);
}

void TRemoteServer::Log(const std::string& line) const {
    TLog log;
    {
        // The function is copied so that it runs without FLogLock held; several threads may
        // therefore be inside it at once.
        std::lock_guard<std::mutex> hold(FLogLock);
        log = FLog;
    }
    if (log)
        log(line);
}

void TRemoteServer::Start(const std::string& host, int port) {
    if (Active())
        throw EInvalidOperation("The server is already listening on " + HostPortText(FHost, FPort));
    TSocket listener = TSocket::Listen(host, port);
    if (::pipe2(FWake, O_CLOEXEC | O_NONBLOCK) != 0)
        throw ESocketError("pipe2", errno);
    FHost = host;
    FPort = listener.LocalPort();
    FListener = std::move(listener);
    FAcceptThread = std::thread([this] { AcceptLoop(); });
}

// Must not run on a serving thread, which would have to join itself. A call already inside the
// object is not interrupted: Stop waits until it returns.
void TRemoteServer::Stop() {
    if (!Active())
        return;
    const char stop = 1;
    if (::write(FWake[1], &stop, 1) < 0) {
        // The pipe is ours and empty: this cannot fail in practice.
    }
    FAcceptThread.join();
    {
        // Serve sets Done and closes its socket under this same lock, so a handle not yet Done
        // still belongs to its connection and not to a later descriptor with the same number.
        std::lock_guard<std::mutex> hold(FLock);
        for (TConnection& c : FConnections)
            if (!c.Done)
                ::shutdown(c.Handle, SHUT_RDWR);
    }
    Reap(true);
    FListener.Close();
    ::close(FWake[0]);
    ::close(FWake[1]);
    FWake[0] = FWake[1] = -1;
}

// Threads are joined outside FLock because an unfinished Serve needs that lock to end. Splicing
// moves list nodes without relocating them, so the pointer each Serve holds stays valid.
void TRemoteServer::Reap(bool all) {
    std::list<TConnection> finished;
    {
        std::lock_guard<std::mutex> hold(FLock);
        for (auto it = FConnections.begin(); it != FConnections.end();) {
            auto next = std::next(it);
            if (all || it->Done)
                finished.splice(finished.end(), FConnections, it);
            it = next;
        }
    }
    for (TConnection& c : finished)
        c.Thread.join();
}

namespace {

constexpr std::size_t kMaxRefused = 64; // refusals drained at one time
constexpr int kRefusalLinger = 2000;     // ms a refused client has to read its answer

} // namespace

void TRemoteServer::Refuse(TSocket socket, std::list<TRefused>& refused) {
    const int limit = FMaxConnections;
    const std::string text = "The application server is busy: " + std::to_string(limit) +
                             " connections are open; try again later";
    try {
        // A few bytes into an empty socket buffer: this does not wait.
        WriteFrame(socket, EncodeAnswer({true, {}, {}, {}, {}, RPC_E_SERVERCALL_RETRYLATER, text}),
                   TDeadline::After(100));
        socket.ShutdownWrite();
    } catch (const std::exception&) {
        return; // the client is gone already
    }
    if (refused.size() >= kMaxRefused)
        refused.pop_front(); // the oldest has had its time
    refused.push_back({std::move(socket), TDeadline::After(kRefusalLinger)});
}

void TRemoteServer::Drain(std::list<TRefused>& refused, const pollfd* polled) {
    char scratch[4096];
    std::size_t i = 0;
    for (auto it = refused.begin(); it != refused.end(); ++i) {
        bool done = it->Until.PollTimeout() == 0;
        if (!done && polled[i].revents) {
            try {
                const long n = it->Socket.Receive(scratch, sizeof scratch, TDeadline::After(1));
                done = n == 0 || polled[i].revents & (POLLERR | POLLHUP | POLLNVAL);
            } catch (const ESocketError&) {
                done = true; // reset by the client: nothing left to wait for
            }
        }
        it = done ? refused.erase(it) : std::next(it);
    }
}

void TRemoteServer::AcceptLoop() {
    std::list<TRefused> refused;
    std::vector<pollfd> p;
    // A flood of refusals makes one log line a second, not one each.
    int unreported = 0;
    TDeadline nextReport;
    for (;;) {
        p.assign({{FListener.Handle(), POLLIN, 0}, {FWake[0], POLLIN, 0}});
        int wait = -1;
        for (const TRefused& r : refused) {
            p.push_back({r.Socket.Handle(), POLLIN, 0});
            const int left = r.Until.PollTimeout();
            wait = wait < 0 || left < wait ? left : wait;
        }
        if (::poll(p.data(), p.size(), wait) < 0) {
            if (errno == EINTR)
                continue;
            Log("accept loop: poll failed (" + std::to_string(errno) + "); stopped");
            return;
        }
        if (p[1].revents)
            return;
        Drain(refused, p.data() + 2);
        if (!p[0].revents)
            continue;
        TSocket socket;
        try {
            socket = FListener.Accept();
        } catch (const ESocketError& e) {
            // For example out of descriptors: the pending connection stays
            // pending, so pause instead of spinning on it.
            Log(e.Message());
            refused.clear();
            pollfd wake{FWake[0], POLLIN, 0};
            if (::poll(&wake, 1, 100) > 0)
                return;
            continue;
        }
        if (!socket.IsOpen())
            continue;
        Reap(false);
        std::lock_guard<std::mutex> hold(FLock);
        if (static_cast<int>(FConnections.size()) >= FMaxConnections) {
            ++unreported;
            if (!nextReport.IsSet() || nextReport.Passed()) {
                Log("connection refused as busy (" + std::to_string(unreported) +
                    " since the last such line): " + std::to_string(FConnections.size()) +
                    " connections open, the limit is " + std::to_string(FMaxConnections));
                unreported = 0;
                nextReport = TDeadline::After(1000);
            }
            Refuse(std::move(socket), refused);
            continue;
        }
        TConnection& c = FConnections.emplace_back();
        c.Id = FNextId++;
        c.Handle = socket.Handle();
        c.Thread = std::thread(
            [this, connection = &c, s = std::move(socket)]() mutable { Serve(connection, std::move(s)); });
    }
}

std::string TRemoteServer::Answer(IDispatch& object, std::string_view payload) {
    TCallFrame call = DecodeCall(payload); // EProtocolError ends the connection
    TAnswerFrame answer;
    // EncodeAnswer is inside the try so that a result it cannot encode reaches the client as an
    // Error instead of ending the connection.
    try {
        std::unique_lock<std::mutex> serialized(FCallLock, std::defer_lock);
        if (FSerialize)
            serialized.lock();
        answer.Value = DispatchInvoke(&object, call.Member, call.Kind, call.Args);
        answer.Args = std::move(call.Args);
        return EncodeAnswer(answer);
    } catch (const EOleException& e) {
        return EncodeAnswer({true, {}, {}, e.Member.empty() ? call.Member : e.Member, e.Source,
                             e.ErrorCode, e.Message()});
    } catch (const Exception& e) {
        return EncodeAnswer({true, {}, {}, call.Member, e.ClassName(), DISP_E_EXCEPTION,
                             e.Message()});
    } catch (const std::exception& e) {
        return EncodeAnswer({true, {}, {}, call.Member, {}, DISP_E_EXCEPTION, e.what()});
    }
}

void TRemoteServer::Serve(TConnection* connection, TSocket socket) {
    const std::string who = "connection " + std::to_string(connection->Id);
    const std::size_t maxFrame = FMaxFrameSize;
    const int frameTimeout = FFrameTimeout;
    const int firstTimeout = FFirstFrameTimeout;
    const int idleTimeout = FIdleTimeout;
    std::string payload;
    try {
        const TFrameRead first =
            ReadFrame(socket, payload, maxFrame, TDeadline::After(firstTimeout), frameTimeout);
        if (first == TFrameRead::TimedOut)
            Log(who + " closed: no Open within " + std::to_string(firstTimeout) + " ms");
        if (first == TFrameRead::Frame) {
            const std::string name = DecodeOpen(payload);
            std::shared_ptr<IDispatch> object;
            std::string refusal;
            try {
                object = FFactory(name);
                if (!object)
                    refusal = "The server does not serve \"" + name + "\"";
            } catch (const std::exception& e) {
                refusal = "Creating \"" + name + "\" failed: " + e.what();
            }
            if (!object) {
                WriteFrame(socket, EncodeAnswer({true, {}, {}, {}, name, CO_E_CLASSSTRING, refusal}),
                           TDeadline::After(frameTimeout));
                Log(who + ": " + refusal);
            } else {
                WriteFrame(socket, EncodeOpened(), TDeadline::After(frameTimeout));
                TFrameRead next;
                while ((next = ReadFrame(socket, payload, maxFrame, TDeadline::After(idleTimeout),
                                         frameTimeout)) == TFrameRead::Frame)
                    WriteFrame(socket, Answer(*object, payload), TDeadline::After(frameTimeout));
                if (next == TFrameRead::TimedOut)
                    Log(who + " closed: idle for " + std::to_string(idleTimeout) + " ms");
            }
        }
    } catch (const std::exception& e) {
        Log(who + " closed: " + e.what());
    }
    std::lock_guard<std::mutex> hold(FLock);
    connection->Done = true;
    socket.Close();
}

} // namespace vcl
