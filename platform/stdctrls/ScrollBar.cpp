#include "platform/stdctrls/ScrollBar.h"

#include "platform/graphics/Brush.h"
#include "platform/graphics/Canvas.h"
#include "platform/stdctrls/StdPaint.h"

#include <algorithm>

namespace vcl {

namespace {
constexpr int kMinThumb = 8;
}

TScrollBarParts ScrollBarParts(const TRect& bar, const TScrollRange& range) {
    TScrollBarParts parts;
    int button = std::min(bar.Width(), bar.Height() / 2);
    parts.Up = TRect{bar.Left, bar.Top, bar.Right, bar.Top + button};
    parts.Down = TRect{bar.Left, bar.Bottom - button, bar.Right, bar.Bottom};
    parts.Track = TRect{bar.Left, parts.Up.Bottom, bar.Right, parts.Down.Top};
    int track = parts.Track.Height();
    if (!range.Needed() || track < kMinThumb) return parts; // no thumb
    int thumb = std::max(kMinThumb, static_cast<int>(static_cast<long long>(track) * range.Page / range.Count));
    int room = track - thumb;
    int top = range.MaxPos() > 0
                  ? static_cast<int>(static_cast<long long>(room) * range.Clamp(range.Pos) / range.MaxPos())
                  : 0;
    parts.Thumb = TRect{bar.Left, parts.Track.Top + top, bar.Right, parts.Track.Top + top + thumb};
    return parts;
}

TScrollHit HitScrollBar(const TRect& bar, const TScrollRange& range, TPoint p) {
    if (!bar.Contains(p.X, p.Y)) return TScrollHit::None;
    TScrollBarParts parts = ScrollBarParts(bar, range);
    if (parts.Up.Contains(p.X, p.Y)) return TScrollHit::LineUp;
    if (parts.Down.Contains(p.X, p.Y)) return TScrollHit::LineDown;
    if (parts.Thumb.IsEmpty()) return TScrollHit::None;
    if (parts.Thumb.Contains(p.X, p.Y)) return TScrollHit::Thumb;
    return p.Y < parts.Thumb.Top ? TScrollHit::PageUp : TScrollHit::PageDown;
}

int ScrollAfterHit(TScrollHit hit, const TScrollRange& range) {
    int page = std::max(1, range.Page);
    switch (hit) {
    case TScrollHit::LineUp: return range.Clamp(range.Pos - 1);
    case TScrollHit::LineDown: return range.Clamp(range.Pos + 1);
    case TScrollHit::PageUp: return range.Clamp(range.Pos - page);
    case TScrollHit::PageDown: return range.Clamp(range.Pos + page);
    default: return range.Clamp(range.Pos);
    }
}

int ScrollForThumbAt(const TRect& bar, const TScrollRange& range, int thumbTop) {
    TScrollBarParts parts = ScrollBarParts(bar, range);
    int room = parts.Track.Height() - parts.Thumb.Height();
    if (room <= 0 || parts.Thumb.IsEmpty()) return range.Clamp(range.Pos);
    int offset = std::clamp(thumbTop - parts.Track.Top, 0, room);
    return range.Clamp(static_cast<int>((static_cast<long long>(offset) * range.MaxPos() + room / 2) / room));
}

int WheelLines(int delta) { return -delta * 3 / 120; }

int ScrollToShow(const TScrollRange& range, int line) {
    int page = std::max(1, range.Page);
    if (line < range.Pos) return range.Clamp(line);
    if (line >= range.Pos + page) return range.Clamp(line - page + 1);
    return range.Clamp(range.Pos);
}

bool TScrollBarMouse::Press(const TRect& bar, const TScrollRange& range, TPoint p, int& pos) {
    if (!bar.Contains(p.X, p.Y)) return false;
    const TRect local = bar.Offset(-bar.Left, -bar.Top);
    const TPoint at{p.X - bar.Left, p.Y - bar.Top};
    TScrollHit hit = HitScrollBar(local, range, at);
    if (hit == TScrollHit::Thumb) FGrab = at.Y - ScrollBarParts(local, range).Thumb.Top;
    pos = ScrollAfterHit(hit, range);
    return true;
}

bool TScrollBarMouse::Move(const TRect& bar, const TScrollRange& range, TPoint p, int& pos) const {
    if (FGrab < 0) return false;
    pos = ScrollForThumbAt(bar.Offset(-bar.Left, -bar.Top), range, p.Y - bar.Top - FGrab);
    return true;
}

void DrawScrollBar(TCanvas& c, const TRect& bar, const TScrollRange& range, bool enabled) {
    TScrollBarParts parts = ScrollBarParts(bar, range);
    bool active = enabled && range.Needed();
    if (!parts.Track.IsEmpty()) DrawDitheredFace(c, parts.Track);
    DrawArrowButton(c, parts.Up, TArrowDirection::Up, active, false, 7);
    DrawArrowButton(c, parts.Down, TArrowDirection::Down, active, false, 7);
    if (!parts.Thumb.IsEmpty()) {
        TRect thumb = parts.Thumb;
        DrawRaisedEdge(c, thumb);
        c.Brush()->SetStyle(bsSolid);
        c.Brush()->SetColor(clBtnFace);
        c.FillRect(thumb);
    }
}

} // namespace vcl
