/*
 * Arranges a menu's visible top-level items in rows and paints them. LayoutMenuBar records each
 * item's rectangle relative to the bar; hit testing and PaintMenuBar both read these, so clicks
 * and drawing agree. The layout is a snapshot holding plain item pointers: rebuild it when items,
 * captions, font or width change, and don't use it after an item is freed.
 */
#include "platform/stdctrls/MenuBarPaint.h"

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include "platform/stdctrls/MenuItem.h"
#include "platform/stdctrls/StdPaint.h"
#include "platform/stdctrls/TextMeasure.h"

namespace vcl {

namespace {

constexpr int kItemPad = 7;     // blank on each side of a caption
constexpr int kMinRowHeight = 19;

} // namespace

// pos is relative to the bar, so subtract the origin given to PaintMenuBar first.
TMenuItem* TMenuBarLayout::ItemAt(TPoint pos) const {
    for (const TMenuEntry& e : Entries)
        if (e.Bounds.Contains(pos.X, pos.Y)) return e.Item;
    return nullptr;
}

TRect TMenuBarLayout::BoundsOf(const TMenuItem* item) const {
    for (const TMenuEntry& e : Entries)
        if (e.Item == item) return e.Bounds;
    return {};
}

TMenuBarLayout LayoutMenuBar(const TMenuItem& root, const TFont& font, int width) {
    TMenuBarLayout bar;
    // A text height of 13 gives 19, one of 16 gives 22.
    bar.RowHeight = std::max(kMinRowHeight, vcl::TextHeight(font) + 6);
    int x = 0, y = 0;
    for (int i = 0; i < root.Count(); ++i) {
        TMenuItem* item = root.Items(i);
        if (!item->Visible()) continue;
        int w = vcl::TextWidth(font, StripHotkey(item->Caption())) + 2 * kItemPad;
        // An item that does not fit starts the next row (one alone on a row stays).
        if (x > 0 && x + w > width) {
            // With width 100 and items 44 wide, the third would end at 132, so it moves to x 0 one
            // row down.
            x = 0;
            y += bar.RowHeight;
        }
        bar.Entries.push_back(TMenuEntry{item, TRect::FromBounds(x, y, w, bar.RowHeight)});
        x += w;
    }
    // y is the top of the last row, so two rows of 19 give 38.
    bar.Height = bar.Entries.empty() ? 0 : y + bar.RowHeight;
    return bar;
}

void PaintMenuBar(TCanvas& c, const TMenuBarLayout& bar, TPoint origin, int width, const TMenuItem* selected,
                  const TFont& font) {
    c.Font()->Assign(&font);
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(clMenu);
    c.FillRect(TRect::FromBounds(origin.X, origin.Y, width, bar.Height));
    for (const TMenuEntry& e : bar.Entries) {
        TRect r = e.Bounds.Offset(origin.X, origin.Y);
        bool lit = e.Item == selected;
        if (lit) {
            c.Brush()->SetColor(clHighlight);
            c.FillRect(r);
        }
        bool enabled = e.Item->Enabled();
        // Disabled is tested first, so a selected disabled item keeps grey text.
        TColor color = !enabled ? clGrayText : lit ? clHighlightText : clMenuText;
        // Disabled items are engraved, except the highlighted one (grey on the highlight).
        DrawControlText(c, e.Item->Caption(), r, DT_CENTER | DT_VCENTER | DT_SINGLELINE, enabled || lit, color);
    }
}

} // namespace vcl
