// The vertical scroll bar of the lists, memos and grids: its geometry
// (arrow buttons, track, a thumb sized by the page), what a press on it
// does, and its look. Positions count lines (rows, text lines): Pos runs
// 0..Count-Page, the first line shown.
#pragma once

#include "platform/render/Geometry.h"

namespace vcl {

class TCanvas;

constexpr int ScrollBarWidth = 16;

struct TScrollRange {
    int Count = 0; // lines in all
    int Page = 1;  // lines shown at once
    int Pos = 0;   // the first line shown

    int MaxPos() const { return Count > Page ? Count - Page : 0; }
    bool Needed() const { return Count > Page; }
    int Clamp(int pos) const { return pos < 0 ? 0 : pos > MaxPos() ? MaxPos() : pos; }
};

enum class TScrollHit { None, LineUp, LineDown, PageUp, PageDown, Thumb };

struct TScrollBarParts {
    TRect Up, Down, Track, Thumb;
};

TScrollBarParts ScrollBarParts(const TRect& bar, const TScrollRange& range);
TScrollHit HitScrollBar(const TRect& bar, const TScrollRange& range, TPoint point);
// The position after a press on a part (Thumb and None keep it).
int ScrollAfterHit(TScrollHit hit, const TScrollRange& range);
// The position for the thumb's top dragged to y (bar coordinates).
int ScrollForThumbAt(const TRect& bar, const TScrollRange& range, int thumbTop);

// Wheel notches (WM_MOUSEWHEEL's delta, 120 a notch, positive away from the
// user) as lines: three a notch, as the desktop's default.
int WheelLines(int delta);

// The mouse on a control's scroll bar: a press on an arrow or the track
// scrolls, a press on the thumb takes it and moves follow it until the
// release. Points and bar in one coordinate system (the bar's own top-left
// need not be 0, 0).
class TScrollBarMouse {
public:
    // False when p is not on the bar; else pos is the new first line.
    bool Press(const TRect& bar, const TScrollRange& range, TPoint p, int& pos);
    // False when the thumb is not held; else pos follows the pointer.
    bool Move(const TRect& bar, const TScrollRange& range, TPoint p, int& pos) const;
    void Release() { FGrab = -1; }

private:
    int FGrab = -1; // where the thumb was taken, from its top
};

void DrawScrollBar(TCanvas& canvas, const TRect& bar, const TScrollRange& range, bool enabled);

// Keeps line in view: the new first line of a page of range.Page lines.
int ScrollToShow(const TScrollRange& range, int line);

} // namespace vcl
