/*
 * Moves whole messages over a stream socket by putting their length in front. Writing joins length
 * and payload in one buffer for a single SendAll; reading waits for the first bytes under one
 * deadline, then gathers the rest, possibly under a second one. When ReadFrame throws, the stream
 * may stand inside a frame, so a further read need not begin at a length.
 */
#include "platform/remote/FrameIO.h"

#include "platform/remote/RemoteError.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vcl {

namespace {

// The furthest the payload buffer is grown ahead of the bytes received.
constexpr std::size_t kChunk = 64 * 1024;

// Reads exactly `size` bytes into out[offset...]; `got` counts what came.
// False on a time-out, EProtocolError at the end of the stream.
bool ReadExact(TSocket& socket, char* out, std::size_t size, TDeadline deadline,
               std::size_t& got, std::size_t frameSize) {
    // Continues from the count already in `got`, and leaves it correct on a time-out so that the
    // caller can report how much arrived.
    while (got < size) {
        const long n = socket.Receive(out + got, size - got, deadline);
        if (n < 0)
            return false;
        if (n == 0)
            throw EProtocolError("Truncated frame: the connection ended after " +
                                 std::to_string(got) + " of " + std::to_string(frameSize) +
                                 " bytes");
        got += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

void WriteFrame(TSocket& socket, std::string_view payload, TDeadline deadline) {
    if (payload.size() > std::numeric_limits<std::uint32_t>::max())
        throw EProtocolError("A frame of " + std::to_string(payload.size()) +
                             " bytes is too large to send");
    std::string frame;
    frame.reserve(4 + payload.size());
    const auto size = static_cast<std::uint32_t>(payload.size());
    // Low byte first: a payload of 258 bytes is announced as 02 01 00 00.
    for (int i = 0; i < 4; ++i)
        frame.push_back(static_cast<char>((size >> (8 * i)) & 0xFF));
    frame.append(payload);
    socket.SendAll(frame.data(), frame.size(), deadline);
}

TFrameRead ReadFrame(TSocket& socket, std::string& payload, std::size_t maxSize, TDeadline start,
                     int restMs) {
    payload.clear();
    unsigned char header[4];
    const long first = socket.Receive(reinterpret_cast<char*>(header), 4, start);
    if (first < 0)
        return TFrameRead::TimedOut;
    // The stream may end only before a frame's first byte; after that ReadExact treats the end as
    // an error.
    if (first == 0)
        return TFrameRead::Closed;
    // The time for the rest starts now, so a long wait for the first byte does not use it up.
    const TDeadline rest = restMs > 0 ? TDeadline::After(restMs) : start;
    const auto incomplete = [&](std::size_t got, std::size_t of) {
        return EProtocolError("Incomplete frame: " + std::to_string(got) + " of " +
                              std::to_string(of) + " bytes arrived in time");
    };
    // The first read may bring fewer than four bytes; with one, the call below fetches the other
    // three.
    std::size_t got = static_cast<std::size_t>(first);
    if (!ReadExact(socket, reinterpret_cast<char*>(header), 4, rest, got, 4))
        throw incomplete(got, 4);
    // Each byte is widened before shifting, so the top one cannot run into the sign bit of an int.
    const std::size_t size = std::size_t{header[0]} | std::size_t{header[1]} << 8 |
                             std::size_t{header[2]} << 16 | std::size_t{header[3]} << 24;
    if (size > maxSize)
        throw EProtocolError("Oversized frame: " + std::to_string(size) +
                             " bytes announced, the limit is " + std::to_string(maxSize));
    got = 0;
    // A payload of 100000 bytes is read as 65536 and then 34464. A length of zero skips the loop
    // and yields a valid empty frame.
    while (got < size) {
        payload.resize(std::min(size, got + kChunk));
        if (!ReadExact(socket, payload.data(), payload.size(), rest, got, size))
            throw incomplete(got, size);
    }
    return TFrameRead::Frame;
}

} // namespace vcl
