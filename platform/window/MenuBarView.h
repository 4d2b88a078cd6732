// The main menu bar of a form as the window layer shows it: above the
// client area, below the caption (a snapshot draws it between the two, a
// real window at the top of its inside), from the menu's state (the
// selected item highlighted).
#pragma once

#include "platform/render/Geometry.h"
#include "platform/render/Pixmap.h"
#include "platform/stdctrls/MenuBarPaint.h"

namespace vcl {

class TCustomForm;
class TMainMenu;

// The form's Menu when it is a main menu with a bar (visible items); nullptr otherwise.
TMainMenu* FormMenuBar(const TCustomForm& form);
// The bar's layout across the form's inside width.
TMenuBarLayout FormMenuBarLayout(const TCustomForm& form);
// The bar's picture, the form's inside width by the bar's height; empty without a bar.
render::TPixmap RenderMenuBar(const TCustomForm& form);

} // namespace vcl
