// Frames on a socket: a u32 little-endian payload length, then the payload.
#pragma once

#include "platform/remote/Socket.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vcl {

constexpr std::size_t kDefaultMaxFrameSize = std::size_t{16} << 20;

// ESocketError when the socket fails or the deadline passes.
void WriteFrame(TSocket& socket, std::string_view payload, TDeadline deadline);

enum class TFrameRead { Frame, Closed, TimedOut };

// Waits for a frame's first byte until `start`: Closed when the peer ended
// the stream there, TimedOut when the deadline passed. Once a frame has
// begun, the rest must come within restMs (<= 0: by `start`). EProtocolError
// for a length above maxSize (nothing more is read), a stream that ends
// inside the frame, or a frame that does not complete in time; ESocketError
// when the socket fails. The buffer grows with the bytes that arrive, not
// with the length announced.
TFrameRead ReadFrame(TSocket& socket, std::string& payload, std::size_t maxSize, TDeadline start,
                     int restMs = 0);

} // namespace vcl
