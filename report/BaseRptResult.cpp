// TfrmBaseRpt: what the report options add to the job (condition items and
// environment items) and to a saved condition scheme.
#include "report/BaseRpt.h"

#include "controls/BtChkBox.h"
#include "controls/DBLabel.h"
#include "platform/classes/StringList.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/CustomEdit.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/GroupBox.h"
#include "platform/variant/Variant.h"

namespace kqxr {

using namespace vcl;

namespace {

// [caption of the every-page box, its state, code, three lines].
Variant BlockValue(const TBitCheckBox* everyPage, const TEdit* code, const TEdit* line1,
                   const TEdit* line2, const TEdit* line3) {
    // The elements have no names, so a reader of the job finds them by position and the order must
    // stay.
    return VarArrayOf({everyPage->Caption(), everyPage->Checked(), code->Text(), line1->Text(),
                       line2->Text(), line3->Text()});
}

} // namespace

// The base form fills its items first; if it refuses, this layer writes nothing and passes the
// refusal on.
bool TfrmBaseRpt::GetConditionTexts(Variant& Texts, int Count) {
    if (!TfrmBaseOpt::GetConditionTexts(Texts, Count)) return false;
    PutReportTexts(Texts, Count);
    return true;
}

bool TfrmBaseRpt::GetConditionValues(Variant& Values, int Count) {
    if (!TfrmBaseOpt::GetConditionValues(Values, Count)) return false;
    PutReportValues(Values, Count);
    return true;
}

// The last item (Count + f) is the print date of the base form; this layer
// fills the f - 1 items before it.
void TfrmBaseRpt::PutReportTexts(Variant& Texts, int Count) {
    // With Count 10 and 7 fixed items, last is 17: font 11, size 12, width 13, sign-off 14, footer
    // 15 and date type 16.
    const int last = Count + FFixedConditionCount;
    // With fewer than 7 fixed items there is no room for the font items. With 4, last - 6 would be
    // Count - 2 and overwrite one of the conditions.
    if (FFixedConditionCount >= 7) {
        struct TFontText {
            const char* Id;
            const char* Default;
            int Offset;
        };
        for (const TFontText& t : {TFontText{"sFont", "字型", 6}, TFontText{"sFontSize", "字型大小", 5},
                                   TFontText{"sRepWidth", "报表可印宽度", 4}}) {
            std::string text;
            GetLangText("TfrmBaseRpt", t.Id, text, false, t.Default);
            Variant pair;
            // Only these texts are converted; the captions below are stored as the controls hold
            // them. The second element stays empty where the other items carry a control name.
            ConvertDBToUI(VarArrayOf({text, ""}), pair);
            Texts[last - t.Offset] = pair;
        }
    }
    Texts[last - 3] = VarArrayOf({grpSignIn->Caption(), "grpSignIn"});
    Texts[last - 2] = VarArrayOf({grpNote->Caption(), "grpNote"});
    Texts[last - 1] = VarArrayOf({lblDateType->Caption(), "cboDateType"});
}

void TfrmBaseRpt::PutReportValues(Variant& Values, int Count) {
    // The offsets must match those in PutReportTexts, or a value would stand under another item's
    // caption.
    const int last = Count + FFixedConditionCount;
    if (FFixedConditionCount >= 7) {
        Values[last - 6] = FReportFontName;
        Values[last - 5] = FReportFontSize;
        Values[last - 4] = FReportWidth;
    }
    Values[last - 3] = BlockValue(chkSignInEPPrint, edSignInID, edSignIn1, edSignIn2, edSignIn3);
    Values[last - 2] = BlockValue(chkNoteEPPrint, edNoteID, edNote1, edNote2, edNote3);
    const int index = cboDateType->ItemIndex();
    // The number stored is one higher than the list index: the first entry gives 1 with its text,
    // and no selection (index -1) gives 0 with empty text.
    const bool selected = index >= 0 && index < cboDateType->Items()->Count();
    Values[last - 1] = VarArrayOf({selected ? index + 1 : 0,
                                   selected ? cboDateType->Items()->Strings(index) : std::string()});
}

bool TfrmBaseRpt::GetEnvironment(Variant& Env) {
    bool result = TfrmBaseOpt::GetEnvironment(Env);
    // Written after the base call, whatever it returned, so Env must reach index 14 even then. The
    // mask keeps the three lowest output bits.
    Env[13] = static_cast<int>(FReportOutputs & 7);
    Env[14] = FReportFormat;
    return result;
}

// ---------------------------------------------------------------- schemes

void TfrmBaseRpt::BuildSchemeFieldList() {
    // The base call comes first because the groups only append to FSchemeFields.
    TfrmBaseOpt::BuildSchemeFieldList();
    AppendGroupSchemeFields(grpNote);
    AppendGroupSchemeFields(grpSignIn);
}

void TfrmBaseRpt::AppendGroupSchemeFields(TWinControl* Group) {
    // Only direct children are visited, not controls nested deeper. An edit named edNoteID adds
    // "edNoteID.text;" and a check box adds its name with ".checked;", while labels and other
    // kinds add nothing. The names become part of the scheme's field list, so renaming a control
    // changes that list.
    for (int i = 0; i < Group->ControlCount(); ++i) {
        TControl* control = Group->Controls(i);
        if (dynamic_cast<TCustomEdit*>(control) != nullptr)
            FSchemeFields += control->Name() + ".text;";
        else if (dynamic_cast<TBitCheckBox*>(control) != nullptr ||
                 dynamic_cast<TCheckBox*>(control) != nullptr)
            FSchemeFields += control->Name() + ".checked;";
    }
}

} // namespace kqxr
