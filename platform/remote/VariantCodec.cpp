#include "platform/remote/VariantCodec.h"

#include "platform/remote/RemoteError.h"
#include "platform/rtl/Exception.h"
#include "platform/variant/Dispatch.h"

#include <limits>

namespace vcl {

namespace {

void WriteArray(TWireWriter& out, const Variant& v) {
    const int dims = VarArrayDimCount(v);
    out.U8(static_cast<std::uint8_t>(dims));
    for (int d = 1; d <= dims; ++d) {
        const int low = VarArrayLowBound(v, d);
        out.I32(low);
        // Widened before subtracting, since the span can exceed int: bounds 0 to 4 give 5
        // elements, and -2147483648 to 0 give 2147483649.
        out.U32(static_cast<std::uint32_t>(Int64{VarArrayHighBound(v, d)} - low + 1));
    }
    const int low1 = VarArrayLowBound(v, 1), high1 = VarArrayHighBound(v, 1);
    for (int i = low1; i <= high1; ++i) {
        if (dims == 1) {
            WriteVariant(out, v[i]);
            continue;
        }
        for (int j = VarArrayLowBound(v, 2); j <= VarArrayHighBound(v, 2); ++j)
            WriteVariant(out, v(i, j));
    }
}

[[noreturn]] void Malformed(const std::string& text) {
    throw EProtocolError("Malformed Variant: " + text);
}

Variant ReadValue(TWireReader& in, int depth);

Variant ReadArray(TWireReader& in, TVarType elemType, int depth) {
    if (depth >= kMaxWireDepth)
        Malformed("arrays nested deeper than " + std::to_string(kMaxWireDepth));
    const int dims = in.U8("an array's dimension count");
    if (dims != 1 && dims != 2)
        Malformed("an array of " + std::to_string(dims) + " dimensions");
    int bounds[4];
    // Every element takes at least its two-byte tag: a count the payload cannot
    // hold is refused before anything is allocated. The product is checked
    // against that bound one dimension at a time, so it never overflows.
    const std::uint64_t fits = in.Remaining() / 2;
    std::uint64_t total = 1;
    for (int d = 0; d < dims; ++d) {
        const Int64 low = in.I32("an array's low bound");
        const std::uint32_t count = in.U32("an array's element count");
        const Int64 high = low + Int64{count} - 1;
        if (high > std::numeric_limits<int>::max())
            Malformed("array bounds past the Integer range");
        if (high < std::numeric_limits<int>::min())
            Malformed("an empty array whose low bound is the least Integer");
        bounds[2 * d] = static_cast<int>(low);
        bounds[2 * d + 1] = static_cast<int>(high);
        if (count != 0 && total > fits / count)
            Malformed("an array of more elements than " + std::to_string(in.Remaining()) +
                      " bytes can hold");
        total *= count;
    }
    in.Charge(1, kDecodedBlockSize, "an array");
    in.Charge(total, sizeof(Variant), "an array's elements");
    Variant array;
    try {
        array = dims == 1 ? VarArrayCreate({bounds[0], bounds[1]}, elemType)
                          : VarArrayCreate({bounds[0], bounds[1], bounds[2], bounds[3]}, elemType);
    } catch (const EVariantError& e) {
        Malformed(e.Message());
    }
    auto put = [&](std::initializer_list<int> index) {
        Variant item = ReadValue(in, depth + 1);
        if (elemType != varVariant && item.Type() != elemType)
            Malformed("an element of type " + VarTypeAsText(item.Type()) + " in an array of " +
                      VarTypeAsText(elemType));
        VarArrayPut(array, item, index);
    };
    for (int i = bounds[0]; i <= bounds[1]; ++i) {
        if (dims == 1) {
            put({i});
            continue;
        }
        for (int j = bounds[2]; j <= bounds[3]; ++j)
            put({i, j});
    }
    return array;
}

Variant ReadValue(TWireReader& in, int depth) {
    const TVarType tag = in.U16("a Variant's type");
    if (tag & varArray) {
        const TVarType elemType = tag & ~varArray;
        // Bits outside varArray and the type mask are refused here instead of reaching
        // VarArrayCreate.
        if (elemType & ~varTypeMask)
            Malformed("type tag " + std::to_string(tag));
        return ReadArray(in, elemType, depth);
    }
    switch (tag) {
    case varEmpty:
        return Variant();
    case varNull:
        return Null();
    case varSmallint:
        // The signed cast restores the sign, so the bytes FF FF become -1, not 65535; VarAsType
        // then makes the result a Smallint whichever type the constructor picked.
        return VarAsType(Variant(static_cast<std::int16_t>(in.U16("a Smallint"))), varSmallint);
    case varInteger:
        return Variant(static_cast<int>(in.I32("an Integer")));
    case varSingle:
        return VarAsType(Variant(static_cast<double>(in.F32("a Single"))), varSingle);
    case varDouble:
        return Variant(in.F64("a Double"));
    case varCurrency:
        return Variant(Currency{in.I64("a Currency")});
    case varDate: {
        const double value = in.F64("a Date");
        try {
            return Variant::FromDate(value);
        } catch (const EVariantError& e) {
            Malformed(e.Message());
        }
    }
    case varOleStr:
        return Variant(in.Wide("a WideString"));
    case varDispatch:
        return Variant(std::shared_ptr<IDispatch>());
    case varBoolean: {
        const std::uint8_t b = in.U8("a Boolean");
        if (b > 1)
            Malformed("a Boolean byte " + std::to_string(b));
        return Variant(b == 1);
    }
    case varShortInt:
        return VarAsType(Variant(static_cast<std::int8_t>(in.U8("a ShortInt"))), varShortInt);
    case varByte:
        return VarAsType(Variant(static_cast<int>(in.U8("a Byte"))), varByte);
    case varWord:
        return VarAsType(Variant(static_cast<int>(in.U16("a Word"))), varWord);
    case varLongWord:
        return Variant(static_cast<unsigned>(in.U32("a LongWord")));
    case varInt64:
        return Variant(static_cast<long long>(in.I64("an Int64")));
    case varString:
        return Variant(in.Text("a String"));
    default:
        Malformed("unknown type tag " + std::to_string(tag));
    }
}

} // namespace

void WriteVariant(TWireWriter& out, const Variant& v) {
    const TVarType t = v.Type();
    // The tag is in the buffer before the value is examined, so after an EVariantError out holds
    // an incomplete value and its bytes should not be sent.
    out.U16(t);
    if (v.IsArray()) {
        WriteArray(out, v);
        return;
    }
    switch (t) {
    case varEmpty: case varNull:
        return;
    case varSmallint: case varWord:
        // Keeps the low 16 bits for both types: Smallint -2 and Word 65534 both go out as FE FF,
        // and the tag tells the reader which was meant.
        out.U16(static_cast<std::uint16_t>(v.AsInt64()));
        return;
    case varShortInt: case varByte:
        out.U8(static_cast<std::uint8_t>(v.AsInt64()));
        return;
    case varInteger: case varLongWord:
        out.U32(static_cast<std::uint32_t>(v.AsInt64()));
        return;
    case varInt64:
        out.I64(v.AsInt64());
        return;
    case varCurrency:
        out.I64(v.AsCurrency().Scaled);
        return;
    case varSingle:
        out.F32(static_cast<float>(v.AsDouble()));
        return;
    case varDouble:
        out.F64(v.AsDouble());
        return;
    case varDate:
        out.F64(v.AsDate());
        return;
    case varBoolean:
        out.U8(v.AsBoolean() ? 1 : 0);
        return;
    case varString:
        out.Text(v.AsString());
        return;
    case varOleStr:
        out.Wide(v.AsWideString());
        return;
    case varDispatch:
        if (v.AsDispatch())
            throw EVariantError("An automation object cannot be sent over the remote connection");
        return;
    default:
        throw EVariantError("A Variant of type " + VarTypeAsText(t) +
                            " cannot be sent over the remote connection");
    }
}

Variant ReadVariant(TWireReader& in) { return ReadValue(in, 0); }

} // namespace vcl
