// A TCP socket: connecting with a time-out, listening, accepting, and
// reading and writing with deadlines. The descriptor is non-blocking and
// close-on-exec; writes never raise SIGPIPE. Failures raise ESocketError with
// the address and the system's text.
#pragma once

#include "platform/remote/Deadline.h"

#include <cstddef>
#include <string>

namespace vcl {

class TSocket {
public:
    TSocket() = default;
    explicit TSocket(int handle) : FHandle(handle) {}
    TSocket(TSocket&& other) noexcept : FHandle(other.FHandle) { other.FHandle = -1; }
    TSocket& operator=(TSocket&& other) noexcept;
    TSocket(const TSocket&) = delete;
    TSocket& operator=(const TSocket&) = delete;
    ~TSocket() { Close(); }

    // Tries every address the host resolves to; timeoutMs <= 0 waits as long
    // as the system does.
    static TSocket Connect(const std::string& host, int port, int timeoutMs);
    // Bound with address reuse, so that a restarted server gets its port back.
    static TSocket Listen(const std::string& host, int port, int backlog = 64);

    int Handle() const { return FHandle; }
    bool IsOpen() const { return FHandle >= 0; }
    void Close() noexcept;
    // Ends both directions; a thread blocked on this socket wakes up.
    void Shutdown() noexcept;
    // Ends the sending direction: the peer reads the end of the stream.
    void ShutdownWrite() noexcept;
    int LocalPort() const;

    // An accepted connection, or a closed socket when none is pending.
    TSocket Accept();
    // Writes everything by the deadline (ErrorCode 0 on a time-out).
    void SendAll(const char* data, std::size_t size, TDeadline deadline);
    // Reads at least one byte by the deadline: the count, 0 at the end of the
    // stream, or -1 on a time-out.
    long Receive(char* buffer, std::size_t size, TDeadline deadline);
    // Something can be read (data, the end of the stream, an error) before
    // the deadline; false when it passed first.
    bool WaitReadable(TDeadline deadline) const;
    // The peer has closed or reset the connection, or sent what nobody asked
    // for; checked without waiting.
    bool PeerGone() const;

private:
    int FHandle = -1;
};

// "127.0.0.1:211", "[::1]:211".
std::string HostPortText(const std::string& host, int port);

} // namespace vcl
