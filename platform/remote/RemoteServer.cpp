/*
 * Runs one accept thread and a thread for each connection it takes. AcceptLoop waits on the
 * listener and a wake pipe, joins finished threads and starts Serve, which reads the Open frame,
 * gets an object from the factory and then alternates between reading a call and writing what
 * Answer makes of it. FLock guards the connection list and the Done flags. Stop depends on its
 * order: end the accept thread so that the list stops growing, shut down the sockets, join the
 * threads, then close the listener and the pipe.
 */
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

void TRemoteServer::AcceptLoop() {
    for (;;) {
        pollfd p[2] = {{FListener.Handle(), POLLIN, 0}, {FWake[0], POLLIN, 0}};
        if (::poll(p, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            Log("accept loop: poll failed (" + std::to_string(errno) + "); stopped");
            return;
        }
        if (p[1].revents)
            return;
        TSocket socket;
        try {
            socket = FListener.Accept();
        } catch (const ESocketError& e) {
            // For example out of descriptors: the pending connection stays
            // pending, so pause instead of spinning on it.
            Log(e.Message());
            // The pause is a wait on the wake pipe, so Stop need not sit out the 100 ms.
            pollfd wake{FWake[0], POLLIN, 0};
            if (::poll(&wake, 1, 100) > 0)
                return;
            continue;
        }
        if (!socket.IsOpen())
            continue;
        // Finished threads leave the list before the count is taken: with a limit of 64 and 64
        // still listed, the next connection is turned away.
        Reap(false);
        std::lock_guard<std::mutex> hold(FLock);
        if (static_cast<int>(FConnections.size()) >= FMaxConnections) {
            Log("connection refused: " + std::to_string(FMaxConnections) + " connections open");
            continue; // socket closes here
        }
        TConnection& c = FConnections.emplace_back();
        c.Id = FNextId++;
        // Read before the lambda takes the socket over; Id and Handle are both set before the
        // thread starts.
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
    std::string payload;
    try {
        if (ReadFrame(socket, payload, maxFrame, TDeadline::Never(), frameTimeout) ==
            TFrameRead::Frame) {
            const std::string name = DecodeOpen(payload);
            std::shared_ptr<IDispatch> object;
            std::string refusal;
            try {
                // Runs on the connection's own thread, so the factory can be called concurrently.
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
                while (ReadFrame(socket, payload, maxFrame, TDeadline::Never(), frameTimeout) ==
                       TFrameRead::Frame)
                    WriteFrame(socket, Answer(*object, payload), TDeadline::After(frameTimeout));
            }
        }
    } catch (const std::exception& e) {
        Log(who + " closed: " + e.what());
    }
    // This connection's hold on the object has already ended, so a destructor it triggers does not
    // run under FLock.
    std::lock_guard<std::mutex> hold(FLock);
    connection->Done = true;
    socket.Close();
}

} // namespace vcl
