#include "platform/render/RasterOp.h"

namespace vcl::render {

std::uint32_t ApplyRop3(TRop rop, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
    const unsigned table = (rop >> 16) & 0xFF;
    std::uint32_t result = 0;
    // Sum of the minterms whose truth-table bit is set.
    for (unsigned i = 0; i < 8; ++i) {
        if (!(table & (1u << i)))
            continue;
        result |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
    return result & 0x00FFFFFF;
}

} // namespace vcl::render
