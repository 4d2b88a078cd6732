/*
 * Implements a family of edits that carry a label and, in two variants, a button as separate
 * controls beside them. TVkEdit does the shared work: its setters and overrides store or forward a
 * state and mostly end in ArrangeAttachments, which computes the positions afresh from the edit's
 * current bounds. The button starts as nullptr and appears when a derived constructor calls
 * CreateButton, so the shared code has to work without one. TVkDBEdit adds the reference to a data
 * source, and its Notification extends the inherited one.
 */
#include "controls/VkrEdit.h"

#include "controls/AttachedButton.h"
#include "controls/DataSource.h"
#include "controls/GSpdBtn.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/stdctrls/Label.h"

namespace kqxr {

using namespace vcl;

const TClassInfo& TVkEdit::StaticClassInfo() {
    using C = TVkEdit;
    static const TClassInfo info = TClassBuilder<C>("TVkEdit")
        .Property<&C::Caption, &C::SetCaption>("Caption")
        .Property<&C::LabelPosition, &C::SetLabelPosition>("LabelPosition")
        .Property<&C::LabelSpacing, &C::SetLabelSpacing>("LabelSpacing")
        .Build();
    return info;
}

TVkEdit::TVkEdit(TComponent* owner) : TEdit(owner) {
    FLabel = new TLabel(this);
    FLabel->SetName("EditLabel");
    // Setting the name of a control can also set its caption to that name, so the caption is
    // emptied after SetName; in the reverse order "EditLabel" could show on the form.
    FLabel->SetCaption(std::string());
    FLabel->SetFocusControl(this);
    FLabel->FreeNotification(this);
}

TVkEdit::~TVkEdit() {
    // Label and button are owned components; they go with the edit.
    FLabel = nullptr;
    FButton = nullptr;
}

// Called from derived constructors, when TVkEdit's constructor has already made the label, so both
// attachments can be arranged here.
void TVkEdit::CreateButton() {
    FButton = CreateAttachedButton(this, FGlyphIndex, MakeEvent<&TVkEdit::ButtonClick>(this));
    ArrangeAttachments();
}

std::string TVkEdit::Caption() const { return FLabel != nullptr ? FLabel->Caption() : std::string(); }

void TVkEdit::SetCaption(const std::string& value) {
    if (FLabel == nullptr) return;
    FLabel->SetCaption(value);
    // A new text can change the label's width, and at lpLeft the width decides the position: if it
    // grows from 40 to 60 pixels, the label must start 20 pixels further left to keep its distance
    // from the edit.
    ArrangeAttachments();
}

void TVkEdit::SetLabelPosition(TLabelPosition value) {
    FLabelPosition = value;
    ArrangeAttachments();
}

void TVkEdit::SetLabelSpacing(int value) {
    // Zero is accepted and puts the label directly against the edit.
    if (value < 0) return;
    FLabelSpacing = value;
    ArrangeAttachments();
}

void TVkEdit::SetButtonSpacing(int value) {
    FButtonSpacing = value;
    ArrangeAttachments();
}

void TVkEdit::SetGlyphIndex(int value) {
    FGlyphIndex = value;
    if (FButton != nullptr) FButton->SetGlyphIndex(value);
}

std::string TVkEdit::ButtonHint() const { return FButton != nullptr ? FButton->Hint() : std::string(); }

void TVkEdit::SetButtonHint(const std::string& value) {
    if (FButton != nullptr) FButton->SetHint(value);
}

// Computes the label's place in the parent's coordinates and leaves its size alone. For an edit at
// left 100, top 50, 120 wide and 21 high, with a label of 40 by 13 and spacing 4: lpLeft gives 56,
// 54; lpRight 224, 54; lpAbove 100, 33; lpBelow 100, 75. Above and below keep the edit's left
// edge; the side positions centre the label vertically, and a label taller than the edit starts
// above it.
void TVkEdit::ArrangeAttachments() {
    if (FLabel != nullptr) {
        int w = FLabel->Width(), h = FLabel->Height();
        int left = Left(), top = Top();
        switch (FLabelPosition) {
        case lpAbove: top = Top() - h - FLabelSpacing; break;
        case lpBelow: top = Top() + Height() + FLabelSpacing; break;
        case lpLeft:
            left = Left() - w - FLabelSpacing;
            top = Top() + (Height() - h) / 2;
            break;
        case lpRight:
            left = Left() + Width() + FLabelSpacing;
            top = Top() + (Height() - h) / 2;
            break;
        }
        FLabel->SetBounds(left, top, w, h);
    }
    PlaceAttachedButton(FButton, this, FButtonSpacing);
}

// Label and button become siblings of the edit, not its children. They must share its parent,
// because ArrangeAttachments derives their positions from the edit's own Left and Top.
void TVkEdit::SetParent(TWinControl* parent) {
    TEdit::SetParent(parent);
    if (FLabel != nullptr) FLabel->SetParent(parent);
    if (FButton != nullptr) FButton->SetParent(parent);
    ArrangeAttachments();
}

void TVkEdit::Loaded() {
    TEdit::Loaded();
    ArrangeAttachments();
}

void TVkEdit::BoundsChanged(bool sizeChanged) {
    TEdit::BoundsChanged(sizeChanged);
    ArrangeAttachments();
}

// The inherited handler runs first, then the state is read from the edit itself, so the
// attachments take over what the edit really has.
void TVkEdit::CMVisibleChanged(TMessage& message) {
    TEdit::CMVisibleChanged(message);
    if (FLabel != nullptr) FLabel->SetVisible(Visible());
    if (FButton != nullptr) FButton->SetVisible(Visible());
}

void TVkEdit::CMEnabledChanged(TMessage& message) {
    TEdit::CMEnabledChanged(message);
    if (FLabel != nullptr) FLabel->SetEnabled(Enabled());
    if (FButton != nullptr) FButton->SetEnabled(Enabled());
}

// Clearing the pointer here is what makes the nullptr tests elsewhere work; otherwise the next
// move of the edit would reach a freed label or button.
void TVkEdit::Notification(TComponent* component, TOperation operation) {
    if (operation == opRemove) {
        if (component == FLabel) FLabel = nullptr;
        if (component == FButton) FButton = nullptr;
    }
    TEdit::Notification(component, operation);
}

void TVkEdit::ButtonClick(TObject*) { AttachedButtonClick(this, OnDialog); }

const TClassInfo& TVkBtnEdit::StaticClassInfo() {
    using C = TVkBtnEdit;
    static const TClassInfo info = TClassBuilder<C>("TVkBtnEdit")
        .Property<&C::ButtonSpacing, &C::SetButtonSpacing>("ButtonSpacing")
        .Property<&C::GlyphIndex, &C::SetGlyphIndex>("GlyphIndex")
        .Property<&C::ButtonHint, &C::SetButtonHint>("ButtonHint")
        .Field<&C::OnDialog>("OnDialog")
        .Build();
    return info;
}

TVkBtnEdit::TVkBtnEdit(TComponent* owner) : TVkEdit(owner) { CreateButton(); }

TVkBtnEdit::~TVkBtnEdit() = default;

const TClassInfo& TVkDBEdit::StaticClassInfo() {
    using C = TVkDBEdit;
    static const TClassInfo info = TClassBuilder<C>("TVkDBEdit")
        .Property<&C::DataField, &C::SetDataField>("DataField")
        .Property<&C::DataSource, &C::SetDataSource>("DataSource")
        .Build();
    return info;
}

TVkDBEdit::TVkDBEdit(TComponent* owner) : TVkEdit(owner) {}

// Ends the registration with the data source, which can outlive the edit.
TVkDBEdit::~TVkDBEdit() { SetDataSource(nullptr); }

void TVkDBEdit::SetDataSource(TDataSource* value) {
    if (value == FDataSource) return;
    if (FDataSource != nullptr) FDataSource->RemoveFreeNotification(this);
    FDataSource = value;
    if (FDataSource != nullptr) FDataSource->FreeNotification(this);
}

// The inherited call must stay, since it clears the label and button pointers.
void TVkDBEdit::Notification(TComponent* component, TOperation operation) {
    if (operation == opRemove && component == FDataSource) FDataSource = nullptr;
    TVkEdit::Notification(component, operation);
}

// The button properties are listed again because this class descends from TVkDBEdit, not from
// TVkBtnEdit; the accessors themselves are TVkEdit's.
const TClassInfo& TVkBtnDBEdit::StaticClassInfo() {
    using C = TVkBtnDBEdit;
    static const TClassInfo info = TClassBuilder<C>("TVkBtnDBEdit")
        .Property<&C::ButtonSpacing, &C::SetButtonSpacing>("ButtonSpacing")
        .Property<&C::GlyphIndex, &C::SetGlyphIndex>("GlyphIndex")
        .Property<&C::ButtonHint, &C::SetButtonHint>("ButtonHint")
        .Field<&C::OnDialog>("OnDialog")
        .Build();
    return info;
}

TVkBtnDBEdit::TVkBtnDBEdit(TComponent* owner) : TVkDBEdit(owner) { CreateButton(); }

TVkBtnDBEdit::~TVkBtnDBEdit() = default;

} // namespace kqxr
