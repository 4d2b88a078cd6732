#include "platform/remote/Frames.h"

#include "platform/remote/RemoteError.h"
#include "platform/remote/VariantCodec.h"
#include "platform/rtl/Exception.h"

namespace vcl {

namespace {

TWireWriter Start(TFrameKind kind) {
    TWireWriter out;
    out.U8(kWireVersion);
    out.U8(static_cast<std::uint8_t>(kind));
    return out;
}

// A reader positioned after the header of a payload of the expected kind.
TWireReader Body(std::string_view payload, TFrameKind expected) {
    const TFrameKind kind = PeekFrameKind(payload);
    if (kind != expected)
        throw EProtocolError("Unexpected frame of kind " + std::to_string(int(kind)) +
                             " where kind " + std::to_string(int(expected)) + " belongs");
    TWireReader in(payload);
    // PeekFrameKind has already checked these two bytes, so the reads only move the position past
    // them.
    in.U8("the version");
    in.U8("the kind");
    return in;
}

// Used for calls, which must name a member. DecodeAnswer reads its member as plain text, so an
// Error frame may carry an empty one.
std::string Member(TWireReader& in) {
    std::string member = in.Text("a member name");
    if (member.empty())
        throw EProtocolError("Malformed frame: empty member name");
    return member;
}

void WriteValue(TWireWriter& out, const Variant& value, const std::string& what) {
    try {
        WriteVariant(out, value);
    } catch (const EVariantError& e) {
        // Keeps the codec's message and adds which value failed, such as "(argument 2)" or "(the
        // result)". The exception also leaves the encoder, whose local writer is dropped with the
        // bytes written so far.
        throw EVariantError(e.Message() + " (" + what + ")");
    }
}

void WriteArgs(TWireWriter& out, const std::vector<Variant>& args) {
    // The count goes first because ReadArgs needs it to know how many values follow.
    out.U32(static_cast<std::uint32_t>(args.size()));
    for (std::size_t i = 0; i < args.size(); ++i)
        WriteValue(out, args[i], "argument " + std::to_string(i + 1));
}

std::vector<Variant> ReadArgs(TWireReader& in) {
    const std::uint32_t count = in.U32("the argument count");
    if (count > in.Remaining() / 2)
        throw EProtocolError("Malformed frame: " + std::to_string(count) + " arguments in " +
                             std::to_string(in.Remaining()) + " bytes");
    in.Charge(count, sizeof(Variant), "the arguments");
    std::vector<Variant> args;
    args.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
        args.push_back(ReadVariant(in));
    return args;
}

} // namespace

TFrameKind PeekFrameKind(std::string_view payload) {
    // Both header bytes are indexed below, so a shorter payload has to be refused first.
    if (payload.size() < 2)
        throw EProtocolError("Malformed frame: " + std::to_string(payload.size()) +
                             " bytes, shorter than a header");
    if (static_cast<std::uint8_t>(payload[0]) != kWireVersion)
        throw EProtocolError("Unknown protocol version " +
                             std::to_string(static_cast<std::uint8_t>(payload[0])));
    const auto kind = static_cast<TFrameKind>(static_cast<std::uint8_t>(payload[1]));
    // The cast accepts any byte, so this switch is what rejects unknown kinds. A new kind must be
    // listed here, or all decoders refuse its frames.
    switch (kind) {
    case TFrameKind::Open: case TFrameKind::Call: case TFrameKind::Opened:
    case TFrameKind::Result: case TFrameKind::Error:
        return kind;
    }
    throw EProtocolError("Unknown frame kind " +
                         std::to_string(static_cast<std::uint8_t>(payload[1])));
}

std::string EncodeOpen(const std::string& serverName) {
    TWireWriter out = Start(TFrameKind::Open);
    out.Text(serverName);
    return out.Take();
}

std::string DecodeOpen(std::string_view payload) {
    TWireReader in = Body(payload, TFrameKind::Open);
    std::string name = in.Text("the server name");
    in.ExpectEnd("an Open frame");
    return name;
}

// There is no body: the version and kind are the whole payload, so PeekFrameKind is enough to
// recognise it.
std::string EncodeOpened() { return Start(TFrameKind::Opened).Take(); }

std::string EncodeCall(const TCallFrame& call) {
    TWireWriter out = Start(TFrameKind::Call);
    out.Text(call.Member);
    out.U8(static_cast<std::uint8_t>(call.Kind));
    WriteArgs(out, call.Args);
    return out.Take();
}

TCallFrame DecodeCall(std::string_view payload) {
    TWireReader in = Body(payload, TFrameKind::Call);
    TCallFrame call;
    call.Member = Member(in);
    const std::uint8_t kind = in.U8("the invoke kind");
    // Checked before the cast so that no undefined kind reaches the caller. This relies on
    // PropertyPut having the highest value; a kind numbered above it would be refused.
    if (kind > static_cast<std::uint8_t>(TInvokeKind::PropertyPut))
        throw EProtocolError("Malformed frame: invoke kind " + std::to_string(kind));
    call.Kind = static_cast<TInvokeKind>(kind);
    call.Args = ReadArgs(in);
    in.ExpectEnd("a Call frame");
    return call;
}

std::string EncodeAnswer(const TAnswerFrame& answer) {
    // The two outcomes have different layouts. An error sends member, source, code and message but
    // drops Value and Args; a result sends only the value and the arguments.
    if (answer.IsError) {
        TWireWriter out = Start(TFrameKind::Error);
        out.Text(answer.Member);
        out.Text(answer.Source);
        out.I32(answer.Code);
        out.Text(answer.Message);
        return out.Take();
    }
    TWireWriter out = Start(TFrameKind::Result);
    WriteValue(out, answer.Value, "the result");
    WriteArgs(out, answer.Args);
    return out.Take();
}

TAnswerFrame DecodeAnswer(std::string_view payload) {
    TAnswerFrame answer;
    // Only the Error kind is singled out. Any other known kind goes on to the Result branch, where
    // Body refuses an Open, Call or Opened frame.
    if (PeekFrameKind(payload) == TFrameKind::Error) {
        TWireReader in = Body(payload, TFrameKind::Error);
        answer.IsError = true;
        answer.Member = in.Text("the member");
        answer.Source = in.Text("the source");
        answer.Code = in.I32("the error code");
        answer.Message = in.Text("the message");
        in.ExpectEnd("an Error frame");
        return answer;
    }
    TWireReader in = Body(payload, TFrameKind::Result);
    // IsError is not assigned on this path, so a result depends on the default that TAnswerFrame
    // gives it.
    answer.Value = ReadVariant(in);
    answer.Args = ReadArgs(in);
    in.ExpectEnd("a Result frame");
    return answer;
}

} // namespace vcl
