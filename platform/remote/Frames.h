// The messages of the remote-data protocol and their payloads.
//
// A connection carries frames: a u32 little-endian payload length, then the
// payload, whose first byte is the protocol version (1) and second the kind:
//
//   client -> server   0x01 Open     server name (text)
//                      0x02 Call     member (text), invoke kind (u8: 0 method,
//                                    1 property read, 2 property write),
//                                    u32 argument count, the arguments
//   server -> client   0x81 Opened   nothing
//                      0x82 Result   the result, u32 count, every argument
//                                    as the callee left it (by reference)
//                      0x83 Error    member, source (texts), i32 error code,
//                                    message (text)
//
// The first frame of a connection is Open; every later one a Call, answered
// by a Result or an Error in order. Values are in VariantCodec's form. A
// payload with bytes left over, an unknown kind or version, or an empty
// member name is malformed (EProtocolError), and so is one whose values
// would hold more than kDefaultMaxDecodedSize bytes decoded (WireReader.h).
#pragma once

#include "platform/variant/Variant.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

constexpr std::uint8_t kWireVersion = 1;

enum class TFrameKind : std::uint8_t {
    Open = 0x01,
    Call = 0x02,
    Opened = 0x81,
    Result = 0x82,
    Error = 0x83,
};

struct TCallFrame {
    std::string Member;
    TInvokeKind Kind = TInvokeKind::Method;
    std::vector<Variant> Args;
};

// An answer: Result (Value, Args) or Error (Member, Source, Code, Message).
struct TAnswerFrame {
    bool IsError = false;
    Variant Value;
    std::vector<Variant> Args;
    std::string Member;
    std::string Source;
    int Code = 0;
    std::string Message;
};

// The kind of a payload after its version check (EProtocolError otherwise).
TFrameKind PeekFrameKind(std::string_view payload);

std::string EncodeOpen(const std::string& serverName);
std::string DecodeOpen(std::string_view payload);
std::string EncodeOpened();

// EVariantError when an argument or the result cannot be sent; the text
// names the argument.
std::string EncodeCall(const TCallFrame& call);
TCallFrame DecodeCall(std::string_view payload);
std::string EncodeAnswer(const TAnswerFrame& answer);
// An Opened frame is not an answer: only Result and Error decode here.
TAnswerFrame DecodeAnswer(std::string_view payload);

} // namespace vcl
