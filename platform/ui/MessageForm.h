// TMessageForm: the form CreateMessageDialog builds.
#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/MessageDialog.h"

#include <string>

namespace vcl {

class TMessageForm : public TForm {
    VCL_CLASS(TMessageForm, TForm)

public:
    explicit TMessageForm(TComponent* owner);
    ~TMessageForm() override;

    // The text shown (the caption of the "Message" control).
    std::string Message() const;
    TMsgDlgType DialogType() const { return FDialogType; }
    void SetDialogType(TMsgDlgType type) { FDialogType = type; }
    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int context) { FHelpContext = context; }

    // The Help button's handler: Application->HelpContext(HelpContext()).
    void HelpButtonClick(TObject* sender);

    // Wraps the text to the screen, sizes the dialog from the lines as the
    // "Message" control paints them and places the icon, the text and the
    // buttons (in the order they were created). Done when the dialog is
    // built and again whenever its font changes: callers set the face of
    // their code page after building it.
    void ArrangeControls();

protected:
    void CMFontChanged(TMessage& message) override;

private:
    TMsgDlgType FDialogType = mtCustom;
    int FHelpContext = 0;
};

} // namespace vcl
