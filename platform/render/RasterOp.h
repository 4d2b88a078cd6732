// Ternary raster operations: how a source (S), the brush (P, the pattern)
// and the destination (D) combine bit by bit.
//
// A code's third byte is its truth table: bit (P<<2 | S<<1 | D) is the
// result for those input bits. The low word is the platform's parse hint
// and carries no meaning here.
#pragma once

#include <cstdint>

namespace vcl::render {

using TRop = std::uint32_t;

constexpr TRop SRCCOPY = 0x00CC0020;     // S
constexpr TRop SRCPAINT = 0x00EE0086;    // S | D
constexpr TRop SRCAND = 0x008800C6;      // S & D
constexpr TRop SRCINVERT = 0x00660046;   // S ^ D
constexpr TRop SRCERASE = 0x00440328;    // S & ~D
constexpr TRop NOTSRCCOPY = 0x00330008;  // ~S
constexpr TRop MERGECOPY = 0x00C000CA;   // P & S
constexpr TRop PATCOPY = 0x00F00021;     // P
constexpr TRop PATINVERT = 0x005A0049;   // P ^ D
constexpr TRop DSTINVERT = 0x00550009;   // ~D
constexpr TRop BLACKNESS = 0x00000042;   // 0
constexpr TRop WHITENESS = 0x00FF0062;   // 1
// D ^ (S & (P ^ D)): where S is set the brush, elsewhere the destination.
// Drawing a monochrome mask with it paints the mask's ink in the brush colour.
constexpr TRop ROP_DSPDxax = 0x00E20746;

// The operation on three 0x00RRGGBB values; the result has its top byte clear.
std::uint32_t ApplyRop3(TRop rop, std::uint32_t pattern, std::uint32_t source,
                        std::uint32_t destination);

} // namespace vcl::render
