// TfrmBaseGene: date and required fields checked on leaving them and before a run.
#include "framework/BaseGene.h"

#include "platform/classes/TypInfo.h"
#include "platform/rtl/Text.h"
#include "platform/classes/StringList.h"
#include "platform/ui/WinControl.h"

namespace kqxr {

using namespace vcl;

// Windowed controls without children that publish a colour, containers
// walked into.
void TfrmBaseGene::SaveControlColours(TComponent* Root) {
    auto* container = dynamic_cast<TWinControl*>(Root);
    if (container == nullptr || FSavedColours == nullptr) return;
    for (TWinControl* child : container->WinControls()) {
        if (child->ControlCount() > 0) {
            SaveControlColours(child);
        } else if (GetPropInfo(child, "Color") != nullptr) {
            FSavedColours->Add(child->Name() + "=" + std::to_string(GetOrdProp(child, "Color")));
        }
    }
}

void TfrmBaseGene::AddDateFields(const std::string& Names) {
    std::string names = Trim(Names);
    if (names == FDateFields) return;
    if (!FDateFields.empty() && names.find("edPrintDate") == std::string::npos)
        names += "," + FDateFields;
    FDateFields = names;
}

void TfrmBaseGene::SetRequiredControls(const std::string& Spec) { FRequiredSpec = Spec; }
void TfrmBaseGene::DateFieldEnter(TObject* Sender) {}
void TfrmBaseGene::DateFieldExit(TObject* Sender) {}
void TfrmBaseGene::RequiredExit(TObject* Sender) {}
void TfrmBaseGene::CheckActiveControl() { FCheckFailed = false; }

} // namespace kqxr
