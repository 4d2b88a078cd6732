// The binary form of a Variant on the wire.
//
// Each value is a u16 type tag (the Variant type code) and the value:
//   Empty, Null              nothing
//   Smallint, Word           2 bytes       Integer, LongWord   4 bytes
//   ShortInt, Byte           1 byte        Int64, Currency     8 bytes (Currency scaled)
//   Single                   IEEE 32 bits  Double, Date        IEEE 64 bits
//   Boolean                  1 byte, 0 or 1
//   String                   u32 byte count, the bytes (UTF-8 as held)
//   OleStr                   u32 unit count, UTF-16 units
//   Dispatch                 nothing: only "no object" travels
//   Array (varArray | element type)
//                            u8 dimension count (1 or 2); per dimension i32
//                            low bound, u32 element count; then every element
//                            as a tagged value, the first index outermost
// All integers little-endian. Automation objects do not cross the connection:
// writing one raises EVariantError. Reading raises EProtocolError for an
// unknown tag, a truncated value, an impossible array, nesting deeper than
// kMaxWireDepth or values that would hold more memory than the reader's
// decoded limit (TWireReader::Charge).
#pragma once

#include "platform/remote/WireReader.h"
#include "platform/remote/WireWriter.h"
#include "platform/variant/Variant.h"

namespace vcl {

constexpr int kMaxWireDepth = 64;

void WriteVariant(TWireWriter& out, const Variant& value);
Variant ReadVariant(TWireReader& in);

} // namespace vcl
