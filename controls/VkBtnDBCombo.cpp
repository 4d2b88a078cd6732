/*
 * Keeps a lookup button attached to a combo box and holds a reference to a data source. The
 * constructor creates the button; later changes of bounds, parent, visibility or enabled state run
 * the inherited handling first and then pass the result on to the button. Button and data source
 * can both be freed before the combo, so Notification clears the matching pointer, and methods are
 * called on the button after a test for nullptr.
 */
#include "controls/VkBtnDBCombo.h"

#include "controls/AttachedButton.h"
#include "controls/DataSource.h"
#include "controls/GSpdBtn.h"
#include "platform/classes/ClassBuilder.h"

namespace kqxr {

using namespace vcl;

const TClassInfo& TVkBtnDBCombo::StaticClassInfo() {
    using C = TVkBtnDBCombo;
    static const TClassInfo info = TClassBuilder<C>("TVkBtnDBCombo")
        .Property<&C::DataField, &C::SetDataField>("DataField")
        .Property<&C::DataSource, &C::SetDataSource>("DataSource")
        .Property<&C::ButtonSpacing, &C::SetButtonSpacing>("ButtonSpacing")
        .Property<&C::GlyphIndex, &C::SetGlyphIndex>("GlyphIndex")
        .Property<&C::ButtonHint, &C::SetButtonHint>("ButtonHint")
        .Field<&C::OnDialog>("OnDialog")
        .Build();
    return info;
}

TVkBtnDBCombo::TVkBtnDBCombo(TComponent* owner) : TComboBox(owner) {
    FButton = CreateAttachedButton(this, FGlyphIndex, MakeEvent<&TVkBtnDBCombo::ButtonClick>(this));
    PlaceAttachedButton(FButton, this, FButtonSpacing);
}

TVkBtnDBCombo::~TVkBtnDBCombo() {
    // Withdraws the free notification, so that the data source does not keep a destroyed combo on
    // its list.
    SetDataSource(nullptr);
    FButton = nullptr; // an owned component: it goes with the box
}

void TVkBtnDBCombo::SetDataSource(TDataSource* value) {
    if (value == FDataSource) return;
    // The old source is deregistered before the pointer changes; afterwards its address would be
    // lost and it would go on notifying this combo.
    if (FDataSource != nullptr) FDataSource->RemoveFreeNotification(this);
    FDataSource = value;
    if (FDataSource != nullptr) FDataSource->FreeNotification(this);
}

void TVkBtnDBCombo::SetButtonSpacing(int value) {
    if (value == FButtonSpacing) return;
    FButtonSpacing = value;
    PlaceAttachedButton(FButton, this, FButtonSpacing);
}

void TVkBtnDBCombo::SetGlyphIndex(int value) {
    // The index is stored even without a button, so GlyphIndex still returns it. A hint has no
    // field here: it lives in the button and is dropped when there is none.
    FGlyphIndex = value;
    if (FButton != nullptr) FButton->SetGlyphIndex(value);
}

std::string TVkBtnDBCombo::ButtonHint() const { return FButton != nullptr ? FButton->Hint() : std::string(); }

void TVkBtnDBCombo::SetButtonHint(const std::string& value) {
    if (FButton != nullptr) FButton->SetHint(value);
}

void TVkBtnDBCombo::SetParent(TWinControl* parent) {
    TComboBox::SetParent(parent);
    if (FButton != nullptr) FButton->SetParent(parent);
    PlaceAttachedButton(FButton, this, FButtonSpacing);
}

void TVkBtnDBCombo::BoundsChanged(bool sizeChanged) {
    TComboBox::BoundsChanged(sizeChanged);
    PlaceAttachedButton(FButton, this, FButtonSpacing);
}

void TVkBtnDBCombo::CMVisibleChanged(TMessage& message) {
    TComboBox::CMVisibleChanged(message);
    if (FButton != nullptr) FButton->SetVisible(Visible());
}

void TVkBtnDBCombo::CMEnabledChanged(TMessage& message) {
    TComboBox::CMEnabledChanged(message);
    if (FButton != nullptr) FButton->SetEnabled(Enabled());
}

void TVkBtnDBCombo::Notification(TComponent* component, TOperation operation) {
    if (operation == opRemove) {
        if (component == FButton) FButton = nullptr;
        if (component == FDataSource) FDataSource = nullptr;
    }
    TComboBox::Notification(component, operation);
}

// OnDialog is read at the click, so a handler assigned after construction takes effect.
void TVkBtnDBCombo::ButtonClick(TObject*) { AttachedButtonClick(this, OnDialog); }

} // namespace kqxr
