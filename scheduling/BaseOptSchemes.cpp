// TfrmBaseOpt: the controls a condition scheme stores.
#include "scheduling/BaseOpt.h"

#include "controls/BtChkBox.h"
#include "controls/ExtPage.h"
#include "controls/SelectPnl.h"
#include "platform/rtl/Text.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/CustomEdit.h"
#include "platform/stdctrls/Memo.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/RadioButton.h"
#include "platform/stdctrls/RadioGroup.h"
#include "platform/stdctrls/TabSheet.h"

#include <vector>

namespace kqxr {

using namespace vcl;

namespace {

// The property a scheme keeps of the control; "" for none.
std::string SchemeProperty(TWinControl* control) {
    // Has to come before the TCustomEdit test: a memo descends from TCustomEdit and would
    // otherwise be kept as "text".
    if (dynamic_cast<TMemo*>(control) != nullptr) return "";
    if (dynamic_cast<TCustomEdit*>(control) != nullptr) return "text";
    if (dynamic_cast<TComboBox*>(control) != nullptr) return "itemindex";
    if (dynamic_cast<TCheckBox*>(control) != nullptr || dynamic_cast<TBitCheckBox*>(control) != nullptr ||
        dynamic_cast<TRadioButton*>(control) != nullptr)
        return "checked";
    if (dynamic_cast<TSelectPanel*>(control) != nullptr) return "style";
    if (dynamic_cast<TRadioGroup*>(control) != nullptr) return "itemindex";
    return "";
}

} // namespace

// The list is made anew on every call, so calling it again does not repeat
// the controls.
void TfrmBaseOpt::BuildSchemeFieldList() {
    FSchemeFields.clear();
    for (int i = 0; i < pgOption->PageCount(); ++i) {
        TTabSheet* page = pgOption->Pages(i);
        // These two pages are the ones SetRequiredControls counts as this class's own share; their
        // controls are not stored in a scheme.
        if (page == tsOption2 || page == tsPeriodOption) continue;
        std::vector<TWinControl*> controls;
        // In the VCL this list also takes in controls nested in panels and group boxes, so no
        // recursion is needed here.
        page->GetTabOrderList(controls);
        for (TWinControl* control : controls) {
            std::string name = Trim(control->Name());
            if (name.empty()) continue;
            std::string property = SchemeProperty(control);
            // An edit box named edCust adds "edCust.text;". Each entry ends with its own
            // semicolon, so pages can be appended without a separator.
            if (!property.empty()) FSchemeFields += name + "." + property + ";";
        }
    }
}

// The inherited settings go first, then the field list is built from the pages. If no control can
// be stored, the condition panel is hidden, as a scheme would have nothing to keep.
void TfrmBaseOpt::JobSettingsApplied() {
    TfrmBaseGene::JobSettingsApplied();
    BuildSchemeFieldList();
    if (Trim(FSchemeFields).empty()) pnlCondition->SetVisible(false);
}

} // namespace kqxr
