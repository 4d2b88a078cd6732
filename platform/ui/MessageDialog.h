// The message-dialog factory and the message boxes built on it.
//
// CreateMessageDialog builds (does not show) a dialog form: an icon image
// named "Image" (not for mtCustom), the text in a control named "Message",
// and one TButton per requested button, in the order of TMsgDlgBtn, named
// "Yes", "No", "OK", "Cancel", "Abort", "Retry", "Ignore", "All", "NoToAll",
// "YesToAll", "Help", captioned "&Yes", "&No", "OK", "Cancel", "&Abort",
// "&Retry", "&Ignore", "&All", "N&o to All", "Yes to &All", "&Help", with the
// modal results mrYes .. mrYesToAll (Help: none; it shows the help context).
// The default button is OK, else Yes, else Retry, and it has the focus when
// the dialog opens; the cancel button is Cancel, else No, else OK. Callers may change captions before showing it.
// Caption: "Warning", "Error", "Information", "Confirm", or the
// application's title for mtCustom.
#pragma once

#include "platform/classes/EnumInfo.h"
#include "platform/classes/Set.h"
#include "platform/ui/ModalResult.h"

#include <string>

namespace vcl {

class TForm;

VCL_DECLARE_ENUM(TMsgDlgType, mtWarning, mtError, mtInformation, mtConfirmation, mtCustom)
VCL_DECLARE_ENUM(TMsgDlgBtn, mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll,
                 mbNoToAll, mbYesToAll, mbHelp)
VCL_DECLARE_SET(TMsgDlgButtons, TMsgDlgBtn)

inline constexpr TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline constexpr TMsgDlgButtons mbYesAllNoAllCancel{mbYes, mbYesToAll, mbNo, mbNoToAll, mbCancel};
inline constexpr TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
inline constexpr TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};
inline constexpr TMsgDlgButtons mbAbortIgnore{mbAbort, mbIgnore};

// The component name, default caption and modal result of a button.
std::string MsgDlgButtonName(TMsgDlgBtn button);
std::string MsgDlgButtonCaption(TMsgDlgBtn button);
TModalResult MsgDlgButtonResult(TMsgDlgBtn button);
// The caption of a dialog type ("Warning" ...; mtCustom: the title).
std::string MsgDlgCaption(TMsgDlgType type);

// A new dialog owned by the application; the caller shows and frees it.
TForm* CreateMessageDialog(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons);
// Creates, centres and shows the dialog modally, frees it, returns the result.
TModalResult MessageDlg(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons,
                        int helpContext = 0);
// MessageDlg with mtCustom and OK.
void ShowMessage(const std::string& message);

} // namespace vcl
