#include "controls/F2Button.h"

#include "controls/LookupRequest.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/ui/CustomForm.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/WinControl.h"

namespace kqxr {

using namespace vcl;

const TClassInfo& TF2Button::StaticClassInfo() {
    using C = TF2Button;
    static const TClassInfo info = TClassBuilder<C>("TF2Button")
        .Property<&C::AutoAlign, &C::SetAutoAlign>("AutoAlign")
        .Property<&C::F2Control, &C::SetF2Control>("F2Control")
        .Property<&C::Gap, &C::SetGap>("Gap")
        .Build();
    return info;
}

TF2Button::TF2Button(TComponent* owner) : TGSpeedButton(owner) { SetGlyphIndex(8); }

TF2Button::~TF2Button() = default;

void TF2Button::SetAutoAlign(bool value) {
    FAutoAlign = value;
    UpdatePlacement();
}

// One control has one lookup button: another button among the components
// owned by this button's parent control, bound to it, refuses the binding.
void TF2Button::SetF2Control(TWinControl* control) {
    if (control == FF2Control) {
        UpdatePlacement();
        return;
    }
    if (control != nullptr && Parent() != nullptr) {
        for (int i = 0; i < Parent()->ComponentCount(); ++i) {
            auto* other = dynamic_cast<TF2Button*>(Parent()->Components(i));
            if (other != nullptr && other != this && other->F2Control() == control) {
                MessageDlg("不能同时有两个 F2Button 指到同一个 Edit.", mtError,
                           TMsgDlgButtons{mbOK});
                return;
            }
        }
    }
    if (FF2Control != nullptr) RemoveFreeNotification(FF2Control);
    FF2Control = control;
    if (FF2Control != nullptr) FreeNotification(FF2Control);
    UpdatePlacement();
}

void TF2Button::SetGap(Byte value) {
    FGap = value;
    UpdatePlacement();
}

void TF2Button::UpdatePlacement() {
    if (!FAutoAlign || FF2Control == nullptr) return;
    int size = FF2Control->Height();
    // A control at left 10, top 5, 100 wide and 24 high with a gap of 2 puts a 24 by 24 button at
    // 112, 5.
    SetBounds(FF2Control->Left() + FF2Control->Width() + FGap, FF2Control->Top(), size, size);
}

void TF2Button::Loaded() {
    TGSpeedButton::Loaded();
    UpdatePlacement();
}

void TF2Button::Click() {
    TGSpeedButton::Click();
    TWinControl* control = FF2Control;
    if (control == nullptr || !control->Enabled()) return;
    if (control->CanFocus()) control->SetFocus();
    if (!control->Focused()) return; // a check elsewhere kept the focus
    // A windowed owner gets the message whether or not it is a form; the parent form is asked only
    // when there is no such owner.
    TWinControl* form = dynamic_cast<TWinControl*>(control->Owner());
    if (form == nullptr) form = GetParentForm(control);
    if (form != nullptr) SendMessage(form->Handle(), WM_LOOKUPREQUEST, 0, ObjectToLParam(control));
}

void TF2Button::Notification(TComponent* component, TOperation operation) {
    if (operation == opRemove && component == FF2Control) FF2Control = nullptr;
    TGSpeedButton::Notification(component, operation);
}

} // namespace kqxr
