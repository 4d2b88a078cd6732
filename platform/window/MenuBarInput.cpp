#include "platform/window/MenuBarInput.h"

#include "platform/stdctrls/MainMenu.h"
#include "platform/stdctrls/MenuItem.h"
#include "platform/ui/CustomForm.h"
#include "platform/window/MenuBarView.h"
#include "platform/window/PopupLayer.h"

namespace vcl {

namespace {

bool IsLetterOrDigit(Word key) { return (key >= VK_A && key <= VK_Z) || (key >= VK_0 && key <= VK_9); }

} // namespace

bool TMenuBarInput::Key(TCustomForm& form, TPopupLayer& popups, Word key, TShiftState shift, bool down) {
    TMainMenu* bar = FormMenuBar(form);
    // Alt alone: Alt went down for a form with a bar and no key followed
    // (the window layer may ask two forms about one key).
    if (down) FAltAlone = key == VK_MENU && (bar != nullptr || FAltAlone);
    if (bar == nullptr) return false;
    auto open = [&](TMenuItem* item) { bar->OpenItem(item, true); };
    if (!down) {
        if (key != VK_MENU || !FAltAlone) return bar->Selected() != nullptr;
        FAltAlone = false;
        if (bar->Selected() != nullptr) bar->CloseBar();
        else bar->Select(bar->BarItems().front(), false);
        return true;
    }
    if (key == VK_MENU) return bar->Selected() != nullptr;
    if (key == VK_F10 && !shift.Contains(ssShift) && !shift.Contains(ssCtrl)) {
        if (bar->Selected() != nullptr) bar->CloseBar();
        else bar->Select(bar->BarItems().front(), false);
        return true;
    }
    if (bar->Selected() == nullptr) return false;
    // In use, Alt+letter goes to the bar (from the form the controls'
    // accelerators come first: TCustomForm::CMDialogChar).
    if (shift.Contains(ssAlt) && IsLetterOrDigit(key)) {
        if (TMenuItem* item = bar->FindAccelerator(key)) open(item);
        return true;
    }
    if (bar->DroppedDown()) return false;
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
        bar->Select(bar->Neighbour(key == VK_LEFT ? -1 : +1), bar->DropWanted());
        popups.HighlightFirst(form);
        break;
    case VK_DOWN:
    case VK_UP:
    case VK_RETURN:
        if (bar->Selected()->Enabled()) open(bar->Selected());
        break;
    case VK_ESCAPE:
        if (bar->DropWanted()) bar->Select(bar->Selected(), false);
        else bar->CloseBar();
        break;
    default:
        if (IsLetterOrDigit(key))
            if (TMenuItem* item = bar->FindAccelerator(key)) open(item);
        break;
    }
    // In the bar every key is the menu's.
    return true;
}

bool TMenuBarInput::Mouse(TCustomForm& form, TPopupLayer& popups, TPoint pos, Cardinal message) {
    TMainMenu* bar = FormMenuBar(form);
    if (bar == nullptr) return false;
    int height = form.Frame().MenuBar;
    bool onBar = pos.Y < 0 && pos.Y >= -height && pos.X >= 0 && pos.X < form.ClientWidth();
    bool press = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
                 message == WM_LBUTTONDBLCLK;
    if (!onBar) {
        // A press in the client area leaves a bar selected from the keyboard
        // (an open drop-down is the popup layer's: a press outside closes it).
        if (press && bar->Selected() != nullptr && !bar->DroppedDown()) bar->CloseBar();
        return false;
    }
    TMenuItem* item = FormMenuBarLayout(form).ItemAt({pos.X, pos.Y + height});
    if (message == WM_MOUSEMOVE) {
        if (bar->DropWanted() && item != nullptr && item != bar->Selected() && item->Enabled()) {
            bar->Select(item, true);
            popups.ClearHighlight(form);
        }
        return true;
    }
    if (message != WM_LBUTTONDOWN && message != WM_LBUTTONDBLCLK) return true;
    if (item == nullptr || !item->Enabled()) {
        if (item == nullptr) bar->CloseBar();
        return true;
    }
    if (item == bar->Selected() && bar->DroppedDown()) {
        bar->CloseBar();
        return true;
    }
    bar->OpenItem(item);
    popups.ClearHighlight(form);
    return true;
}

} // namespace vcl
