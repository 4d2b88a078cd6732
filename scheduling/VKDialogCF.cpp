/*
 * Gives small dialogs a shared keyboard behaviour. A key press in FormKeyDown and a lookup message
 * in Dispatch both end in the same three virtual operations, so a derived dialog changes what F2,
 * F3 or F4 does by overriding one method. Enter is handled apart, in FormKeyPress.
 */
#include "scheduling/VKDialogCF.h"

#include "controls/LookupRequest.h"
#include "localization/CodeConverter.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/stdctrls/DrawGrid.h"
#include "platform/stdctrls/Memo.h"
#include "platform/ui/Keyboard.h"

namespace kqxr {

using namespace vcl;

const TClassInfo& TfrmVKDialog::StaticClassInfo() {
    using C = TfrmVKDialog;
    static const TClassInfo info = TClassBuilder<C>("TfrmVKDialog")
        .Method<&C::FormKeyDown>("FormKeyDown")
        .Method<&C::FormKeyPress>("FormKeyPress")
        .Build();
    return info;
}

TfrmVKDialog::TfrmVKDialog(TComponent* owner) : TVKForm(owner) {}

TfrmVKDialog::~TfrmVKDialog() = default;

void TfrmVKDialog::FormCreate(TObject* Sender) {
    TVKForm::FormCreate(Sender);
    if (VkConverter != nullptr) VkConverter->ConvertForm(this);
    // With no owner, or one that is not a control, the form keeps its own caption.
    if (auto* owner = dynamic_cast<TControl*>(Owner())) SetCaption(owner->Caption());
}

void TfrmVKDialog::FocusIfPossible(TControl* Control) {
    auto* windowed = dynamic_cast<TWinControl*>(Control);
    // A null control, or one that is not windowed, fails the cast and is passed over.
    if (windowed != nullptr && windowed->CanFocus()) windowed->SetFocus();
}

void TfrmVKDialog::DoF2Key(Word& Key, TControl* Control) { FocusIfPossible(Control); }
void TfrmVKDialog::DoF3Key(Word& Key, TControl* Control) { FocusIfPossible(Control); }
void TfrmVKDialog::DoF4Key(Word& Key, TControl* Control) { FocusIfPossible(Control); }

void TfrmVKDialog::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) {
    switch (Key) {
    case VK_F2: DoF2Key(Key, ActiveControl()); break;
    case VK_F3: DoF3Key(Key, ActiveControl()); break;
    case VK_F4: DoF4Key(Key, ActiveControl()); break;
    default: break;
    }
}

void TfrmVKDialog::FormKeyPress(TObject* Sender, char16_t& Key) {
    if (Key != 13) return;
    TWinControl* active = ActiveControl();
    if (active == nullptr) return;
    // Memos take Enter as a line break, grids as the cell editor's key.
    if (dynamic_cast<TMemo*>(active) != nullptr || dynamic_cast<TDrawGrid*>(active) != nullptr) return;
    // Clearing the key keeps the control from handling Enter as well; SelectNext then goes forward
    // and considers tab stops only.
    Key = 0;
    SelectNext(active, true, true);
}

void TfrmVKDialog::Dispatch(TMessage& message) {
    if (message.Msg == WM_LOOKUPREQUEST || message.Msg == WM_LOOKUPREQUEST3 ||
        message.Msg == WM_LOOKUPREQUEST4) {
        auto* control = LParamToObject<TControl>(message.LParam);
        // The message carries the control but no key, so the key is derived from the message
        // number. The operations take it by reference, and whatever they leave in it is dropped.
        Word key = message.Msg == WM_LOOKUPREQUEST ? VK_F2
                   : message.Msg == WM_LOOKUPREQUEST3 ? VK_F3
                                                      : VK_F4;
        if (key == VK_F2) DoF2Key(key, control);
        else if (key == VK_F3) DoF3Key(key, control);
        else DoF4Key(key, control);
        // The lookup messages end here and do not reach the inherited Dispatch.
        message.Result = 0;
        return;
    }
    TVKForm::Dispatch(message);
}

} // namespace kqxr
