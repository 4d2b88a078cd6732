/*
 * Integer scaling with rounding, used for point and pixel conversions.
 */
#include "platform/render/FontDesc.h"

#include <cstdint>

namespace vcl::render {

int MulDiv(int a, int b, int c) {
    if (c == 0)
        return 0;
    std::int64_t n = std::int64_t(a) * b;
    std::int64_t half = (c < 0 ? -std::int64_t(c) : std::int64_t(c)) / 2;
    bool negative = (n < 0) != (c < 0);
    // For -13 * 72 / 96 the magnitude is (936 + 48) / 96 = 10, giving -10.
    std::int64_t magnitude = ((n < 0 ? -n : n) + half) / (c < 0 ? -std::int64_t(c) : std::int64_t(c));
    return int(negative ? -magnitude : magnitude);
}

} // namespace vcl::render
