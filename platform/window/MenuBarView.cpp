/*
 * Finds a form's main menu bar, lays it out and paints it into a picture, with every function
 * going through FormMenuBar first so that a form without a bar gives an empty result.
 */
#include "platform/window/MenuBarView.h"

#include "platform/graphics/Canvas.h"
#include "platform/stdctrls/MainMenu.h"
#include "platform/ui/CustomForm.h"
#include "platform/ui/Screen.h"

namespace vcl {

TMainMenu* FormMenuBar(const TCustomForm& form) {
    auto* menu = dynamic_cast<TMainMenu*>(form.Menu());
    // Without a menu the cast gives nullptr too. A bar height of 0 also counts as no bar.
    return menu != nullptr && form.Frame().MenuBar > 0 ? menu : nullptr;
}

TMenuBarLayout FormMenuBarLayout(const TCustomForm& form) {
    TMainMenu* menu = FormMenuBar(form);
    if (menu == nullptr) return {};
    return LayoutMenuBar(*menu->Items(), *Screen->MenuFont(), form.ClientWidth());
}

render::TPixmap RenderMenuBar(const TCustomForm& form) {
    TMainMenu* menu = FormMenuBar(form);
    if (menu == nullptr) return {};
    TMenuBarLayout bar = FormMenuBarLayout(form);
    render::TPixmap picture(form.ClientWidth(), bar.Height, clBtnFace);
    TCanvas canvas(picture);
    PaintMenuBar(canvas, bar, {0, 0}, form.ClientWidth(), menu->Selected(), *Screen->MenuFont());
    return picture;
}

} // namespace vcl
