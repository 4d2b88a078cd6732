// Basic types of the platform layer.
//
// Narrow texts are UTF-8 in std::string; wide texts are UTF-16 in
// std::u16string. Code pages only matter at the edges (see CodePage.h).
#pragma once

#include <cstdint>
#include <string>

namespace vcl {

using AnsiString = std::string;
using WideString = std::u16string;
using Byte = std::uint8_t;
using Word = std::uint16_t;
using LongWord = std::uint32_t;
using Cardinal = std::uint32_t;
using Int64 = std::int64_t;
using UInt64 = std::uint64_t;
using ShortInt = std::int8_t;
using SmallInt = std::int16_t;
using Integer = std::int32_t;
using Extended = double; // the platform's 80-bit float; a double here
using TDateTime = double; // days since 1899-12-30, time as the fraction

// One UTF-16 code unit of a WideString.
using WideChar = char16_t;

} // namespace vcl
