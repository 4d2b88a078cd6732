/*
 * Carries a combo box's selection across a translation: the index is saved,
 * TComponentRead::ReadAll applies the attributes, and the index is written back, through TComboBox
 * where the cast succeeds and through the ItemIndex property otherwise.
 */
#include "localization/LangComboBoxRead.h"

#include "platform/stdctrls/ComboBox.h"
#include "services/PropUtils.h"

namespace kqxr {

namespace {

// ItemIndex through the property system, for combo boxes this layer does
// not know.
void ReadKeepingIndexProperty(TComponentRead& reader) {
    vcl::TComponent* component = reader.Component();
    const bool hasIndex = HasPropByName(component, "ItemIndex");
    int index = hasIndex ? GetOrdPropByName(component, "ItemIndex") : -1;
    // The qualified name bypasses virtual dispatch; a plain ReadAll() would re-enter the override
    // that called this helper and never end.
    reader.TComponentRead::ReadAll();
    if (hasIndex) SetOrdPropByName(component, "ItemIndex", index);
}

} // namespace

void TCustomComboBoxRead::ReadAll() {
    auto* combo = dynamic_cast<vcl::TComboBox*>(Component());
    if (combo == nullptr) {
        ReadKeepingIndexProperty(*this);
        return;
    }
    int index = combo->ItemIndex();
    TComponentRead::ReadAll();
    combo->SetItemIndex(index);
}

void TwwDBCustomComboBoxRead::ReadAll() { ReadKeepingIndexProperty(*this); }

} // namespace kqxr
