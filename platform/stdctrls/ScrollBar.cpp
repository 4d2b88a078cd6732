/*
 * Works out where the arrows, track and thumb of a scroll bar lie, turns mouse input into scroll
 * positions, and paints the bar. VerticalParts holds the geometry; ScrollBarParts adds the
 * horizontal case, and hit testing, dragging and drawing all build on the two, so what is seen and
 * what is hit agree. Nothing here stores a position: a caller passes a range in, gets a clamped
 * position back and keeps it itself. The one thing remembered between events is the thumb grab
 * offset in TScrollBarMouse, set by Press and read by Move.
 */
#include "platform/stdctrls/ScrollBar.h"

#include "platform/graphics/Brush.h"
#include "platform/graphics/Canvas.h"
#include "platform/stdctrls/StdPaint.h"

#include <algorithm>

namespace vcl {

namespace {

// In pixels along the bar: the shortest thumb, and also the shortest track that gets a thumb.
constexpr int kMinThumb = 8;

// A horizontal bar is worked out as a vertical one with x and y swapped.
TRect Turn(const TRect& r) { return TRect{r.Top, r.Left, r.Bottom, r.Right}; }

TScrollBarParts VerticalParts(const TRect& bar, const TScrollRange& range) {
    TScrollBarParts parts;
    // On a bar too short for two square buttons they share its length, so Up and Down never
    // overlap.
    int button = std::min(bar.Width(), bar.Height() / 2);
    parts.Up = TRect{bar.Left, bar.Top, bar.Right, bar.Top + button};
    parts.Down = TRect{bar.Left, bar.Bottom - button, bar.Right, bar.Bottom};
    parts.Track = TRect{bar.Left, parts.Up.Bottom, bar.Right, parts.Down.Top};
    int track = parts.Track.Height();
    if (!range.Needed() || track < kMinThumb) return parts; // no thumb
    // The thumb takes the same share of the track as the page takes of the lines, computed in long
    // long so the product cannot overflow. A 16 x 100 bar has a 68-pixel track; with Count 100 and
    // Page 20 the thumb is 13 long.
    int thumb = std::max(kMinThumb, static_cast<int>(static_cast<long long>(track) * range.Page / range.Count));
    int room = track - thumb;
    // Pos is scaled to the room the thumb can travel. Continuing the example, room is 55 and
    // MaxPos 80, so Pos 40 puts the thumb 27 below the track's top.
    int top = range.MaxPos() > 0
                  ? static_cast<int>(static_cast<long long>(room) * range.Clamp(range.Pos) / range.MaxPos())
                  : 0;
    parts.Thumb = TRect{bar.Left, parts.Track.Top + top, bar.Right, parts.Track.Top + top + thumb};
    return parts;
}

} // namespace

TScrollBarParts ScrollBarParts(const TRect& bar, const TScrollRange& range, TScrollBarKind kind) {
    if (kind == sbVertical) return VerticalParts(bar, range);
    // Turn is its own inverse: the bar is turned to vertical, and the same swap brings each part
    // back.
    TScrollBarParts turned = VerticalParts(Turn(bar), range);
    return {Turn(turned.Up), Turn(turned.Down), Turn(turned.Track), Turn(turned.Thumb)};
}

TScrollHit HitScrollBar(const TRect& bar, const TScrollRange& range, TPoint p, TScrollBarKind kind) {
    if (!bar.Contains(p.X, p.Y)) return TScrollHit::None;
    TScrollBarParts parts = ScrollBarParts(bar, range, kind);
    if (parts.Up.Contains(p.X, p.Y)) return TScrollHit::LineUp;
    if (parts.Down.Contains(p.X, p.Y)) return TScrollHit::LineDown;
    // Without a thumb there is nothing to scroll, so a press on the track does nothing.
    if (parts.Thumb.IsEmpty()) return TScrollHit::None;
    if (parts.Thumb.Contains(p.X, p.Y)) return TScrollHit::Thumb;
    bool before = kind == sbVertical ? p.Y < parts.Thumb.Top : p.X < parts.Thumb.Left;
    return before ? TScrollHit::PageUp : TScrollHit::PageDown;
}

int ScrollAfterHit(TScrollHit hit, const TScrollRange& range) {
    int page = std::max(1, range.Page);
    int line = std::max(1, range.Line);
    switch (hit) {
    case TScrollHit::LineUp: return range.Clamp(range.Pos - line);
    case TScrollHit::LineDown: return range.Clamp(range.Pos + line);
    case TScrollHit::PageUp: return range.Clamp(range.Pos - page);
    case TScrollHit::PageDown: return range.Clamp(range.Pos + page);
    default: return range.Clamp(range.Pos);
    }
}

int ScrollForThumbAt(const TRect& bar, const TScrollRange& range, int thumbStart, TScrollBarKind kind) {
    const TRect vertical = kind == sbVertical ? bar : Turn(bar);
    TScrollBarParts parts = VerticalParts(vertical, range);
    int room = parts.Track.Height() - parts.Thumb.Height();
    if (room <= 0 || parts.Thumb.IsEmpty()) return range.Clamp(range.Pos);
    // A pointer dragged past either end holds the thumb at that end.
    int offset = std::clamp(thumbStart - parts.Track.Top, 0, room);
    // Adding room / 2 rounds to the nearest line: offset 27 of 55 with MaxPos 80 gives 39.
    return range.Clamp(static_cast<int>((static_cast<long long>(offset) * range.MaxPos() + room / 2) / room));
}

// The sign flips because a positive delta scrolls towards the start: 120 gives -3, -120 gives 3.
int WheelLines(int delta) { return -delta * 3 / 120; }

int ScrollToShow(const TScrollRange& range, int line) {
    int page = std::max(1, range.Page);
    if (line < range.Pos) return range.Clamp(line);
    if (line >= range.Pos + page) return range.Clamp(line - page + 1);
    return range.Clamp(range.Pos);
}

int ScrollToShowSpan(const TScrollRange& range, int start, int end) {
    // Tested first, so a span wider than the page shows its start even when its end is out of
    // view.
    if (start < range.Pos || end - start > range.Page) return range.Clamp(start);
    if (end > range.Pos + range.Page) return range.Clamp(end - range.Page);
    return range.Clamp(range.Pos);
}

bool TScrollBarMouse::Press(const TRect& bar, const TScrollRange& range, TPoint p, int& pos) {
    if (!bar.Contains(p.X, p.Y)) return false;
    const TRect local = bar.Offset(-bar.Left, -bar.Top);
    const TPoint at{p.X - bar.Left, p.Y - bar.Top};
    TScrollHit hit = HitScrollBar(local, range, at, FKind);
    if (hit == TScrollHit::Thumb) {
        TRect thumb = ScrollBarParts(local, range, FKind).Thumb;
        // Keeping the distance from the thumb's start stops the thumb from jumping to the pointer
        // on the first move.
        FGrab = FKind == sbVertical ? at.Y - thumb.Top : at.X - thumb.Left;
    }
    pos = ScrollAfterHit(hit, range);
    return true;
}

bool TScrollBarMouse::Move(const TRect& bar, const TScrollRange& range, TPoint p, int& pos) const {
    if (FGrab < 0) return false;
    int along = FKind == sbVertical ? p.Y - bar.Top : p.X - bar.Left;
    // No test that p is on the bar: a held thumb keeps following a pointer that has strayed off
    // it.
    pos = ScrollForThumbAt(bar.Offset(-bar.Left, -bar.Top), range, along - FGrab, FKind);
    return true;
}

void DrawScrollBar(TCanvas& c, const TRect& bar, const TScrollRange& range, bool enabled, TScrollBarKind kind) {
    TScrollBarParts parts = ScrollBarParts(bar, range, kind);
    bool active = enabled && range.Needed();
    bool vertical = kind == sbVertical;
    if (!parts.Track.IsEmpty()) DrawDitheredFace(c, parts.Track);
    DrawArrowButton(c, parts.Up, vertical ? TArrowDirection::Up : TArrowDirection::Left, active, false, 7);
    DrawArrowButton(c, parts.Down, vertical ? TArrowDirection::Down : TArrowDirection::Right, active, false, 7);
    if (!parts.Thumb.IsEmpty()) {
        TRect thumb = parts.Thumb;
        // The edge narrows the rectangle passed to it, so the fill below covers just the inside.
        DrawRaisedEdge(c, thumb);
        c.Brush()->SetStyle(bsSolid);
        c.Brush()->SetColor(clBtnFace);
        c.FillRect(thumb);
    }
}

void DrawScrollCorner(TCanvas& c, const TRect& corner) {
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(clBtnFace);
    c.FillRect(corner);
}

} // namespace vcl
