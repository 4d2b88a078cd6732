/*
 * Registers the suite's control classes together with the standard controls, at most once however
 * often it is called.
 */
#include "controls/ControlClasses.h"

#include "controls/BtChkBox.h"
#include "controls/DBLabel.h"
#include "controls/DataSet.h"
#include "controls/DataSource.h"
#include "controls/ExtPage.h"
#include "controls/F2Button.h"
#include "controls/GSpdBtn.h"
#include "controls/SelectPnl.h"
#include "controls/VkRadioButton.h"
#include "controls/VkRadioGroup.h"
#include "controls/VkBtnDBCombo.h"
#include "controls/VkSpin.h"
#include "controls/VkrEdit.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/stdctrls/StdCtrlsClasses.h"

namespace kqxr {

void RegisterControlClasses() {
    // The initializer of a local static runs on the first call only, and concurrent callers wait
    // for it. If a registration throws, the static stays uninitialized and the next call runs the
    // whole list again.
    static const bool done = [] {
        vcl::RegisterStandardControls();
        // The class infos go in by address; TDBLabel's, for one, is a function-local static, so
        // its address stays the same for later calls.
        vcl::RegisterClasses({&TExtPageControl::StaticClassInfo(), &TDBLabel::StaticClassInfo(),
                              &TGSpeedButton::StaticClassInfo(), &TF2Button::StaticClassInfo(),
                              &TBitCheckBox::StaticClassInfo(),
                              &TVkRadioButton::StaticClassInfo(), &TVkGroupButton::StaticClassInfo(),
                              &TVkRadioGroup::StaticClassInfo(), &TVkSpinEdit::StaticClassInfo(),
                              &TVkEdit::StaticClassInfo(), &TVkBtnEdit::StaticClassInfo(),
                              &TVkDBEdit::StaticClassInfo(), &TVkBtnDBEdit::StaticClassInfo(),
                              &TVkBtnDBCombo::StaticClassInfo(),
                              &TDataSet::StaticClassInfo(), &TDataSource::StaticClassInfo()});
        RegisterSelectPanelClasses();
        return true;
    }();
    (void)done;
}

} // namespace kqxr
