/*
 * Compares two pictures pixel by pixel and reports the result as numbers, as a verdict with a
 * reason, or as a picture. CompareImages and DifferenceImage share the test in Differs, so with
 * equal settings the red pixels are exactly the counted ones. ImagesMatch only weighs the figures
 * of CompareImages against the allowed fraction.
 */
#include "platform/render/ImageCompare.h"

#include "platform/rtl/Exception.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace vcl::render {

namespace {

// Takes the largest difference rather than the sum: 0xFF102030 against 0xFF152830 gives 8, not 13.
int ChannelDelta(std::uint32_t a, std::uint32_t b) {
    int largest = 0;
    for (int shift = 0; shift < 32; shift += 8)
        largest = std::max(largest, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return largest;
}

// Whether pixel (x, y) of a has a counterpart in b within the radius.
bool HasMatch(const TPixmap& a, const TPixmap& b, int x, int y, int tolerance, int radius) {
    std::uint32_t p = a.Pixel(x, y);
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            // Places outside b are skipped, so at a border fewer neighbours can supply a match.
            int bx = x + dx, by = y + dy;
            if (bx >= 0 && by >= 0 && bx < b.Width() && by < b.Height() &&
                ChannelDelta(p, b.Pixel(bx, by)) <= tolerance)
                return true;
        }
    return false;
}

bool Differs(const TPixmap& a, const TPixmap& b, int x, int y, int tolerance, int radius) {
    if (ChannelDelta(a.Pixel(x, y), b.Pixel(x, y)) <= tolerance)
        return false;
    // Both directions are needed. If a one-pixel black line on white is missing from a, its white
    // pixel finds white beside the line in b, but the black pixel of b finds no black in a, so the
    // pixel differs.
    return radius <= 0 || !HasMatch(a, b, x, y, tolerance, radius) ||
           !HasMatch(b, a, x, y, tolerance, radius);
}

} // namespace

TImageDifference CompareImages(const TPixmap& actual, const TPixmap& expected,
                               int channelTolerance, int shiftRadius) {
    TImageDifference d;
    d.SameSize = actual.Width() == expected.Width() && actual.Height() == expected.Height();
    if (!d.SameSize) {
        d.DifferingFraction = 1;
        return d;
    }
    // Starts inside out, so the first differing pixel sets all four sides; a single one at (3, 5)
    // gives (3,5)-(4,6).
    TRect box{expected.Width(), expected.Height(), 0, 0};
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x) {
            int delta = ChannelDelta(actual.Pixel(x, y), expected.Pixel(x, y));
            // Covers every pixel, even those that pass by tolerance or shift, so it can be large
            // while DifferingPixels is 0.
            d.LargestDelta = std::max(d.LargestDelta, delta);
            if (Differs(actual, expected, x, y, channelTolerance, shiftRadius)) {
                ++d.DifferingPixels;
                box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                       std::max(box.Bottom, y + 1)};
            }
        }
    if (d.DifferingPixels > 0)
        d.DifferingBounds = box;
    int total = expected.Width() * expected.Height();
    // Two empty pictures have no pixels to divide by and count as equal.
    d.DifferingFraction = total == 0 ? 0 : double(d.DifferingPixels) / total;
    return d;
}

bool ImagesMatch(const TPixmap& actual, const TPixmap& expected, const TImageTolerance& tolerance,
                 std::string* why) {
    TImageDifference d =
        CompareImages(actual, expected, tolerance.ChannelTolerance, tolerance.ShiftRadius);
    // The limit itself still passes: at 0.25 a 10 x 10 picture may have 25 differing pixels, not
    // 26.
    bool match = d.SameSize && d.DifferingFraction <= tolerance.MaxDifferingFraction;
    if (!match && why) {
        char buf[256];
        if (!d.SameSize)
            std::snprintf(buf, sizeof buf, "size %d x %d, expected %d x %d", actual.Width(),
                          actual.Height(), expected.Width(), expected.Height());
        else
            std::snprintf(buf, sizeof buf,
                          "%d pixels (%.2f%%, allowed %.2f%%) differ by more than %d "
                          "(shift radius %d), within (%d,%d)-(%d,%d); largest difference %d",
                          d.DifferingPixels, d.DifferingFraction * 100,
                          tolerance.MaxDifferingFraction * 100, tolerance.ChannelTolerance,
                          tolerance.ShiftRadius,
                          d.DifferingBounds.Left, d.DifferingBounds.Top, d.DifferingBounds.Right,
                          d.DifferingBounds.Bottom, d.LargestDelta);
        *why = buf;
    }
    return match;
}

TPixmap DifferenceImage(const TPixmap& actual, const TPixmap& expected, int channelTolerance,
                        int shiftRadius) {
    if (actual.Width() != expected.Width() || actual.Height() != expected.Height())
        throw EInvalidOperation("DifferenceImage: the pictures differ in size");
    TPixmap out(expected.Width(), expected.Height());
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x) {
            if (Differs(actual, expected, x, y, channelTolerance, shiftRadius)) {
                out.SetPixelColor(x, y, clRed);
                continue;
            }
            TColor c = expected.PixelColor(x, y);
            // Maps 0..255 to 192..255, so the copy cannot overflow a byte and its green and blue
            // never drop to those of the red marks.
            auto pale = [](Byte v) { return Byte(192 + v / 4); };
            out.SetPixelColor(x, y, RGB(pale(GetRValue(c)), pale(GetGValue(c)), pale(GetBValue(c))));
        }
    return out;
}

} // namespace vcl::render
