// The server end of the remote-data protocol: accepts connections on a TCP
// address and serves each one, on a thread of its own, by invoking the
// object the factory makes for the server name the client opens.
//
//     TRemoteServer server([](const std::string& name) { return MakeObject(name); });
//     server.Start("127.0.0.1", 0);   // port 0: the system picks one
//     int port = server.Port();
//     ...
//     server.Stop();                   // closes every connection, joins its thread
//
// A factory answering nullptr refuses the name (the client gets an Error
// frame). Each connection keeps its object until it ends. A malformed,
// oversized or stalled frame (FrameTimeout once a frame has begun) closes
// that connection only, and so does silence: no Open within
// FirstFrameTimeout, no call within IdleTimeout. A connection beyond
// MaxConnections gets an Error frame with RPC_E_SERVERCALL_RETRYLATER and is
// closed. Lines about such events go to the log function, if one is set.
#pragma once

#include "platform/remote/Socket.h"
#include "platform/variant/Dispatch.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct pollfd;

namespace vcl {

class TRemoteServer {
public:
    using TFactory = std::function<std::shared_ptr<IDispatch>(const std::string& serverName)>;
    using TLog = std::function<void(const std::string& line)>;

    explicit TRemoteServer(TFactory factory);
    // One object for every connection and server name; its calls are serialized.
    explicit TRemoteServer(std::shared_ptr<IDispatch> object);
    ~TRemoteServer();
    TRemoteServer(const TRemoteServer&) = delete;
    TRemoteServer& operator=(const TRemoteServer&) = delete;

    // Settings may change while running; they apply to connections accepted
    // afterwards.
    void SetMaxFrameSize(std::size_t bytes) { FMaxFrameSize = bytes; }
    void SetMaxConnections(int count) { FMaxConnections = count; }
    void SetFrameTimeout(int milliseconds) { FFrameTimeout = milliseconds; }
    // The Open must arrive this soon after connecting (<= 0: no limit).
    void SetFirstFrameTimeout(int milliseconds) { FFirstFrameTimeout = milliseconds; }
    // A connection without a call for this long is closed (<= 0: never).
    void SetIdleTimeout(int milliseconds) { FIdleTimeout = milliseconds; }
    void SetLog(TLog log);

    // ESocketError when the address cannot be bound; EInvalidOperation when running.
    void Start(const std::string& host = "127.0.0.1", int port = 211);
    void Stop();
    bool Active() const { return FListener.IsOpen(); }
    const std::string& Host() const { return FHost; }
    int Port() const { return FPort; } // the bound port

private:
    struct TConnection {
        int Id = 0;
        int Handle = -1;    // shut down by Stop while not Done
        bool Done = false;  // guarded by FLock
        std::thread Thread;
    };

    // A refused connection: its Error frame is sent and its input drained
    // until the client closes or Until passes, so that closing it does not
    // reset the connection before the client has read the refusal.
    struct TRefused {
        TSocket Socket;
        TDeadline Until;
    };

    void AcceptLoop();
    void Refuse(TSocket socket, std::list<TRefused>& refused);
    static void Drain(std::list<TRefused>& refused, const pollfd* polled);
    void Serve(TConnection* connection, TSocket socket);
    std::string Answer(IDispatch& object, std::string_view payload);
    void Reap(bool all); // joins finished threads (all: every thread)
    void Log(const std::string& line) const;

    TFactory FFactory;
    bool FSerialize = false;
    std::mutex FCallLock; // serializes calls when FSerialize
    std::atomic<std::size_t> FMaxFrameSize;
    std::atomic<int> FMaxConnections{1000};
    std::atomic<int> FFrameTimeout{30000};
    std::atomic<int> FFirstFrameTimeout{10000};
    std::atomic<int> FIdleTimeout{600000};
    mutable std::mutex FLogLock;
    TLog FLog;

    std::string FHost;
    int FPort = 0;
    TSocket FListener;
    int FWake[2] = {-1, -1}; // a pipe that ends the accept loop
    std::thread FAcceptThread;
    std::mutex FLock;
    std::list<TConnection> FConnections;
    int FNextId = 1;
};

} // namespace vcl
