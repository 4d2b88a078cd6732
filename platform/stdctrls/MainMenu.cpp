/*
 * Builds the class information of TMainMenu once, on first use, publishing AutoMerge through its
 * getter and setter on top of TMenu.
 */
#include "platform/stdctrls/MainMenu.h"

#include "platform/classes/ClassBuilder.h"

namespace vcl {

const TClassInfo& TMainMenu::StaticClassInfo() {
    using C = TMainMenu;
    static const TClassInfo info =
        TClassBuilder<C>("TMainMenu").Property<&C::AutoMerge, &C::SetAutoMerge>("AutoMerge").Build();
    return info;
}

TMainMenu::TMainMenu(TComponent* owner) : TMenu(owner) {}

TMainMenu::~TMainMenu() = default;

} // namespace vcl
