/*
 * Keeps a label's caption and position in step with the control it is bound to. The setters and
 * Loaded all end in Refresh, which sets the caption and then the position. Each of the two steps
 * checks its own switch and does nothing without a bound control. Nothing here watches the control
 * itself, so after it moves or changes its field, UpdatePlacement or RefreshCaption has to be
 * called.
 */
#include "controls/DBLabel.h"

#include "controls/DataSet.h"
#include "controls/DataSource.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/classes/TypInfo.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/WinControl.h"

#include <algorithm>

namespace kqxr {

using namespace vcl;

const TClassInfo& TDBLabel::StaticClassInfo() {
    using C = TDBLabel;
    // BoundControl is published as "FocusControl", so a write by property name also passes
    // SetBoundControl's check for a second label.
    static const TClassInfo info = TClassBuilder<C>("TDBLabel")
        .Property<&C::AutoAlign, &C::SetAutoAlign>("AutoAlign")
        .Property<&C::AutoCaption, &C::SetAutoCaption>("AutoCaption")
        .Property<&C::BoundControl, &C::SetBoundControl>("FocusControl")
        .Property<&C::Gap, &C::SetGap>("Gap")
        .Property<&C::Pos, &C::SetPos>("Pos")
        .Build();
    return info;
}

TDBLabel::TDBLabel(TComponent* owner) : TLabel(owner) { SetCaption("挂靠标签"); }

TDBLabel::~TDBLabel() = default;

void TDBLabel::SetAutoAlign(bool value) {
    FAutoAlign = value;
    Refresh();
}

void TDBLabel::SetAutoCaption(bool value) {
    FAutoCaption = value;
    Refresh();
}

// The caption first: an auto-sized label is placed at its new size.
void TDBLabel::Refresh() {
    RefreshCaption();
    UpdatePlacement();
}

void TDBLabel::RefreshCaption() {
    TWinControl* control = FocusControl();
    if (!FAutoCaption || control == nullptr) return;
    try {
        // The control is read through its published properties, so it needs no common data-aware
        // base class. The kind is tested before GetObjectProp reads the value as an object.
        const TPropInfo* source = GetPropInfo(control, "DataSource");
        const TPropInfo* fieldName = GetPropInfo(control, "DataField");
        if (source == nullptr || source->Kind() != tkClass || fieldName == nullptr) return;
        auto* dataSource = dynamic_cast<TDataSource*>(GetObjectProp(control, *source));
        if (dataSource == nullptr || dataSource->DataSet() == nullptr) return;
        const TField* field = dataSource->DataSet()->FindField(GetStrProp(control, *fieldName));
        if (field != nullptr) SetCaption(field->DisplayLabel());
    } catch (const std::exception&) {
        // A control whose DataField is not a text, or whose reader raises:
        // the caption stays.
    }
}

// Another label among the components owned by this label's parent control,
// bound to the control, refuses the binding: one control has one attached
// label.
void TDBLabel::SetBoundControl(TWinControl* control) {
    // Clearing the binding needs no check, and a label without a parent has no component list to
    // search.
    if (control != nullptr && Parent() != nullptr) {
        for (int i = 0; i < Parent()->ComponentCount(); ++i) {
            auto* other = dynamic_cast<TDBLabel*>(Parent()->Components(i));
            if (other != nullptr && other != this && other->FocusControl() == control) {
                MessageDlg("不能同时有两个 DBLabel 指到同一个 Control.", mtError,
                           TMsgDlgButtons{mbOK});
                return;
            }
        }
    }
    SetFocusControl(control);
    Refresh();
}

void TDBLabel::SetGap(Byte value) {
    if (value == FGap) return;
    FGap = value;
    Refresh();
}

void TDBLabel::SetPos(TPos value) {
    if (value == FPos) return;
    FPos = value;
    Refresh();
}

// Setters that ran during loading may have met a control without its final bounds or data source,
// so both steps run again here.
void TDBLabel::Loaded() {
    TLabel::Loaded();
    Refresh();
}

void TDBLabel::UpdatePlacement() {
    TWinControl* control = FocusControl();
    if (!FAutoAlign || control == nullptr) return;
    // A label 13 high beside a control at top 50, 21 high, gets 50 + 10 - 6 = 54. With equal
    // heights the control's top is taken unclamped, even when negative.
    int centred = Height() == control->Height()
                      ? control->Top()
                      : std::max(0, control->Top() + control->Height() / 2 - Height() / 2);
    int left = Left(), top = Top();
    switch (FPos) {
    case psTop:
        left = control->Left();
        top = std::max(0, control->Top() - Height() - FGap);
        break;
    case psLeft:
        // With a width of 60 and a gap of 4, a control at left 100 puts the label at 36; one at
        // left 50 would give -14, which becomes 0.
        left = std::max(0, control->Left() - Width() - FGap);
        top = centred;
        break;
    case psRight:
        left = std::max(0, control->Left() + control->Width() + FGap);
        top = centred;
        break;
    case psBottom:
        left = control->Left();
        top = std::max(0, control->Top() + control->Height() + FGap);
        break;
    }
    SetBounds(left, top, Width(), Height());
}

} // namespace kqxr
