#include "controls/ControlClasses.h"

#include "controls/DBLabel.h"
#include "controls/ExtPage.h"
#include "controls/F2Button.h"
#include "controls/GSpdBtn.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/stdctrls/StdCtrlsClasses.h"

namespace kqxr {

void RegisterControlClasses() {
    static const bool done = [] {
        vcl::RegisterStandardControls();
        vcl::RegisterClasses({&TExtPageControl::StaticClassInfo(), &TDBLabel::StaticClassInfo(),
                              &TGSpeedButton::StaticClassInfo(), &TF2Button::StaticClassInfo()});
        return true;
    }();
    (void)done;
}

} // namespace kqxr
