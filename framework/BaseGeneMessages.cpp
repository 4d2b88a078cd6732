// TfrmBaseGene: the message catalogue, the record of what was reported and
// the condition form's message dialog.
#include "framework/BaseGene.h"

#include "framework/BaseGeneU.h"
#include "framework/MessageParts.h"
#include "localization/CodeConverter.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/MessageQueue.h"

#include <memory>

namespace kqxr {

using namespace vcl;

namespace {

// The search is for a substring, so a text contained in a longer recorded one is not added, and
// neither is an empty text.
void AppendOnce(std::string& record, const std::string& text) {
    if (record.find(text) == std::string::npos) record += text + "; ";
}

// The dialog type and default buttons of a message type letter.
void DialogOfType(const std::string& type, TMsgDlgType& kind, TMsgDlgButtons& buttons) {
    // Lower-case letters work too. Each branch sets both outputs, so callers may pass them
    // uninitialised.
    std::string t = UpperCase(type);
    if (t == "C") kind = mtWarning, buttons = mbOKCancel;
    else if (t == "D") kind = mtWarning, buttons = mbYesNoCancel;
    else if (t == "E") kind = mtError, buttons = TMsgDlgButtons{mbOK};
    else if (t == "I") kind = mtInformation, buttons = TMsgDlgButtons{mbOK};
    else if (t == "Q") kind = mtConfirmation, buttons = mbOKCancel;
    else if (t == "W") kind = mtWarning, buttons = mbOKCancel;
    else kind = mtCustom, buttons = TMsgDlgButtons{mbOK};
}

// An argument as the unformatted fallback lists it.
std::string ArgumentText(const TVarRec& arg) {
    switch (arg.Kind()) {
    case TVarRec::TKind::Integer:
    case TVarRec::TKind::Int64: return IntToStr(arg.AsInt64());
    case TVarRec::TKind::Boolean: return arg.AsInt64() != 0 ? "True" : "False";
    case TVarRec::TKind::Extended: return FloatToStr(arg.AsDouble());
    // A Currency value is held as an integer scaled by 10000: 12500 gives 1.25.
    case TVarRec::TKind::Currency: return FloatToStr(static_cast<double>(arg.AsInt64()) / 10000.0);
    case TVarRec::TKind::WideString: return Format("%s", {arg});
    case TVarRec::TKind::Char:
    case TVarRec::TKind::String: return arg.AsString();
    case TVarRec::TKind::Pointer: return Format("%p", {arg});
    }
    return std::string();
}

} // namespace

std::string TfrmBaseGene::GetMessageText(const std::string& MsgType, const std::string& MsgId) {
    std::string text;
    // Built before the host is asked, because both an Empty host and a failed call use it.
    const std::string fallback =
        Format("Can not Get Message\rType= %s, ID= %s ", {MsgType, MsgId});
    if (VarIsEmpty(FHostObject)) {
        text = fallback;
    } else {
        // A catalogue that cannot answer still leaves the user a message
        // naming type and number.
        try {
            text = VarToStr(FHostObject.Call("GetMessage", MsgType, MsgId));
        } catch (const std::exception&) {
            text = fallback;
        }
    }
    Variant converted;
    // The fallback goes through the conversion as well, and Converted is not tested here as it is
    // in the lookups.
    ConvertDBToUI(text, converted);
    return VarToStr(converted);
}

// Records a message given as type, number and arguments, and may show it. An empty spec clears
// both records, which is how GetConditionTexts and GetConditionValues report success. During a
// cancel nothing is recorded, cleared or shown.
void TfrmBaseGene::ShowMsg(const std::string& MsgSpec) {
    if (CancelIsActive()) return;
    if (MsgSpec.empty()) {
        FMessageSpecs.clear();
        FMessageTexts.clear();
        return;
    }
    // The specs keep repeats, while AppendOnce holds each text once, so the two records need not
    // match entry by entry.
    FMessageSpecs += MsgSpec + "; ";
    const TMessageParts spec = TMessageParts::Parse(MsgSpec);
    std::string text = spec.FormatText(GetMessageText(spec.Type, spec.Number));
    AppendOnce(FMessageTexts, text);
    if (spec.Positive) {
        TMsgDlgType kind;
        TMsgDlgButtons defaults;
        DialogOfType(spec.Type, kind, defaults);
        // Only the kind is taken from the type letter. The box has just an OK button because this
        // method returns no answer to its caller.
        ShowMessageBox(text, static_cast<Byte>(kind), static_cast<Word>(TMsgDlgButtons{mbOK}.Bits()));
    }
}

// Records an error that has only a text, under number -1, and opens no box. A blank text clears
// both records, as an empty spec does in ShowMsg.
void TfrmBaseGene::ReportError(const std::string& Text) {
    if (CancelIsActive()) return;
    std::string text = Trim(Text);
    if (text.empty()) {
        FMessageSpecs.clear();
        FMessageTexts.clear();
        return;
    }
    FMessageSpecs += "E;-1; ";
    AppendOnce(FMessageTexts, text);
}

// Returns the user's answer. Unlike ShowMsg it adds nothing to the records and does not test for a
// cancel.
int TfrmBaseGene::ShowMsgFmt(const std::string& MsgType, const std::string& MsgId, Word Buttons,
                             const std::vector<TVarRec>& Args) {
    std::string pattern = GetMessageText(MsgType, MsgId);
    std::string text;
    try {
        text = Format(pattern, std::span<const TVarRec>(Args));
    } catch (const EConvertError&) {
        // As ShowMsg: a mismatch shows the text with its arguments appended.
        text = pattern + "\r";
        // For the pattern "Row %d" and the string argument "A" the box shows the unformatted
        // pattern, then "A;" after the line break.
        for (const TVarRec& arg : Args) text += ArgumentText(arg) + ";";
    }
    TMsgDlgType kind;
    TMsgDlgButtons buttons;
    DialogOfType(MsgType, kind, buttons);
    // Buttons of 0 keeps the defaults of the type letter; any other value replaces them
    // completely.
    if (Buttons != 0) buttons = TMsgDlgButtons::FromBits(Buttons);
    return ShowMessageBox(text, static_cast<Byte>(kind), static_cast<Word>(buttons.Bits()));
}

int TfrmBaseGene::ShowMessageBox(const std::string& Text, Byte Kind, Word Buttons) {
    auto kind = static_cast<TMsgDlgType>(Kind);
    // pgOptionChanging sets the flag during its check. The 0 returned here means that no box was
    // shown, so callers must not read it as a button.
    if (FPageChanging && kind != mtError) return 0;
    std::unique_ptr<TForm> dialog(
        CreateMessageDialog(Text, kind, TMsgDlgButtons::FromBits(Buttons)));
    dialog->SetCaption(Caption());
    // For code page 437 the dialog keeps the captions it was created with. Otherwise each button's
    // component name is the key to its local caption.
    if (GetUICodePage() != "437") {
        for (int i = 0; i < dialog->ComponentCount(); ++i)
            if (auto* button = dynamic_cast<TButton*>(dialog->Components(i)))
                button->SetCaption(
                    VarToStr(VkConverter->DesignToUI(GetLocalButtonCaption(button->Name()))));
    }
    TCodeConverter::ApplyCodePageFont(GetUIConvertMode(), dialog->Font());
    int result = static_cast<int>(dialog->ShowModal());
    // The dialog is destroyed before the focus is handled, so its window is gone when
    // ActiveControl is asked and SetFocus is called. The answer was copied out beforehand.
    dialog.reset();
    // Posted and not sent: the control gets the button-up message only when the message loop runs
    // again, after the focus change below.
    if (TWinControl* active = ActiveControl()) PostMessage(active->Handle(), WM_LBUTTONUP, 0, 0);
    // A hidden form (during its start-up) has no focus to give back.
    if (kind == mtError && FLastFocused != nullptr && FLastFocused->Showing() &&
        FLastFocused->CanFocus())
        FLastFocused->SetFocus();
    return result;
}

} // namespace kqxr
