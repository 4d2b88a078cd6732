// TPopupLayer: what opens above a form's controls while it is open: popup
// menus (TPopupMenu::IsOpen, at their popup point, with the submenu of the
// highlighted item), the main menu's open drop-down under its bar item
// (Esc closes one level, Left and Right go to the neighbouring bar item's)
// and the list of a dropped-down combo box. They are
// drawn over the form's picture after painting (snapshots show them too,
// with nothing highlighted) and, on a display, take the mouse and the keys
// while open: moving highlights, a release on an item chooses it, a press
// outside closes them; Up, Down, Enter and Escape work as on the platform.
// A combo list longer than its DropDownCount scrolls: a scroll bar, the
// wheel, and the keys (PageUp, PageDown, Home, End too) keep the
// highlighted row in view.
//
// The popups of a form are the open ones among the components its form
// owns (menus and combo boxes of the module's forms are owned by them).
// Everything is drawn inside the form's client area: a popup that would
// run over its edge is moved back inside.
#pragma once

#include "platform/render/Geometry.h"
#include "platform/stdctrls/ScrollBar.h"
#include "platform/ui/Messages.h"

#include <map>
#include <vector>

namespace vcl {

class TComboBox;
class TCustomForm;
class TFormPainter;
class TMainMenu;
class TMenuItem;
class TPopupMenu;

class TPopupLayer {
public:
    // Draws form's open popups on its picture; returns what they cover.
    TRect Draw(TFormPainter& painter);
    // Whether form has an open popup.
    bool HasPopup(TCustomForm& form) const;
    // A mouse message at pos (the form's client pixels); true when a popup
    // took it.
    bool Mouse(TCustomForm& form, TPoint pos, Cardinal message);
    // A key for the form; true when a popup took it.
    bool Key(TCustomForm& form, Word key);
    // A wheel turn (notches, positive away from the user); true when a
    // popup took it (a dropped list scrolls, an open menu ignores it).
    bool Wheel(TCustomForm& form, TPoint pos, int notches);
    // Forgets highlights of popups that closed; the area they covered is
    // invalidated so that the controls under them are painted again.
    void Forget(TCustomForm& form, TFormPainter* painter);
    // Highlights the first item of the main menu's open drop-down (opened
    // by the keyboard); nothing when it has none.
    void HighlightFirst(TCustomForm& form);
    // Nothing highlighted (a drop-down opened by the mouse).
    void ClearHighlight(TCustomForm& form) { StateOf(form).Hot = nullptr; }

private:
    struct TShown {
        TRect Bounds;
        TMenuItem* Parent = nullptr; // a menu box; nullptr for a combo list
        TComboBox* Combo = nullptr;
        int Depth = 0;
        bool Bar = false; // the main menu's drop-down or one of its submenus
    };
    struct TFormState {
        TMenuItem* Hot = nullptr;      // highlighted menu item (any level)
        int HotRow = -1;               // highlighted row of a combo list
        int TopRow = -1;               // its first row shown (-1: not opened yet)
        std::vector<TShown> Shown;     // as last drawn
        TRect Covered;
    };
    std::vector<TShown> Layout(TCustomForm& form, TFormState& state) const;
    TFormState& StateOf(TCustomForm& form) { return FStates[&form]; }
    void CloseAll(TCustomForm& form);
    bool BarKey(TCustomForm& form, TFormState& state, Word key);
    // The combo list's scroll state; the first time it shows its choice.
    TScrollRange ComboRange(const TComboBox& combo, TFormState& state) const;

    std::map<const TCustomForm*, TFormState> FStates;
};

// The open popup menus and dropped-down combo boxes among form's components.
std::vector<TPopupMenu*> OpenPopupMenus(TCustomForm& form);
// The form's main menu while its drop-down is open; nullptr otherwise.
TMainMenu* DroppedMenuBar(TCustomForm& form);
std::vector<TComboBox*> DroppedComboBoxes(TCustomForm& form);

} // namespace vcl
