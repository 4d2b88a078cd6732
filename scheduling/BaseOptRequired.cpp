// TfrmBaseOpt: the required-control list shared with the rest of the form,
// and the generation-time choice that changes it.
#include "scheduling/BaseOpt.h"

#include "controls/VkRadioButton.h"
#include "platform/rtl/Text.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/PageControl.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/SpeedButton.h"
#include "platform/stdctrls/TabSheet.h"
#include "platform/ui/CustomForm.h"

#include <vector>

namespace kqxr {

using namespace vcl;

namespace {

struct TRequiredItem {
    std::string Name, Flag;
};

// "Name[;Flag[;Part]]" items of a comma list; Name and Flag trimmed.
std::vector<TRequiredItem> SplitRequired(const std::string& list) {
    std::vector<TRequiredItem> items;
    size_t start = 0;
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        std::string item = list.substr(start, comma == std::string::npos ? std::string::npos
                                                                         : comma - start);
        size_t semi = item.find(';');
        TRequiredItem parsed;
        parsed.Name = Trim(item.substr(0, semi));
        if (semi != std::string::npos) {
            size_t semi2 = item.find(';', semi + 1);
            parsed.Flag = Trim(item.substr(semi + 1, semi2 == std::string::npos
                                                         ? std::string::npos
                                                         : semi2 - semi - 1));
        }
        items.push_back(parsed);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return items;
}

bool ContainsItemName(const std::vector<TRequiredItem>& items, const std::string& name) {
    for (const auto& item : items)
        if (item.Name == name) return true;
    return false;
}

// The page a control sits on: the last control climbed before a page
// control or the form.
TWinControl* PageOf(TWinControl* control) {
    TWinControl* page = control;
    while (page->Parent() != nullptr && dynamic_cast<TPageControl*>(page->Parent()) == nullptr &&
           dynamic_cast<TCustomForm*>(page->Parent()) == nullptr)
        page = page->Parent();
    return page;
}

} // namespace

void TfrmBaseOpt::SetRequiredControls(const std::string& Spec) {
    std::string kept;
    std::vector<TRequiredItem> keptItems;
    for (const TRequiredItem& item : SplitRequired(FRequiredSpec)) {
        if (item.Name.empty() || ContainsItemName(keptItems, item.Name)) continue;
        auto* control = dynamic_cast<TWinControl*>(FindComponent(item.Name));
        if (control == nullptr) continue;
        TWinControl* page = PageOf(control);
        bool ownShare = page == tsOption2 || page == tsPeriodOption;
        if (FBuildingRequired) {
            // This class composed Spec: the rest of the list stays as it was.
            if (ownShare) continue;
            kept += "," + item.Name + (item.Flag.empty() ? "" : ";" + item.Flag);
        } else {
            // Someone else set the list: this class's share stays.
            if (!ownShare) continue;
            kept += "," + item.Name;
        }
        keptItems.push_back(item);
    }
    // An empty Spec would leave an empty first item.
    if (Spec.empty() && !kept.empty()) kept.erase(0, 1);
    TfrmBaseGene::SetRequiredControls(Spec + kept);
}

std::string TfrmBaseOpt::GenerationTimeFields() const {
    std::string fields;
    for (const std::string* part : {&FCycleFields, &FRangeFields, &FTimeFields}) {
        if (part->empty()) continue;
        if (!fields.empty()) fields += ",";
        fields += *part;
    }
    return fields;
}

void TfrmBaseOpt::ApplyOwnRequired(const std::string& Spec) {
    struct TFlag {
        bool& Value;
        explicit TFlag(bool& value) : Value(value) { Value = true; }
        ~TFlag() { Value = false; }
    } building(FBuildingRequired);
    SetRequiredControls(Spec);
}

void TfrmBaseOpt::rdoQueueClick(TObject* Sender) {
    if (pnlTime == nullptr) return; // checked while the form file is read
    pnlTime->SetEnabled(false);
    FTimeFields.clear();
    ApplyOwnRequired(GenerationTimeFields());
}

void TfrmBaseOpt::rdoExceptTimeClick(TObject* Sender) {
    if (pnlTime == nullptr) return;
    pnlTime->SetEnabled(true);
    FTimeFields = "edDate";
    ApplyOwnRequired(btnPeriod->Down() ? GenerationTimeFields() : std::string("edDate"));
}

void TfrmBaseOpt::edDateEnter(TObject* Sender) {}
void TfrmBaseOpt::edDateExit(TObject* Sender) {}

} // namespace kqxr
