// TMenuBarInput: the keyboard and the mouse on a form's main menu bar.
//
// Keys (for the active form, before its controls and before the popup
// layer): F10, or Alt pressed and released alone, selects the bar's first
// item (again: leaves the bar); on the selected bar Left and Right move
// along it, Down, Up and Enter open the item (its first entry
// highlighted), a letter or Alt+letter opens the item of that accelerator,
// Esc leaves the bar. From the form Alt+letter goes the core's way: the
// controls' accelerators first, then the bar (TCustomForm::CMDialogChar).
// While a drop-down is open the popup layer has its keys. The keyboard
// focus never leaves the form's control, so a closed menu gives it back.
//
// Mouse (points in the form's client pixels; the bar lies just above, at
// negative y): a press on an item opens it (again: closes it), a press
// beside the items leaves the bar; moving over another item while a
// drop-down is open opens that one instead.
#pragma once

#include "platform/render/Geometry.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Messages.h"

namespace vcl {

class TCustomForm;
class TPopupLayer;

class TMenuBarInput {
public:
    // A key down (down) or up for form; true when the bar took it. The
    // popup layer shows the drop-downs it opens.
    bool Key(TCustomForm& form, TPopupLayer& popups, Word key, TShiftState shift, bool down);
    // A mouse message at pos; true when it was on the bar.
    bool Mouse(TCustomForm& form, TPopupLayer& popups, TPoint pos, Cardinal message);

private:
    bool FAltAlone = false; // Alt is down and no other key came since
};

} // namespace vcl
