// TMainMenu: the menu bar of a form (the form's Menu). Its short cuts are
// found with IsShortCut.
#pragma once

#include "platform/stdctrls/Menu.h"

namespace vcl {

class TMainMenu : public TMenu {
    VCL_CLASS(TMainMenu, TMenu)

public:
    explicit TMainMenu(TComponent* owner);
    ~TMainMenu() override;

    bool AutoMerge() const { return FAutoMerge; }
    void SetAutoMerge(bool value) { FAutoMerge = value; }

private:
    bool FAutoMerge = false;
};

} // namespace vcl
