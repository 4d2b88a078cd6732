/*
 * Stores the settings of one panel and calls Changed when one of them really changes. Setting the
 * value already held does nothing, which spares needless notices. Assign goes through the same
 * setters, so copying a panel follows the same rules as setting it by hand.
 */
#include "platform/stdctrls/StatusPanel.h"

#include "platform/classes/ClassBuilder.h"

namespace vcl {

const TClassInfo& TStatusPanel::StaticClassInfo() {
    using C = TStatusPanel;
    static const TClassInfo info = TClassBuilder<C>("TStatusPanel")
                                       .Property<&C::Alignment, &C::SetAlignment>("Alignment")
                                       .Property<&C::Bevel, &C::SetBevel>("Bevel")
                                       .Property<&C::Style, &C::SetStyle>("Style")
                                       .Property<&C::Text, &C::SetText>("Text")
                                       .Property<&C::Width, &C::SetWidth>("Width")
                                       .Build();
    return info;
}

TStatusPanel::TStatusPanel(TCollection* collection) : TCollectionItem(collection) {}

TStatusPanel::~TStatusPanel() = default;

void TStatusPanel::SetText(const std::string& text) {
    if (text == FText) return;
    FText = text;
    Changed();
}

void TStatusPanel::SetWidth(int value) {
    // Raised to 0 before the comparison, so -5 on a panel of width 0 counts as no change.
    if (value < 0) value = 0;
    if (value == FWidth) return;
    FWidth = value;
    Changed();
}

void TStatusPanel::SetAlignment(TAlignment value) {
    if (value == FAlignment) return;
    FAlignment = value;
    Changed();
}

void TStatusPanel::SetStyle(TStatusPanelStyle value) {
    if (value == FStyle) return;
    FStyle = value;
    Changed();
}

void TStatusPanel::SetBevel(TStatusPanelBevel value) {
    if (value == FBevel) return;
    FBevel = value;
    Changed();
}

// A panel without text goes by its class name, so it never shows an empty name because its text is
// empty.
std::string TStatusPanel::DisplayName() const { return FText.empty() ? ClassName() : FText; }

void TStatusPanel::Assign(const TPersistent* source) {
    // Each differing value sends its own notice. A null source or one of another class fails the
    // cast and goes to the base class.
    if (auto* other = dynamic_cast<const TStatusPanel*>(source)) {
        SetText(other->FText);
        SetWidth(other->FWidth);
        SetAlignment(other->FAlignment);
        SetStyle(other->FStyle);
        SetBevel(other->FBevel);
        return;
    }
    TCollectionItem::Assign(source);
}

} // namespace vcl
