// The scroll bars of the lists, memos, grids and list views: their
// geometry (arrow buttons, track, a thumb sized by the page), what a press
// on them does, and their look. A vertical bar has its arrows at the top
// and the bottom, a horizontal one at the left and the right; both share
// one routine, the horizontal bar being the vertical one turned on its
// side. Positions count lines (rows, text lines, or pixels for a report
// scrolled sideways): Pos runs 0..Count-Page, the first line shown.
#pragma once

#include "platform/classes/EnumInfo.h"
#include "platform/render/Geometry.h"

namespace vcl {

class TCanvas;

VCL_DECLARE_ENUM(TScrollBarKind, sbHorizontal, sbVertical)

// The width of a vertical bar, the height of a horizontal one.
constexpr int ScrollBarWidth = 16;

struct TScrollRange {
    int Count = 0; // lines in all
    int Page = 1;  // lines shown at once
    int Pos = 0;   // the first line shown
    int Line = 1;  // what an arrow moves

    int MaxPos() const { return Count > Page ? Count - Page : 0; }
    bool Needed() const { return Count > Page; }
    int Clamp(int pos) const { return pos < 0 ? 0 : pos > MaxPos() ? MaxPos() : pos; }
};

enum class TScrollHit { None, LineUp, LineDown, PageUp, PageDown, Thumb };

// Up and Down are the left and right arrows of a horizontal bar.
struct TScrollBarParts {
    TRect Up, Down, Track, Thumb;
};

TScrollBarParts ScrollBarParts(const TRect& bar, const TScrollRange& range, TScrollBarKind kind = sbVertical);
TScrollHit HitScrollBar(const TRect& bar, const TScrollRange& range, TPoint point,
                        TScrollBarKind kind = sbVertical);
// The position after a press on a part (Thumb and None keep it).
int ScrollAfterHit(TScrollHit hit, const TScrollRange& range);
// The position for the thumb's top (left) dragged to thumbStart, in bar
// coordinates.
int ScrollForThumbAt(const TRect& bar, const TScrollRange& range, int thumbStart,
                     TScrollBarKind kind = sbVertical);

// Wheel notches (WM_MOUSEWHEEL's delta, 120 a notch, positive away from the
// user) as lines: three a notch, as the desktop's default.
int WheelLines(int delta);

// The mouse on one of a control's scroll bars: a press on an arrow or the
// track scrolls, a press on the thumb takes it and moves follow it until
// the release. Points and bar in one coordinate system (the bar's own
// top-left need not be 0, 0).
class TScrollBarMouse {
public:
    explicit TScrollBarMouse(TScrollBarKind kind = sbVertical) : FKind(kind) {}

    // False when p is not on the bar; else pos is the new first line.
    bool Press(const TRect& bar, const TScrollRange& range, TPoint p, int& pos);
    // False when the thumb is not held; else pos follows the pointer.
    bool Move(const TRect& bar, const TScrollRange& range, TPoint p, int& pos) const;
    void Release() { FGrab = -1; }
    bool Holding() const { return FGrab >= 0; }

private:
    TScrollBarKind FKind;
    int FGrab = -1; // where the thumb was taken, from its top (left)
};

void DrawScrollBar(TCanvas& canvas, const TRect& bar, const TScrollRange& range, bool enabled,
                   TScrollBarKind kind = sbVertical);
// The square where a vertical and a horizontal bar meet.
void DrawScrollCorner(TCanvas& canvas, const TRect& corner);

// Keeps line in view: the new first line of a page of range.Page lines.
int ScrollToShow(const TScrollRange& range, int line);
// Keeps the span [start, end) in view (pixels): the new first pixel shown;
// a span wider than the page shows its start.
int ScrollToShowSpan(const TScrollRange& range, int start, int end);

} // namespace vcl
