/*
 * Creates, places and handles the click of the button beside an input control; parent, visibility
 * and enabled state are copied from the host once, at creation, so nothing here follows later
 * changes of the host.
 */
#include "controls/AttachedButton.h"

#include "controls/GSpdBtn.h"
#include "controls/LookupRequest.h"
#include "platform/ui/CustomForm.h"
#include "platform/ui/MessageQueue.h"

namespace kqxr {

using namespace vcl;

TGSpeedButton* CreateAttachedButton(TWinControl* host, int glyphIndex, const TNotifyEvent& onClick) {
    auto* button = new TGSpeedButton(host);
    button->SetName("F2Button");
    button->SetFlat(true);
    button->SetGlyphIndex(glyphIndex);
    button->FreeNotification(host);
    button->OnClick = onClick;
    if (host->Parent() != nullptr) button->SetParent(host->Parent());
    button->SetVisible(host->Visible());
    button->SetEnabled(host->Enabled());
    return button;
}

// A host at left 100, 80 wide, with spacing 2 puts the button at left 182.
void PlaceAttachedButton(TGSpeedButton* button, const TWinControl* host, int spacing) {
    if (button == nullptr) return;
    button->SetBounds(host->Left() + host->Width() + spacing, host->Top(), host->Height(), host->Height());
}

void AttachedButtonClick(TWinControl* host, const TNotifyEvent& onDialog) {
    if (onDialog) {
        onDialog(host);
        return;
    }
    if (host->CanFocus()) host->SetFocus();
    if (!host->Focused()) return; // a check elsewhere kept the focus
    // An owner that is not a window control gives way to the host's parent form; with neither, no
    // request is sent.
    TWinControl* form = dynamic_cast<TWinControl*>(host->Owner());
    if (form == nullptr) form = GetParentForm(host);
    if (form != nullptr) SendMessage(form->Handle(), WM_LOOKUPREQUEST, 0, ObjectToLParam(host));
}

} // namespace kqxr
