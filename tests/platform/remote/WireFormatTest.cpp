// The binary Variant form and the frames: exact round trips of every kind,
// and refusal of truncated, oversized and malformed input.
#include "platform/remote/FrameIO.h"
#include "platform/remote/Frames.h"
#include "platform/remote/RemoteError.h"
#include "platform/remote/VariantCodec.h"

#include "platform/rtl/DateTime.h"
#include "platform/variant/DispatchObject.h"
#include "tests/platform/json/VariantSame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sys/socket.h>
#include <thread>

namespace vcl {
namespace {

using testing::SameVariant;

// Encodes and decodes one value. ExpectEnd catches a writer and a reader that agree on the value
// but not on its length.
Variant RoundTrip(const Variant& v) {
    TWireWriter out;
    WriteVariant(out, v);
    TWireReader in(out.Bytes());
    Variant back = ReadVariant(in);
    in.ExpectEnd("the test value");
    return back;
}

// Two by three elements, with bounds -1..0 and 3..5, and values in just the first and the last
// corner. The uneven shape and odd low bounds expose swapped dimensions; the other four elements
// stay Empty.
Variant Grid() {
    Variant a = VarArrayCreate({-1, 0, 3, 5});
    VarArrayPut(a, Variant(u"宽"), {-1, 3});
    VarArrayPut(a, VarArrayOf({1, "x"}), {0, 5});
    return a;
}

TEST(WireFormat, EveryKindRoundTripsWithItsType) {
    Variant typed = VarArrayCreate({1, 3}, varSmallint);
    VarArrayPut(typed, -5, {2});
    // Many rows sit at the end of a type's range. An array made with {1, 0} has a high bound one
    // below its low bound and so no elements. The smallest Integer is written as -2147483647 - 1
    // because 2147483648 does not fit an int.
    const struct {
        const char* Name;
        Variant Value;
    } cases[] = {
        {"empty", Variant()},
        {"null", Null()},
        {"false", false},
        {"true", true},
        {"smallint", VarAsType(-32768, varSmallint)},
        {"integer", -2147483647 - 1},
        {"single", VarAsType(1.25, varSingle)},
        {"double", 0.1},
        {"NaN", std::nan("")},
        {"currency", Variant(Currency{-922337203685477580LL})},
        {"date", Variant::FromDate(ComposeDateTime(EncodeDate(1, 1, 1), EncodeTime(12, 0, 0, 1)))},
        {"wide text", Variant(u"后台处理")},
        {"wide text with a lone surrogate", Variant(WideString(1, u'\xDC00'))},
        {"no object", Variant(std::shared_ptr<IDispatch>())},
        {"shortint", VarAsType(-128, varShortInt)},
        {"byte", VarAsType(255, varByte)},
        {"word", VarAsType(65535, varWord)},
        {"longword", Variant(4294967295u)},
        {"int64", Variant(-9223372036854775807LL - 1)},
        {"text", "narrow 文字"},
        {"text with any bytes", std::string("\xff\x00z", 3)},
        {"empty array low 1", VarArrayCreate({1, 0})},
        {"nested", VarArrayOf({VarArrayOf({"\x05", VarArrayOf({"A", "x"})}), Null()})},
        {"typed", typed},
        {"two dimensions", Grid()},
        {"empty 2-D", VarArrayCreate({0, -1, 0, 3})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // NaN is not equal to itself, so a plain equality test would fail that row.
        EXPECT_TRUE(SameVariant(RoundTrip(c.Value), c.Value));
    }
}

TEST(WireFormat, ObjectsAreNotSent) {
    class TThing : public TDispatchObject {
    public:
        TThing() : TDispatchObject("Test.Thing") {}
    };
    TWireWriter out;
    // The object sits inside an array, so the check must reach nested elements too.
    EXPECT_THROW(WriteVariant(out, VarArrayOf({1, Variant(std::make_shared<TThing>())})),
                 EVariantError);
    try {
        // Arguments are counted from 1 in the message, so the object after the plain 1 is argument
        // 2.
        EncodeCall({"Run", TInvokeKind::Method, {1, Variant(std::make_shared<TThing>())}});
        ADD_FAILURE() << "an object was encoded";
    } catch (const EVariantError& e) {
        EXPECT_NE(e.Message().find("argument 2"), std::string::npos) << e.Message();
    }
}

TEST(WireFormat, CallsAndAnswersRoundTrip) {
    const TCallFrame call{"InsertConTable", TInvokeKind::PropertyPut, {VarArrayOf({"a", 1}), true}};
    const TCallFrame c = DecodeCall(EncodeCall(call));
    EXPECT_EQ(c.Member, "InsertConTable");
    EXPECT_EQ(c.Kind, TInvokeKind::PropertyPut);
    ASSERT_EQ(c.Args.size(), 2u);
    EXPECT_TRUE(SameVariant(c.Args[0], call.Args[0]));

    // The fields are, in order, the error flag, the result, the arguments sent back, then the
    // member, source, code and message of an error.
    const TAnswerFrame result = DecodeAnswer(EncodeAnswer({false, "ok", {42}, {}, {}, 0, {}}));
    EXPECT_FALSE(result.IsError);
    EXPECT_EQ(result.Value.AsString(), "ok");
    ASSERT_EQ(result.Args.size(), 1u);
    EXPECT_EQ(result.Args[0].AsInteger(), 42);

    const TAnswerFrame error =
        DecodeAnswer(EncodeAnswer({true, {}, {}, "Request", "Srv", -7, "refused"}));
    EXPECT_TRUE(error.IsError);
    EXPECT_EQ(error.Member, "Request");
    EXPECT_EQ(error.Source, "Srv");
    EXPECT_EQ(error.Code, -7);
    EXPECT_EQ(error.Message, "refused");

    EXPECT_EQ(DecodeOpen(EncodeOpen("A.B")), "A.B");
}

TEST(WireFormat, EveryTruncationOfAFrameIsRefused) {
    Variant grid = Grid();
    const std::string call = EncodeCall({"M", TInvokeKind::Method, {grid, Variant(u"w"), 1.5}});
    // Cuts the frame at each length from 0 to one byte short of the whole. The nested array, the
    // wide text and the double put cuts inside different kinds of field, and each cut must end in
    // EProtocolError, not another exception.
    for (std::size_t size = 0; size < call.size(); ++size) {
        SCOPED_TRACE(size);
        EXPECT_THROW(DecodeCall(std::string_view(call).substr(0, size)), EProtocolError);
    }
    EXPECT_THROW(DecodeCall(call + "x"), EProtocolError);
}

// A Call frame for member "M" with the given argument bytes.
std::string CallWith(const std::string& argBytes, std::uint32_t count = 1) {
    // Writes a correct header and leaves the arguments to the caller, so a malformed row fails on
    // its arguments. count is taken as given and may disagree with argBytes, as the argument-count
    // row needs.
    TWireWriter out;
    out.U8(kWireVersion);
    out.U8(static_cast<std::uint8_t>(TFrameKind::Call));
    out.Text("M");
    out.U8(0);
    out.U32(count);
    return out.Take() + argBytes;
}

std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes)
        s.push_back(static_cast<char>(b));
    return s;
}

// Each level adds 11 bytes: the two-byte tag, one dimension, low bound 0 and count 1, whose one
// element is the next level. The final two zero bytes are an Empty, so the value is complete and
// its depth is the sole thing to object to.
std::string Nested(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i)
        s += Bytes({0x0C, 0x20, 1, 0, 0, 0, 0, 1, 0, 0, 0}); // Array of Variant, [0..0]
    return s + Bytes({0, 0});
}

TEST(WireFormat, MalformedPayloadsAreRefused) {
    // Numbers are little-endian. The row with bounds past the range has low bound 2147483647 and 2
    // elements, so its high bound would be 2147483648; the empty array has low bound -2147483648
    // and would need a high bound of -2147483649. The lying count claims 268435455 elements with
    // no bytes behind it.
    const struct {
        const char* Name;
        std::string Payload;
        // Text expected in the error, which ties a row to the check it is meant for; a refusal for
        // some other reason fails the row.
        const char* Part;
    } cases[] = {
        {"empty", "", "shorter than a header"},
        {"version", Bytes({9, 2}), "Unknown protocol version 9"},
        {"kind", Bytes({1, 0x44}), "Unknown frame kind"},
        {"answer where a call belongs", EncodeOpened(), "Unexpected frame"},
        {"empty member", Bytes({1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}), "empty member name"},
        {"invoke kind", Bytes({1, 2, 1, 0, 0, 0, 'M', 7, 0, 0, 0, 0}), "invoke kind 7"},
        {"argument count", CallWith("", 1000000), "1000000 arguments"},
        {"unknown tag", CallWith(Bytes({0x0E, 0})), "unknown type tag 14"},
        {"by-reference tag", CallWith(Bytes({0x03, 0x40, 0, 0, 0, 0})), "unknown type tag"},
        {"boolean byte", CallWith(Bytes({0x0B, 0, 2})), "a Boolean byte 2"},
        {"date outside the calendar", CallWith(Bytes({7, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x7F})),
         "Malformed Variant"},
        {"three dimensions", CallWith(Bytes({0x0C, 0x20, 3})), "3 dimensions"},
        {"lying element count", CallWith(Bytes({0x0C, 0x20, 1, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x0F})),
         "more elements than"},
        // Both counts at their largest: the element product must not overflow.
        {"two dimensions of 0xFFFFFFFF",
         CallWith(Bytes({0x0C, 0x20, 2, 0, 0, 0, 0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0x80, 0xFF, 0xFF,
                         0xFF, 0xFF})),
         "more elements than"},
        {"empty array below the Integer range", CallWith(Bytes({0x0C, 0x20, 1, 0, 0, 0, 0x80, 0, 0, 0, 0})),
         "least Integer"},
        {"bounds past the range",
         CallWith(Bytes({0x0C, 0x20, 1, 0xFF, 0xFF, 0xFF, 0x7F, 2, 0, 0, 0, 0, 0, 0, 0})),
         "past the Integer range"},
        {"element type", CallWith(Bytes({0x03, 0x20, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0x08, 0, 0, 0, 0, 0})),
         "an element of type OleStr in an array of Integer"},
        {"bad element type", CallWith(Bytes({0x0E, 0x20, 1, 0, 0, 0, 0, 0, 0, 0, 0})),
         "element type"},
        {"nesting", CallWith(Nested(kMaxWireDepth + 1)), "nested deeper"},
        {"text past the end", CallWith(Bytes({0, 1, 5, 0, 0, 0, 'a'})), "Truncated frame: a String"},
        {"left over", CallWith(Bytes({0, 0, 0})), "1 bytes left over"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            DecodeCall(c.Payload);
            ADD_FAILURE() << "accepted";
        } catch (const EProtocolError& e) {
            EXPECT_NE(e.Message().find(c.Part), std::string::npos) << e.Message();
        }
    }
    // The counterpart of the nesting row: one level below the limit must still decode.
    EXPECT_NO_THROW(DecodeCall(CallWith(Nested(kMaxWireDepth - 1))));
}

// An array of `count` Variants of the given element bytes (count times).
std::string ArrayOf(std::uint32_t count, const std::string& element) {
    TWireWriter out;
    // The same array-of-Variant tag that Nested spells as the bytes 0x0C, 0x20.
    out.U16(0x200C);
    out.U8(1);
    out.I32(0);
    out.U32(count);
    std::string bytes = out.Take();
    bytes.reserve(bytes.size() + count * element.size());
    for (std::uint32_t i = 0; i < count; ++i)
        bytes += element;
    return bytes;
}

// A frame of two-byte empty values would cost eight times its size decoded:
// past the decoded limit it is refused before the elements are allocated.
TEST(WireFormat, DecodedSizeIsBounded) {
    // The smallest count whose Variants alone pass the limit. With a limit of 1600 and 16-byte
    // Variants, 1600 / 16 + 1 = 101 elements need 1616 bytes.
    const std::uint32_t empties = (kDefaultMaxDecodedSize / sizeof(Variant)) + 1;
    const std::string empty = Bytes({0, 0});
    // The limit must hold for array elements and for the argument list alike. Both payloads hold
    // the bytes they promise, two per value, so a check for missing bytes does not catch them.
    const struct {
        const char* Name;
        std::string Payload;
    } refused[] = {
        {"array of empties", CallWith(ArrayOf(empties, empty))},
        {"arguments of empties", CallWith(std::string(std::size_t{empties} * 2, '\0'), empties)},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.Name);
        try {
            DecodeCall(c.Payload);
            ADD_FAILURE() << "accepted";
        } catch (const EProtocolError& e) {
            EXPECT_NE(e.Message().find("Frame too large when decoded"), std::string::npos) << e.Message();
        }
    }
    // Texts charge too: ten texts of 100 bytes pass 1,000 decoded bytes.
    const std::string hundred = Bytes({0x00, 0x01, 100, 0, 0, 0}) + std::string(100, 'x');
    const std::string texts = ArrayOf(10, hundred);
    // The second argument is the decoded limit. The texts alone come to 10 x 100 = 1000 bytes and
    // the elements that hold them take more, so 1000 is too little and 2000 enough.
    TWireReader small(texts, 1000);
    EXPECT_THROW(ReadVariant(small), EProtocolError);
    TWireReader enough(texts, 2000);
    EXPECT_EQ(VarArrayHighBound(ReadVariant(enough), 1), 9);
    // A large call of real values stays within the limit.
    const std::string integer = Bytes({3, 0, 7, 0, 0, 0});
    const TCallFrame call = DecodeCall(CallWith(ArrayOf(1 << 20, integer)));
    EXPECT_EQ(VarArrayHighBound(call.Args[0], 1), (1 << 20) - 1);
}

// Frames on a connected pair of sockets.
struct TPair {
    TSocket A, B;
    TPair() {
        int fds[2];
        // Non-blocking, so that a read without data can come back to its deadline. EXPECT, because
        // ASSERT cannot be used in a constructor.
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, fds), 0);
        A = TSocket(fds[0]);
        B = TSocket(fds[1]);
    }
    void Raw(const std::string& bytes) { A.SendAll(bytes.data(), bytes.size(), TDeadline::After(1000)); }
};

TEST(FrameIO, FramesTravelAndBadOnesAreRefused) {
    std::string payload;
    {
        TPair p;
        WriteFrame(p.A, "hello", TDeadline::After(1000));
        // A frame of length 0 is valid. Both frames are written before the first read, so a read
        // must take one and leave the next, and the second must empty payload, not leave "hello"
        // in it.
        WriteFrame(p.A, "", TDeadline::After(1000));
        EXPECT_EQ(ReadFrame(p.B, payload, 100, TDeadline::After(1000)), TFrameRead::Frame);
        EXPECT_EQ(payload, "hello");
        EXPECT_EQ(ReadFrame(p.B, payload, 100, TDeadline::After(1000)), TFrameRead::Frame);
        EXPECT_EQ(payload, "");
        EXPECT_EQ(ReadFrame(p.B, payload, 100, TDeadline::After(20)), TFrameRead::TimedOut);
        // A close between frames is an ordinary end; the same close inside a frame is an error, as
        // the rows below show.
        p.A.Close();
        EXPECT_EQ(ReadFrame(p.B, payload, 100, TDeadline::After(1000)), TFrameRead::Closed);
    }
    // The limit passed to ReadFrame is 100, so 101 is the first length too many. With 0x80 as its
    // top byte the length is 2147483649, which would turn negative if read as signed.
    const struct {
        const char* Name;
        std::string Bytes;
        bool CloseAfter;
        const char* Part;
    } cases[] = {
        {"oversized", Bytes({101, 0, 0, 0}), false, "Oversized frame: 101 bytes"},
        {"oversized by the top byte", Bytes({1, 0, 0, 0x80}), false, "Oversized frame"},
        {"ends in the header", Bytes({5, 0}), true, "Truncated frame"},
        {"ends in the payload", Bytes({5, 0, 0, 0, 'a', 'b'}), true, "after 2 of 5 bytes"},
        {"stalls in the payload", Bytes({5, 0, 0, 0, 'a'}), false, "Incomplete frame: 1 of 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TPair p;
        p.Raw(c.Bytes);
        if (c.CloseAfter)
            p.A.Close();
        try {
            // A frame that has begun and stalls is an error, unlike the silent connection above,
            // which gave TimedOut.
            ReadFrame(p.B, payload, 100, TDeadline::After(1000), 50);
            ADD_FAILURE() << "accepted";
        } catch (const EProtocolError& e) {
            EXPECT_NE(e.Message().find(c.Part), std::string::npos) << e.Message();
        }
    }
}

TEST(FrameIO, ALargeFrameArrivesWhole) {
    TPair p;
    const std::string big(300000, 'z');
    // The frame may exceed what the sockets buffer, so a write on the reading thread could wait
    // for a reader that has not started.
    std::thread writer([&] { WriteFrame(p.A, big, TDeadline::After(5000)); });
    std::string payload;
    // The limit equals the frame's size, which must still be accepted.
    EXPECT_EQ(ReadFrame(p.B, payload, big.size(), TDeadline::After(5000)), TFrameRead::Frame);
    writer.join();
    EXPECT_EQ(payload, big);
}

} // namespace
} // namespace vcl
