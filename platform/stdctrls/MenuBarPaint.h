// The main menu bar as the classic desktop draws it: the visible top-level
// items side by side on the menu colour, each caption with its accelerator
// underlined, disabled ones engraved; the selected item highlighted. Items
// that do not fit in the width start a new row.
#pragma once

#include "platform/render/Geometry.h"
#include "platform/stdctrls/MenuPaint.h"

namespace vcl {

class TCanvas;
class TFont;
class TMenuItem;

struct TMenuBarLayout {
    int Height = 0;                  // every row; 0 with no visible item
    int RowHeight = 0;
    std::vector<TMenuEntry> Entries; // the visible items, in order, in bar pixels
    // The entry at a point of the bar; nullptr between or outside the items.
    TMenuItem* ItemAt(TPoint pos) const;
    // The bounds of an item's entry (empty when it is not in the bar).
    TRect BoundsOf(const TMenuItem* item) const;
};

// The bar of root's visible items in font, width pixels wide.
TMenuBarLayout LayoutMenuBar(const TMenuItem& root, const TFont& font, int width);
// Draws the bar with its top-left at origin across width; selected is highlighted.
void PaintMenuBar(TCanvas& canvas, const TMenuBarLayout& bar, TPoint origin, int width,
                  const TMenuItem* selected, const TFont& font);

} // namespace vcl
