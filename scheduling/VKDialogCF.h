// TfrmVKDialog: the base of the module's small dialogs (dialog border,
// KeyPreview). On creation it converts its texts to the user-interface
// code page and takes its owner's caption.
//
// Keys: F2, F3 and F4 call DoF2Key, DoF3Key and DoF4Key with the active
// control; the window messages WM_LOOKUPREQUEST, WM_LOOKUPREQUEST3 and
// WM_LOOKUPREQUEST4 do the same for the control in their LParam. The base
// operations focus that control when it can take the focus. Enter moves
// to the next control, except in a memo or a grid.
#pragma once

#include "localization/VKForm.h"
#include "platform/ui/Messages.h"

namespace vcl {
class TControl;
}

namespace kqxr {

inline constexpr vcl::Cardinal WM_LOOKUPREQUEST3 = vcl::WM_USER + 11;
inline constexpr vcl::Cardinal WM_LOOKUPREQUEST4 = vcl::WM_USER + 12;

class TfrmVKDialog : public TVKForm {
    VCL_CLASS(TfrmVKDialog, TVKForm)

public:
    explicit TfrmVKDialog(vcl::TComponent* owner);
    ~TfrmVKDialog() override;

    // --- virtual operations, in slot order
    virtual void DoF2Key(vcl::Word& Key, vcl::TControl* Control);
    virtual void DoF3Key(vcl::Word& Key, vcl::TControl* Control);
    virtual void DoF4Key(vcl::Word& Key, vcl::TControl* Control);

    // --- published methods named by the form file
    void FormCreate(vcl::TObject* Sender) override;
    virtual void FormKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    virtual void FormKeyPress(vcl::TObject* Sender, char16_t& Key);

protected:
    void Dispatch(vcl::TMessage& message) override;

private:
    void FocusIfPossible(vcl::TControl* Control);
};

} // namespace kqxr
