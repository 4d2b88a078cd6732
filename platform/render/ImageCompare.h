// Tolerant comparison of two pictures, for snapshot tests.
//
// A pixel differs when one of its channels (R, G, B, A) differs by more than
// the per-channel tolerance from the pixel at the same place of the other
// picture, and from every pixel within the shift radius around it (checked
// both ways). Two pictures match when they have the same size and at most
// the allowed fraction of their pixels differs: hinting moves and shades the
// edge pixels of text by a pixel, a missing control changes a whole block.
#pragma once

#include "platform/render/Pixmap.h"

#include <string>

namespace vcl::render {

struct TImageDifference {
    bool SameSize = false;
    int DifferingPixels = 0;    // beyond the tolerance
    double DifferingFraction = 0; // of all pixels; 1 when the sizes differ
    int LargestDelta = 0;       // largest channel difference seen (0..255)
    TRect DifferingBounds;      // bounding box of the differing pixels (empty when none)
};

TImageDifference CompareImages(const TPixmap& actual, const TPixmap& expected, int channelTolerance,
                               int shiftRadius = 0);

struct TImageTolerance {
    int ChannelTolerance = 48;
    double MaxDifferingFraction = 0.015;
    int ShiftRadius = 1;
};

// Whether the pictures match; when not, *why (if given) says how they differ.
bool ImagesMatch(const TPixmap& actual, const TPixmap& expected, const TImageTolerance& tolerance,
                 std::string* why = nullptr);

// A picture showing where they differ: matching pixels as a pale copy of the
// expected picture, differing ones in red. Sizes must agree (else EInvalidOperation).
TPixmap DifferenceImage(const TPixmap& actual, const TPixmap& expected, int channelTolerance,
                        int shiftRadius = 0);

} // namespace vcl::render
