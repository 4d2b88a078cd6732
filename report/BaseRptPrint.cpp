// TfrmBaseRpt: the print settings: outputs, report font, and the footer and
// sign-off blocks with their codes and lookups.
#include "report/BaseRpt.h"

#include "controls/BtChkBox.h"
#include "controls/F2Button.h"
#include "localization/CodeConverter.h"
#include "platform/stdctrls/Edit.h"
#include "platform/variant/Variant.h"
#include "services/ControlUtils.h"

namespace kqxr {

using namespace vcl;

namespace {

// Column i of a record as text; empty when the record has no such column.
std::string Column(const Variant& record, int i) {
    // A record that is null or a single value has no columns and gives empty text.
    if (!VarIsArray(record)) return std::string();
    int low = VarArrayLowBound(record, 1);
    // Column numbers count from the array's own low bound: with bounds 1 to 5, column 2 is element
    // 3 and column 5 is out of range.
    if (i < 0 || low + i > VarArrayHighBound(record, 1)) return std::string();
    return VarToStr(record[low + i]);
}

// An empty array has a high bound below its low bound, such as 0 and -1. The array test comes
// first because other values have no bounds.
bool IsFilledRecord(const Variant& record) {
    return VarIsArray(record) && VarArrayHighBound(record, 1) >= VarArrayLowBound(record, 1);
}

} // namespace

// Bundling the controls lets loading, validation and lookup run the same code for the footer and
// the sign-off.
TfrmBaseRpt::TTextBlock TfrmBaseRpt::FooterBlock() const {
    return {edNoteID, {edNote1, edNote2, edNote3}, btnNote};
}

TfrmBaseRpt::TTextBlock TfrmBaseRpt::SignOffBlock() const {
    return {edSignInID, {edSignIn1, edSignIn2, edSignIn3}, btnSignIn};
}

// -------------------------------------------------------- print settings

void TfrmBaseRpt::LoadPrintSettings() {
    // The buttons' enabled state serves below as the "may change" flag, so a program without a
    // record leaves both blocks editable.
    btnNote->SetEnabled(true);
    btnSignIn->SetEnabled(true);
    Variant record;
    if (CheckValue("CMSMT", "01", false, record, VarArrayOf({FProgramCode})) &&
        IsFilledRecord(record)) {
        // The source is a copy because the result is written back into record.
        ConvertDBToUI(Variant(record), record);
        // Columns 0..5 describe the footer, 6..11 the sign-off: code, the
        // "may change" flag, (unused), three lines.
        struct TLayout {
            TTextBlock Block;
            int First;
        };
        for (const TLayout& layout : {TLayout{FooterBlock(), 0}, TLayout{SignOffBlock(), 6}}) {
            layout.Block.Code->SetText(Column(record, layout.First));
            for (int i = 0; i < 3; ++i)
                layout.Block.Lines[i]->SetText(Column(record, layout.First + 3 + i));
            // Anything but an exact "Y" fixes the block, and so does a record too short to hold
            // the flag.
            layout.Block.Button->SetEnabled(Column(record, layout.First + 1) == "Y");
        }
    }
    for (const TTextBlock& block : {FooterBlock(), SignOffBlock()}) {
        bool fixed = !block.Button->Enabled();
        block.Code->SetReadOnly(fixed);
        for (TEdit* line : block.Lines) line->SetReadOnly(fixed);
    }
}

void TfrmBaseRpt::ChooseReportFont() {
    // A mode not listed here leaves FReportFontName as it was.
    switch (GetUIConvertMode()) {
    case cmNone: FReportFontName = "宋体"; break;
    case cmGBToBig5:
        // A traditional-Chinese system knows the face by its own name.
        FReportFontName = GetSystemCodePage() == "950" ? "細明體" : "MingLiU";
        break;
    case cmGBFontOnly: FReportFontName = "SimSun"; break;
    default: break;
    }
}

// ---------------------------------------------------------------- outputs

void TfrmBaseRpt::chkViewClick(TObject* Sender) {
    Byte outputs = 0;
    if (chkView->Checked()) outputs |= OutputReportFile;
    if (chkHTML->Checked()) outputs |= OutputWebPage;
    if (chkDirectPrint->Checked()) outputs |= OutputDirectPrint;
    // FReportOutputs is replaced only by a choice with at least one output.
    if (outputs != 0) {
        FReportOutputs = outputs;
        return;
    }
    // The box stays unchecked; the job keeps the outputs it had.
    ShowMsgFmt("I", "000005", 0, {std::string()});
}

// ------------------------------------------------- footer and sign-off

bool TfrmBaseRpt::ValidateFooter(const std::string& Code, bool Report) {
    // The kind "1" or "2" selects the footer or sign-off codes in CMSMS and must match the kind
    // F2KeyPressed passes to LookupBlock.
    return ValidateBlock(FooterBlock(), "1", "100235", Code, Report);
}

bool TfrmBaseRpt::ValidateSignOff(const std::string& Code, bool Report) {
    return ValidateBlock(SignOffBlock(), "2", "100236", Code, Report);
}

// Clears the block first, so an unknown code leaves it empty. False comes back only for an unknown
// code with Report set; without Report the block is emptied silently and the answer is true.
bool TfrmBaseRpt::ValidateBlock(const TTextBlock& Block, const char* Kind, const char* TextId,
                                const std::string& Code, bool Report) {
    Block.Code->SetText("");
    for (TEdit* line : Block.Lines) line->SetText("");
    if (Code.empty()) return true;
    Variant record;
    if (CheckValue("CMSMS", "01", false, record, VarArrayOf({Kind, Code}))) {
        Block.Code->SetText(Code);
        // This record holds the lines in columns 1 to 3, while the lookup's record in LookupBlock
        // has them in 2 to 4.
        for (int i = 0; i < 3; ++i) Block.Lines[i]->SetText(Column(record, 1 + i));
        return true;
    }
    if (!Report) return true;
    ShowMsg("W;000004;" + GetMessageText("R", TextId));
    return false;
}

void TfrmBaseRpt::edNoteIDEnter(TObject* Sender) {
    // One field serves both code edits; the exit handlers compare against it.
    if (auto* edit = dynamic_cast<TEdit*>(Sender)) FEnteredCode = edit->Text();
}

void TfrmBaseRpt::edNoteIDExit(TObject* Sender) {
    // Validating an unchanged code would clear the lines and load them again, losing text typed
    // over them.
    if (edNoteID->Text() == FEnteredCode) return;
    if (!ValidateFooter(edNoteID->Text(), true)) FocusIfPossible(edNoteID);
}

void TfrmBaseRpt::edSignInIDExit(TObject* Sender) {
    if (edSignInID->Text() == FEnteredCode) return;
    if (!ValidateSignOff(edSignInID->Text(), true)) FocusIfPossible(edSignInID);
}

void TfrmBaseRpt::F2KeyPressed(Word Key, TControl* Control) {
    if (Control != nullptr && Control == edNoteID) {
        LookupBlock(FooterBlock(), "1");
    } else if (Control != nullptr && Control == edSignInID) {
        LookupBlock(SignOffBlock(), "2");
    } else {
        TfrmBaseOpt::F2KeyPressed(Key, Control);
    }
}

void TfrmBaseRpt::LookupBlock(const TTextBlock& Block, const char* Kind) {
    // A block the program fixed (read-only) is not changed by a lookup
    // either.
    if (Block.Code->ReadOnly()) return;
    Variant answer;
    QueryLookup("CMSMS", "01", VarArrayOf({Kind}), "", false, answer);
    // A lookup that brings no answer leaves the block as it was.
    if (VarIsEmpty(answer) || VarIsNull(answer)) return;
    Variant record = answer;
    // An array answer is a list of records, of which the first is used. A single value is taken as
    // the code alone, and the lines then become empty.
    if (VarIsArray(answer)) {
        if (!IsFilledRecord(answer)) return;
        record = answer[VarArrayLowBound(answer, 1)];
    }
    Block.Code->SetText(VarIsArray(record) ? Column(record, 0) : VarToStr(record));
    // Remembers the chosen code as the entered one, so leaving the edit does not validate it again
    // and overwrite the lines set here.
    FEnteredCode = Block.Code->Text();
    for (int i = 0; i < 3; ++i) Block.Lines[i]->SetText(Column(record, 2 + i));
}

} // namespace kqxr
