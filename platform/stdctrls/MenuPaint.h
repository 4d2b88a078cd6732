// Open menus as they show on the classic desktop: a raised box of items,
// each with its check or radio mark (or image), caption with accelerator,
// short cut and submenu arrow; separators as etched lines; the item under
// the pointer highlighted; disabled items engraved. Used by the rendering
// layer for popup menus (and their submenus) while they are open.
#pragma once

#include "platform/render/Geometry.h"
#include "platform/ui/Keyboard.h"

#include <string>
#include <vector>

namespace vcl {

class TCanvas;
class TFont;
class TImageList;
class TMenuItem;

struct TMenuEntry {
    TMenuItem* Item = nullptr;
    TRect Bounds; // in the box, (0, 0) at its top-left
};

struct TMenuBox {
    TSize Size;
    std::vector<TMenuEntry> Entries; // the visible items, in order
    // The entry at a point of the box; nullptr on the frame, a separator or outside.
    TMenuItem* ItemAt(TPoint pos) const;
    // The bounds of an item's entry (empty when it is not in the box).
    TRect BoundsOf(const TMenuItem* item) const;
};

// The box of parent's visible items in font (and images, when given).
TMenuBox LayoutMenuBox(const TMenuItem& parent, const TFont& font, const TImageList* images);
// Draws the box with its top-left at origin; hot is highlighted.
void PaintMenuBox(TCanvas& canvas, const TMenuBox& box, TPoint origin, const TMenuItem* hot,
                  const TFont& font, const TImageList* images);

// "Ctrl+S", "F2", "Shift+Del" ...; empty for scNone.
std::string ShortCutToText(TShortCut shortCut);

} // namespace vcl
